/*
 * Builds the table of recipes, each a closure that makes its sounds only when it is run with a
 * context. Effects, loops and intro-and-loop pairs come from plain functions; spoken clips go
 * through the speech synthesiser or, failing that, the sung jingle, and then through Driven.
 * MakeRecipes wraps every closure in Levelled, so a sound leaves its recipe already scaled to its
 * place in the mix. Levels are looked up by name, so a name used here has to match its entry in
 * ClipLevels exactly.
 */
#include "Catalogue.h"

#include "Announcer.h"
#include "Levels.h"
#include "Music.h"
#include "SoundEffects.h"
#include "Speech.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace soundgen {

namespace {

// The closure keeps the bare pointer, not a copy of the text, so `name` must outlive the table;
// string literals do.
Recipe Effect(const char* name, Samples (*make)()) {
    return {{name}, [name, make](const RecipeContext&) {
                return std::vector<NamedSound>{{name, make()}};
            }};
}

// Only the loop is kept; whatever intro the piece has is dropped.
Recipe Loop(const char* name, LoopedPiece (*make)()) {
    return {{name}, [name, make](const RecipeContext&) {
                return std::vector<NamedSound>{{name, make().loop}};
            }};
}

// Both halves come from one call of `make` and stay in one recipe, because Levelled can match an
// intro only to a loop in the same batch.
Recipe IntroAndLoop(const char* intro, const char* loop, LoopedPiece (*make)()) {
    return {{intro, loop}, [intro, loop, make](const RecipeContext&) {
                LoopedPiece piece = make();
                std::vector<NamedSound> sounds;
                sounds.push_back({intro, std::move(piece.intro)});
                sounds.push_back({loop, std::move(piece.loop)});
                return sounds;
            }};
}

// The announcer's word, driven as the phrase asks.
Samples Driven(Samples samples, float driveDb) {
    // Without drive the word passes through untouched, not even normalised.
    if (driveDb <= 0.0f)
        return samples;
    // Decibels to a factor: 6 dB gives 10^0.3, about 2, and 9 dB about 2.8.
    Scale(samples, std::pow(10.0f, driveDb / 20.0f));
    SoftLimit(samples, 0.5f);
    Normalise(samples, 0.85f);
    return samples;
}

Recipe Spoken(const Phrase& phrase) {
    return {{phrase.name}, [phrase](const RecipeContext& context) {
                if (context.espeak) {
                    SpeechResult speech = Speak(phrase.text, context.tempFolder);
                    // An empty result counts as a failure too, and falls through to the jingle.
                    if (speech.samples && !speech.samples->empty())
                        return std::vector<NamedSound>{
                            {phrase.name,
                             Driven(ShapeAnnouncer(GlideUp(*speech.samples, phrase.riseSemitones)),
                                    phrase.driveDb)}};
                    std::fprintf(stderr,
                                 "soundgen: warning: espeak-ng could not say \"%s\" (%s); "
                                 "singing it instead\n",
                                 phrase.text, speech.error.c_str());
                }
                return std::vector<NamedSound>{
                    {phrase.name,
                     Driven(VocalJingle(phrase.text, phrase.riseSemitones), phrase.driveDb)}};
            }};
}

// Each sound scaled to its level in the mix; an intro by its loop's gain,
// held so that neither goes past the ceiling.
std::vector<NamedSound> Levelled(std::vector<NamedSound> sounds) {
    // Gains are worked out before anything is scaled, in two passes, since an intro stands ahead
    // of its loop in the batch. A sound without a level gets no gain and stays as it was made.
    std::map<std::string, float> gains;
    for (const NamedSound& sound : sounds)
        if (const ClipLevel* level = LevelOf(sound.name); level && level->levelledWith.empty())
            gains[sound.name] = GainToLevel(*level, sound.samples);
    for (const NamedSound& sound : sounds) {
        const ClipLevel* level = LevelOf(sound.name);
        if (!level || level->levelledWith.empty())
            continue;
        const auto loop = gains.find(level->levelledWith);
        if (loop == gains.end())
            continue;
        // The floor keeps a silent intro from dividing by zero; its limit is then so high that the
        // loop's gain stands.
        const float peak = std::max(Peak(sound.samples), 1e-6f);
        // Lowers the loop's own entry as well, so the join stays even: with a loop gain of 1.5 and
        // an intro peak of 0.64, 0.8 / 0.64 = 1.25 becomes the gain of both.
        loop->second = std::min(loop->second, kPeakCeiling / peak);
        gains[sound.name] = loop->second;
    }
    for (NamedSound& sound : sounds)
        if (const auto gain = gains.find(sound.name); gain != gains.end())
            Scale(sound.samples, gain->second);
    return sounds;
}

std::vector<Recipe> MakeRecipes() {
    // The long ones first, so that the threads finish together.
    std::vector<Recipe> recipes = {
        Loop("bopple_game_title", TitleTheme),
        IntroAndLoop("bopple_game_play_intro", "bopple_game_play_loop", PlayTheme),
        Loop("bopple_game_player_select_CGCG", PlayerSelectTheme),
        IntroAndLoop("bopple_zibzibstage_intro", "bopple_zibzibstage_loop", ZibzibStageTheme),
        Effect("bopple_game_victory", VictoryJingle),
        Effect("fireworks", Fireworks),
        Effect("explosion", Explosion),
    };
    for (const Phrase& phrase : Phrases())
        recipes.push_back(Spoken(phrase));
    const std::vector<Recipe> effects = {
        Effect("hanadi_goback", HanadiGoBack),
        Effect("hanadi_forward", HanadiForward),
        Effect("hanadi", Hanadi),
        Effect("hit", Hit),
        Effect("getdialog", GetDialog),
        Effect("getdialog_2", GetDialog2),
        Effect("star_get", StarGet),
        Effect("correct", Correct),
        Effect("incorrect", Incorrect),
        Effect("reverse", ReverseSwap),
        Effect("pop", Pop),
        Effect("close", Close),
        Effect("click", Click),
    };
    recipes.insert(recipes.end(), effects.begin(), effects.end());
    // The capture copies the old `make` before the assignment replaces it; calling through
    // `recipe` instead would make the closure call itself.
    for (Recipe& recipe : recipes)
        recipe.make = [make = recipe.make](const RecipeContext& context) {
            return Levelled(make(context));
        };
    return recipes;
}

} // namespace

const std::vector<Phrase>& Phrases() {
    static const std::vector<Phrase> kPhrases = {
        {"ready", "Ready?"},
        {"go", "Go?", 3.0, 9.0f},
        {"you_win", "You win!"},
        {"you_lose", "You lose!"},
        {"player_one_win", "Player one wins!"},
        {"player_two_win", "Player two wins!"},
        {"game_over", "Game over!"},
        {"congratulations", "Congratulations!", 0.0, 4.0f},
        {"level_up", "Level up!", 0.0, 6.0f},
    };
    return kPhrases;
}

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> kRecipes = MakeRecipes();
    return kRecipes;
}

} // namespace soundgen
