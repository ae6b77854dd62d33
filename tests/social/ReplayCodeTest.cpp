/*
 * Turns whole matches into text codes with EncodeReplay, reads them back with DecodeReplay, and
 * checks that a code gives back its match while cut, changed or random text gives none.
 * LongVersusMatch and SoloMatch supply the valid matches. Damage is done either to the finished
 * text or to a field before encoding; the second way reaches the range checks with a checksum that
 * fits. The last test covers ReplayCodeFromText, which picks the code out of a longer text.
 */
#include "social/ReplayCode.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <random>
#include <string>

namespace bopple {
namespace {

// A long two-player match: both mashing about six times a second for 40 s,
// a sequence the title's generator could give, the straw still turning as
// the ball landed.
Replay LongVersusMatch() {
    Replay r;
    // Above 2147483647, so a signed 32-bit field on the way could not bring it back.
    r.seed = 4000000000u;
    r.draws = 123456;
    r.players = 2;
    r.faces = {3, 15};
    r.ballRotation = {0.567865f, -0.823122f, 0.0f, 0.0f};
    r.strawRotation = {1.0f, 0.0f, 0.0f, 3.49691e-07f};
    r.strawTurns = {{61, {0.70710677f, 0.0f, 0.0f, 0.70710677f}}};
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i)
        r.sequence.push_back(1 + static_cast<int>(random() % 4) + (i % 20 == 0 ? 30 : 0));
    std::uint32_t step = 220;
    // 2 * 6 * 40 is 480 pushes. A gap of 0 to 7 steps lets neighbours share a step but never puts
    // a push before its predecessor.
    for (int i = 0; i < 2 * 6 * 40; ++i) {
        step += random() % 8;
        r.events.push_back({step, ReplayEvent::Kind::Push, static_cast<int>(random() % 2),
                            static_cast<int>(random() % 4)});
    }
    r.check = {2, step + 3, -19034};
    return r;
}

Replay SoloMatch() {
    Replay r;
    r.players = 1;
    // Stage 16 here and the 44 in the sequence are the highest values accepted: the range test
    // below has 17 and 45 refused.
    r.stage = 16;
    r.rank = 15;
    r.sequence = {1, 2, 44, 3};
    // A push and a computer's turn share step 233, so their order has to survive the trip as well.
    r.events = {{230, ReplayEvent::Kind::CpuTurn},
                {231, ReplayEvent::Kind::Push, 0, 3},
                {233, ReplayEvent::Kind::Push, 1, 0},
                {233, ReplayEvent::Kind::CpuTurn}};
    r.check = {1, 240, 19050};
    return r;
}

TEST(ReplayCode, AMatchComesBackAsItWent) {
    for (const Replay& replay : {LongVersusMatch(), SoloMatch()}) {
        const std::string code = EncodeReplay(replay);
        for (char c : code)
            ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')
                << code;
        const ReplayDecode back = DecodeReplay(code);
        ASSERT_TRUE(back.replay) << static_cast<int>(back.error);
        EXPECT_EQ(*back.replay, replay);
    }
}

TEST(ReplayCode, ALongTwoPlayerMatchFitsInALink) {
    // 480 pushes, 300 patterns: more than a typical match has.
    EXPECT_LE(EncodeReplay(LongVersusMatch()).size(), 1500u);
}

TEST(ReplayCode, EveryCutOfACodeIsRefused) {
    const std::string code = EncodeReplay(SoloMatch());
    for (std::size_t length = 0; length < code.size(); ++length) {
        const ReplayDecode cut = DecodeReplay(code.substr(0, length));
        EXPECT_FALSE(cut.replay) << "cut to " << length;
        EXPECT_NE(cut.error, ReplayError::None);
    }
}

TEST(ReplayCode, EveryChangedCharacterIsRefused) {
    const std::string code = EncodeReplay(SoloMatch());
    const std::string others = "AZaz09-_Qg";
    // If the code's length leaves spare bits in the last character, a change there may touch no
    // byte at all, and it has to be refused all the same.
    for (std::size_t at = 0; at < code.size(); ++at)
        for (char other : others) {
            if (other == code[at])
                continue;
            std::string changed = code;
            changed[at] = other;
            const ReplayDecode decoded = DecodeReplay(changed);
            EXPECT_FALSE(decoded.replay) << "character " << at << " made " << other;
        }
}

TEST(ReplayCode, NoiseIsNeverAReplay) {
    std::mt19937 random(11);
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (int i = 0; i < 2000; ++i) {
        std::string noise(1 + random() % 600, 'A');
        for (char& c : noise)
            c = alphabet[random() % alphabet.size()];
        // Half of them open as a code of this version would.
        if (i % 2 == 0)
            noise[0] = 'A', noise[1] = 'Q';
        EXPECT_FALSE(DecodeReplay(noise).replay) << noise;
    }
}

TEST(ReplayCode, WhatIsWrongWithACodeIsTold) {
    const std::string good = EncodeReplay(SoloMatch());
    std::string otherVersion = good;
    // A stands for the bits 000000 and Q for 010000, so the first eight are 00000001; g is 100000
    // and makes them 00000010.
    otherVersion[1] = 'g'; // the first byte 1 becomes 2: "AQ" -> "Ag"
    std::string changed = good;
    changed[10] = changed[10] == 'B' ? 'C' : 'B';
    // "AQ" is well formed and of the right version but ends after that one byte, so it counts as
    // damaged; "AQ==" already fails on its characters.
    const struct {
        std::string code;
        ReplayError error;
    } cases[] = {
        {"", ReplayError::NotACode},
        {"not a code", ReplayError::NotACode},
        {"AQ==", ReplayError::NotACode},
        {std::string(kMaxReplayCodeLength + 4, 'A'), ReplayError::NotACode},
        {otherVersion, ReplayError::OtherVersion},
        {"AQ", ReplayError::Damaged},
        {changed, ReplayError::Damaged},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeReplay(c.code).error, c.error) << c.code;
}

TEST(ReplayCode, ValuesOutOfTheGamesRangesAreRefusedEvenWithAGoodChecksum) {
    auto refused = [](Replay r) {
        return !DecodeReplay(EncodeReplay(r)).replay;
    };
    // Each case starts again from SoloMatch, so that the one changed field alone can cause the
    // refusal.
    Replay r = SoloMatch();
    r.stage = 17;
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.faces[1] = 16;
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.sequence = {1, 45};
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.sequence.clear();
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.players = 2; // the computer takes no turns in a two-player match
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.check.lastStep = 232; // a push after the deciding step
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    r.ballRotation = {2.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(refused(r));
    r = SoloMatch();
    // A NaN compares false with both ends of a range, so a check that only asks "too small or too
    // large?" would let it through.
    r.strawRotation = {std::nanf(""), 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(refused(r));
}

TEST(ReplayCode, TheCodeIsFoundInAnAddressOrAText) {
    // The code ends at the first character that cannot belong to it, such as & or a newline.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"AQab_-", "AQab_-"},
        {"  AQab\n", "AQab"},
        {"replay=AQab", "AQab"},
        {"https://example.com/bopple/#replay=AQab", "AQab"},
        {"https://example.com/?lang=ja#x=1&replay=AQab&y=2", "AQab"},
        {"https://example.com/#other", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplayCodeFromText(c.text), c.code) << c.text;
}

} // namespace
} // namespace bopple
