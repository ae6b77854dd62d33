/*
 * Turns a finished match into a short link text and back. EncodeReplay lays the fields out as
 * bytes, appends a checksum and writes the whole as base64url; DecodeReplay undoes this, testing
 * the version, then the checksum, then each field through Reader. Both must walk the fields in the
 * same order, so a change of layout touches both. ReplayCodeFromText comes before decoding and
 * cuts the code out of a pasted address. Nothing here keeps state between calls.
 */
#include "social/ReplayCode.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace bopple {

namespace {

// A character's position is its six-bit value. Sextet is the inverse and must change with it.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// Follows the push tags 0..7, which are side * 4 + button; four tag bits leave 9..15 unused, and
// the decoder refuses those.
constexpr int kCpuTurnTag = 8;
constexpr int kTagBits = 4;
// More than any match holds; a count above them is a damaged code.
constexpr std::uint64_t kMaxSequence = 4096;
constexpr std::uint64_t kMaxEvents = 1u << 16;
constexpr std::uint64_t kMaxStep = 1u << 24;
constexpr std::uint64_t kMaxStrawTurns = 64;
constexpr int kFaceTypes = 16;
constexpr int kStages = 16;

// The size is passed apart from the vector so the decoder can hash a buffer that still ends in its
// checksum. The multiplication wraps at 32 bits, as the hash requires.
std::uint32_t Fnv1a(const std::vector<std::uint8_t>& bytes, std::size_t size) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 16777619u;
    }
    return hash;
}

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
// Zero still takes one byte.
void PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

std::string Base64Url(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    // Four characters for three bytes, rounded up: 4 bytes need 6 characters, as no padding is
    // written.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6)
            out.push_back(kAlphabet[(v >> shift) & 63]);
    }
    const std::size_t left = bytes.size() - i;
    // One byte fills two characters and two bytes fill three; the unused low bits of the last
    // character are zero, which FromBase64Url insists on.
    if (left == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
    } else if (left == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
    }
    return out;
}

// Returns -1 for a character outside the alphabet, including '=', '+' and '/' of ordinary base64.
int Sextet(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '-')
        return 62;
    if (c == '_')
        return 63;
    return -1;
}

// Collects six bits a character and emits a byte whenever eight are held. "QUI" gives 41 42 with
// two zero bits over; "QUJ" leaves 01 over and is refused, so the same bytes have just one
// accepted text.
std::optional<std::vector<std::uint8_t>> FromBase64Url(std::string_view text) {
    // A length of 1 modulo 4 cannot come from whole bytes.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0)
            return std::nullopt;
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> count));
            // Drops the bits already emitted, so the test after the loop sees only the spare ones.
            bits &= (1u << count) - 1;
        }
    }
    // The bits after the last whole byte are zero in a code this game wrote.
    if (bits != 0)
        return std::nullopt;
    return out;
}

// Reads the bytes of a code; any read past the end, or a varint longer than
// its type, leaves it failed.
class Reader {
public:
    // Keeps a reference, so the vector must outlive the reader. `end` may lie before the vector's
    // end, which keeps the checksum out of the fields.
    explicit Reader(const std::vector<std::uint8_t>& bytes, std::size_t end)
        : bytes_(bytes), end_(end) {}

    // Once set, the flag stays set, so a caller can read several fields and test once.
    bool Failed() const { return failed_; }
    bool AtEnd() const { return at_ == end_; }

    int Byte() {
        if (at_ >= end_) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }

    std::uint64_t Varint() {
        std::uint64_t value = 0;
        // Ten bytes at most, which keeps the shift below 64; a tenth byte that still announces
        // another fails.
        for (int shift = 0; shift < 64; shift += 7) {
            const int b = Byte();
            if (failed_)
                return 0;
            value |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80))
                return value;
        }
        failed_ = true;
        return 0;
    }

    // A value that must lie in [lo, hi].
    std::uint64_t Varint(std::uint64_t lo, std::uint64_t hi) {
        const std::uint64_t v = Varint();
        if (v < lo || v > hi)
            failed_ = true;
        // A value out of range is still returned, so callers must look at Failed before relying on
        // it.
        return v;
    }
    int Byte(int lo, int hi) {
        const int v = Byte();
        if (v < lo || v > hi)
            failed_ = true;
        return v;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t end_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// Floats bit for bit (the web build's library has no std::bit_cast).
void PutRotation(std::vector<std::uint8_t>& out, const Replay::Rotation& rotation) {
    for (float f : rotation) {
        std::uint32_t bits = 0;
        // Copies the float's bits, then writes them highest byte first whatever the machine's own
        // order: 1.0f becomes 3F 80 00 00.
        std::memcpy(&bits, &f, sizeof bits);
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// A rotation of four finite floats making a unit quaternion.
bool ReadRotation(Reader& in, Replay::Rotation& rotation) {
    float norm = 0.0f;
    for (float& f : rotation) {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = (bits << 8) | static_cast<std::uint32_t>(in.Byte());
        std::memcpy(&f, &bits, sizeof f);
        if (!std::isfinite(f))
            return false;
        norm += f * f;
    }
    // The sum of squares must be within 0.01 of 1. Testing Failed here also catches a failed read
    // of any earlier field.
    return !in.Failed() && std::fabs(norm - 1.0f) < 0.01f;
}

} // namespace

bool IsPatternNumber(int value) {
    if (value >= 1 && value <= 4)
        return true;
    // The range alone would let 15 or 40 through; the last digit rules them out, while 23 passes.
    return value >= 11 && value <= 44 && value % 10 >= 1 && value % 10 <= 4;
}

// Writes values without checking them, so the replay must already lie within the ranges
// DecodeReplay accepts.
std::string EncodeReplay(const Replay& replay) {
    std::vector<std::uint8_t> bytes;
    bytes.push_back(kReplayVersion);
    PutVarint(bytes, replay.seed);
    PutVarint(bytes, replay.draws);
    for (int v : {replay.players, replay.stage, replay.rank, replay.faces[0], replay.faces[1]})
        bytes.push_back(static_cast<std::uint8_t>(v));
    PutRotation(bytes, replay.ballRotation);
    PutRotation(bytes, replay.strawRotation);
    PutVarint(bytes, replay.strawTurns.size());
    for (const Replay::StrawTurn& turn : replay.strawTurns) {
        PutVarint(bytes, turn.step);
        PutRotation(bytes, turn.rotation);
    }
    PutVarint(bytes, replay.sequence.size());
    for (int v : replay.sequence)
        bytes.push_back(static_cast<std::uint8_t>(v));
    PutVarint(bytes, replay.events.size());
    std::uint32_t last = 0;
    for (const ReplayEvent& e : replay.events) {
        // Player 2's button 2 has tag 6; 30 steps after the event before, it is stored as 30 * 16
        // + 6 = 486, two bytes.
        const int tag = e.kind == ReplayEvent::Kind::CpuTurn ? kCpuTurnTag : e.side * 4 + e.button;
        // Events are expected in step order; the test keeps the unsigned subtraction from
        // wrapping.
        const std::uint64_t delta = e.step >= last ? e.step - last : 0;
        PutVarint(bytes, (delta << kTagBits) | static_cast<std::uint64_t>(tag));
        last = e.step;
    }
    bytes.push_back(static_cast<std::uint8_t>(replay.check.winner));
    PutVarint(bytes, replay.check.lastStep);
    const std::int64_t z = replay.check.ballZTenthMm;
    // Zigzag keeps small values short whatever their sign: 0, -1, 1, -2 become 0, 1, 2, 3. The
    // 64-bit z leaves room for the shift.
    PutVarint(bytes, static_cast<std::uint64_t>((z << 1) ^ (z >> 63)));
    const std::uint32_t sum = Fnv1a(bytes, bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(sum >> shift));
    return Base64Url(bytes);
}

ReplayDecode DecodeReplay(std::string_view code) {
    ReplayDecode result;
    // Clears the replay, so a result holds either a replay or an error.
    auto fail = [&](ReplayError error) {
        result.replay.reset();
        result.error = error;
        return result;
    };
    if (code.empty() || code.size() > kMaxReplayCodeLength)
        return fail(ReplayError::NotACode);
    const std::optional<std::vector<std::uint8_t>> decoded = FromBase64Url(code);
    if (!decoded || decoded->empty())
        return fail(ReplayError::NotACode);
    const std::vector<std::uint8_t>& bytes = *decoded;
    // The version first: another version's code may be laid out otherwise.
    if (bytes[0] != kReplayVersion)
        return fail(ReplayError::OtherVersion);
    // A version byte and four checksum bytes are the least possible; a shorter buffer could make
    // the subtraction below wrap.
    if (bytes.size() < 5)
        return fail(ReplayError::Damaged);
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t sum = (std::uint32_t{bytes[body]} << 24) |
                              (std::uint32_t{bytes[body + 1]} << 16) |
                              (std::uint32_t{bytes[body + 2]} << 8) | bytes[body + 3];
    if (sum != Fnv1a(bytes, body))
        return fail(ReplayError::Damaged);

    Reader in(bytes, body);
    Replay r;
    // Steps over the version byte, tested above.
    in.Byte();
    r.seed = static_cast<std::uint32_t>(in.Varint(0, std::numeric_limits<std::uint32_t>::max()));
    r.draws = in.Varint(0, std::uint64_t{1} << 40);
    r.players = in.Byte(1, 2);
    r.stage = in.Byte(1, kStages);
    r.rank = in.Byte(0, kStages);
    r.faces[0] = in.Byte(0, kFaceTypes - 1);
    r.faces[1] = in.Byte(0, kFaceTypes - 1);
    const bool turnsRead = ReadRotation(in, r.ballRotation) && ReadRotation(in, r.strawRotation);
    if (!turnsRead)
        return fail(ReplayError::Damaged);
    // A count out of range marks the reader failed, so the loop does not run; the test after all
    // the fields reports it. The sequence and the events work the same way.
    const std::uint64_t turns = in.Varint(0, kMaxStrawTurns);
    for (std::uint64_t i = 0; i < turns && !in.Failed(); ++i) {
        Replay::StrawTurn turn;
        turn.step = static_cast<std::uint32_t>(in.Varint(1, kMaxStep));
        if (!ReadRotation(in, turn.rotation))
            return fail(ReplayError::Damaged);
        r.strawTurns.push_back(turn);
    }
    const std::uint64_t length = in.Varint(1, kMaxSequence);
    for (std::uint64_t i = 0; i < length && !in.Failed(); ++i) {
        const int v = in.Byte();
        if (!IsPatternNumber(v))
            return fail(ReplayError::Damaged);
        r.sequence.push_back(v);
    }
    const std::uint64_t count = in.Varint(0, kMaxEvents);
    std::uint64_t step = 0;
    for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) {
        const std::uint64_t v = in.Varint(0, kMaxStep << kTagBits);
        // Turns distances back into steps. The sum is held to kMaxStep on each pass, so it cannot
        // overflow.
        step += v >> kTagBits;
        const int tag = static_cast<int>(v & ((1u << kTagBits) - 1));
        // The computer's turn is valid only in a one-player match.
        if (step > kMaxStep || tag > kCpuTurnTag || (tag == kCpuTurnTag && r.players != 1))
            return fail(ReplayError::Damaged);
        ReplayEvent e;
        e.step = static_cast<std::uint32_t>(step);
        if (tag == kCpuTurnTag) {
            e.kind = ReplayEvent::Kind::CpuTurn;
        } else {
            e.side = tag / 4;
            e.button = tag % 4;
        }
        r.events.push_back(e);
    }
    r.check.winner = in.Byte(1, 2);
    r.check.lastStep = static_cast<std::uint32_t>(in.Varint(1, kMaxStep));
    // The 32-bit limit makes the result fit an int32: 3 gives 1 ^ -1 = -2.
    const std::uint64_t zigzag = in.Varint(0, std::numeric_limits<std::uint32_t>::max());
    r.check.ballZTenthMm = static_cast<std::int32_t>(static_cast<std::int64_t>(zigzag >> 1) ^
                                                     -static_cast<std::int64_t>(zigzag & 1));
    // Bytes left over are refused as well as missing ones.
    if (in.Failed() || !in.AtEnd())
        return fail(ReplayError::Damaged);
    // No push after the step that decided the match.
    if (!r.events.empty() && r.events.back().step > r.check.lastStep)
        return fail(ReplayError::Damaged);
    result.replay = std::move(r);
    return result;
}

std::string ReplayCodeFromText(std::string_view text) {
    auto blank = [](char c) {
        // The cast matters: isspace is undefined for a negative char.
        return std::isspace(static_cast<unsigned char>(c)) != 0;
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    constexpr std::string_view kKey = "replay=";
    const std::size_t hash = text.find('#');
    if (hash != std::string_view::npos) {
        std::string_view fragment = text.substr(hash + 1);
        // The fragment's `replay=` value, among others joined by '&'.
        std::size_t at = 0;
        // The last part has no '&' after it, so its end is the fragment's size and the next `at`
        // passes it. From "a=1&replay=XY" the second part gives "XY".
        while (at <= fragment.size()) {
            const std::size_t end = std::min(fragment.find('&', at), fragment.size());
            const std::string_view part = fragment.substr(at, end - at);
            if (part.substr(0, kKey.size()) == kKey)
                return std::string(part.substr(kKey.size()));
            at = end + 1;
        }
        // A text with a '#' but no replay value gives an empty string, which DecodeReplay reports
        // as NotACode.
        return std::string();
    }
    if (text.substr(0, kKey.size()) == kKey)
        text.remove_prefix(kKey.size());
    return std::string(text);
}

} // namespace bopple
