/*
 * Gives an ad kind its lower-case name, used in traces and in a sender's text; a value outside the
 * enum becomes "ad".
 */
#include "platform/ads/AdTypes.h"

namespace bopple {

const char* AdKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::RewardedVideo:
        return "rewarded";
    }
    return "ad";
}

std::string AdSender::ToString() const {
    return std::string(AdKindName(kind)) + " ad #" + std::to_string(id) + " (unit " + unitId + ")";
}

} // namespace bopple
