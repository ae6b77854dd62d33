#pragma once
// A finished match as a short text that can travel in a link: where the
// match started from, every push in it, and how it ended. Plain data; the
// program records it (app/ReplayRecorder) and plays it (app/ReplayInput).
//
// The code is base64url (no padding) of these bytes:
//   version                                 one byte (kReplayVersion)
//   seed, draws                             varints: the random source at the
//                                           countdown's first step
//   players, stage, rank, face 1, face 2    one byte each
//   the ball's rotation                     a rotation: the roll the ball kept from
//                                           the match before
//   the straw's rotation                    a rotation: as play starts
//   the straw's last turns                  a varint count, then for each a varint step
//                                           and a rotation: the straw's spin as the
//                                           ball landed on it, where it was not yet done
// A rotation is four floats (w, x, y, z), four bytes each, bit for bit.
//   the pattern sequence                    a varint count, a byte a pattern number
//   the events                              a varint count, then for each a varint
//                                           of (steps since the event before) * 16 + tag:
//                                           tag 0..7 a pad's push (side * 4 + button),
//                                           tag 8 the computer's turn to push
//   the check                               the winner (byte), the deciding step
//                                           (varint), the ball's z in tenths of a
//                                           millimetre (zigzag varint)
//   a checksum                              four bytes, FNV-1a of all the bytes before
// Steps count from the countdown's first step (1). Nothing in a code is
// trusted: every count and value is checked against its range.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bopple {

// Raised whenever a change to the game would play an old code differently.
inline constexpr int kReplayVersion = 1;
// The longest code taken (a long solo match's code is a few thousand characters).
inline constexpr std::size_t kMaxReplayCodeLength = 4096;

struct ReplayEvent {
    enum class Kind { Push, CpuTurn };
    std::uint32_t step = 0; // from the countdown's first step, 1
    Kind kind = Kind::Push;
    int side = 0;   // Push: 0 is player 1, 1 is player 2 (the computer in solo play)
    int button = 0; // Push: 0..3
    bool operator==(const ReplayEvent&) const = default;
};

// How the match ended: checked when the replay reaches its end.
struct ReplayCheck {
    int winner = 0;                // 1 or 2
    std::uint32_t lastStep = 0;    // the step that decided it
    std::int32_t ballZTenthMm = 0; // the ball's z after that step, rounded
    bool operator==(const ReplayCheck&) const = default;
};

struct Replay {
    std::uint32_t seed = 0;
    std::uint64_t draws = 0;
    int players = 2;                // 1: solo play, 2: two players
    int stage = 1;                  // 1..16 (solo play)
    int rank = 0;                   // 0..16: the rank the solo player had
    std::array<int, 2> faces{0, 0}; // 0..15 (two players)
    // Rotations as w, x, y, z (unit quaternions), bit for bit: the physics
    // gives the same only for the same numbers.
    using Rotation = std::array<float, 4>;
    struct StrawTurn {
        std::uint32_t step = 0;
        Rotation rotation{1, 0, 0, 0};
        bool operator==(const StrawTurn&) const = default;
    };
    Rotation ballRotation{1, 0, 0, 0};  // as the countdown starts
    Rotation strawRotation{1, 0, 0, 0}; // as play starts
    // The steps, from the ball's landing, at which the straw was still turning.
    std::vector<StrawTurn> strawTurns;
    std::vector<int> sequence;       // pattern numbers 1..4 and 11..44
    std::vector<ReplayEvent> events; // in the order they happened
    ReplayCheck check;
    bool operator==(const Replay&) const = default;
};

enum class ReplayError {
    None,
    NotACode,     // empty, too long, or not base64url
    OtherVersion, // made by a game that replays differently
    Damaged,      // cut, changed, or holding values out of range
};

struct ReplayDecode {
    std::optional<Replay> replay;
    ReplayError error = ReplayError::None;
};

std::string EncodeReplay(const Replay& replay);
ReplayDecode DecodeReplay(std::string_view code);

// The code from a shared address ("...#replay=CODE"), or the text itself when
// it holds none; surrounding blanks are dropped.
std::string ReplayCodeFromText(std::string_view text);

// A pattern number the game can lay out: 1..4, or 11..44 with both digits 1..4.
bool IsPatternNumber(int value);

} // namespace bopple
