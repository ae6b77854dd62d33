#pragma once
// Every sound of the game by name, and how each is made.
#include "Sound.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soundgen {

struct NamedSound {
    std::string name;
    Samples samples;
};

// What the recipes may use.
struct RecipeContext {
    bool espeak = false; // speak the words; otherwise sing jingles
    std::filesystem::path tempFolder;
};

// One recipe makes one or more sounds (a piece of music makes its intro and
// its loop from one performance).
struct Recipe {
    std::vector<std::string> names;
    std::function<std::vector<NamedSound>(const RecipeContext& context)> make;
};

const std::vector<Recipe>& Recipes();

// The words each spoken clip says.
struct Phrase {
    const char* name;
    const char* text;
    // Semitones the word glides up over its length (a call that punches up).
    double riseSemitones = 0.0;
    // dB driven into a soft limiter: the word as loud as it can be, its
    // peaks rounded off.
    float driveDb = 0.0f;
};
const std::vector<Phrase>& Phrases();

} // namespace soundgen
