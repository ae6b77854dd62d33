/*
 * Each update copies `face` from a PlayerSelect found through the parents, or failing that from an
 * OpponentSelect, into the object's Portrait; with neither, the portrait keeps its last subject.
 */
#include "presentation/FacePortrait.h"

#include "pads/OpponentSelect.h"
#include "pads/PlayerSelect.h"
#include "platform/render/Portrait.h"
#include "platform/scene/GameObject.h"

namespace bopple {

void FacePortrait::Update(float /*delta*/) {
    Portrait* portrait = Object().GetComponent<Portrait>();
    if (!portrait)
        return;
    if (const PlayerSelect* select = Object().GetComponentInParent<PlayerSelect>())
        portrait->subject = select->face;
    else if (const OpponentSelect* opponent = Object().GetComponentInParent<OpponentSelect>())
        portrait->subject = opponent->face;
}

} // namespace bopple
