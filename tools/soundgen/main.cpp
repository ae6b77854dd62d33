// soundgen: synthesises every sound and piece of music of the game into
// OUT_DIR/sound/NAME.ogg. The same build gives the same bytes every time.
//
//   soundgen OUT_DIR [NAME...]   every sound, or only the named ones
//   soundgen --list              the names, one a line
#include "Catalogue.h"
#include "SoundFile.h"
#include "Speech.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace soundgen;

namespace {

// Turns command-line names into a set of recipes, runs them on a pool of threads and writes the
// resulting samples as sound files. Names are checked before the output folder is made, and the
// encoder and speech checks finish before the threads start, so workers only read the shared
// settings. Each worker claims recipes through one atomic counter and leaves an Outcome in that
// recipe's own slot. Once all have joined, main adds up the slots and picks the exit status.
void Usage() {
    std::fprintf(stderr, "usage: soundgen OUT_DIR [NAME...]\n       soundgen --list\n");
}

// One match is enough, since a recipe makes its sounds together; RunRecipe later drops those that
// were not asked for.
bool Wanted(const Recipe& recipe, const std::set<std::string>& names) {
    if (names.empty())
        return true;
    return std::any_of(recipe.names.begin(), recipe.names.end(),
                       [&](const std::string& name) { return names.count(name) != 0; });
}

// Compares only the recipe's first name, so a phrase listed further down would not count, and
// front() needs the list to hold at least one name.
bool IsSpoken(const Recipe& recipe) {
    for (const Phrase& phrase : Phrases())
        if (recipe.names.front() == phrase.name)
            return true;
    return false;
}

struct Outcome {
    int written = 0;
    std::vector<std::string> errors;
};

// Failures become messages in the Outcome, because an exception leaving a thread's function would
// end the whole program. If make throws, nothing from this recipe is written; if a later write
// throws, files already written stay and remain counted.
Outcome RunRecipe(const Recipe& recipe, const RecipeContext& context,
                  const std::set<std::string>& names, const std::filesystem::path& folder,
                  bool ogg) {
    Outcome outcome;
    try {
        for (const NamedSound& sound : recipe.make(context)) {
            if (!names.empty() && names.count(sound.name) == 0)
                continue;
            if (sound.samples.empty()) {
                outcome.errors.push_back(sound.name + ": no samples");
                continue;
            }
            const WrittenFile file = WriteSound(folder, sound.name, sound.samples, ogg);
            if (file.ok)
                ++outcome.written;
            else
                outcome.errors.push_back(file.path.string() + ": " + file.error);
        }
    } catch (const std::exception& e) {
        outcome.errors.push_back(recipe.names.front() + ": " + e.what());
    }
    return outcome;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--list") {
        for (const Recipe& recipe : Recipes())
            for (const std::string& name : recipe.names)
                std::printf("%s\n", name.c_str());
        return 0;
    }
    // A leading dash is never taken as a folder, so "--list" with an extra argument also ends here
    // with status 2.
    if (argc < 2 || argv[1][0] == '-') {
        Usage();
        return 2;
    }

    std::set<std::string> known;
    for (const Recipe& recipe : Recipes())
        known.insert(recipe.names.begin(), recipe.names.end());
    std::set<std::string> names;
    for (int i = 2; i < argc; ++i) {
        if (known.count(argv[i]) == 0) {
            std::fprintf(stderr, "soundgen: no sound is called \"%s\" (see --list)\n", argv[i]);
            return 2;
        }
        // A name given twice is kept once.
        names.insert(argv[i]);
    }

    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "sound";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", folder.c_str(),
                     error.message().c_str());
        return 1;
    }

    std::vector<const Recipe*> chosen;
    for (const Recipe& recipe : Recipes())
        if (Wanted(recipe, names))
            chosen.push_back(&recipe);

    const bool ogg = CanWriteOgg();
    if (!ogg)
        std::fprintf(stderr, "soundgen: warning: this libsndfile cannot write Ogg Vorbis; "
                             "writing WAV files instead\n");
    RecipeContext context;
    // The same error object is reused; if the system has no usable temporary folder, scratch files
    // go to the output folder, which exists by now.
    context.tempFolder = std::filesystem::temp_directory_path(error);
    if (error)
        context.tempFolder = folder;
    // espeak is looked for only when a chosen recipe speaks, so other runs don't warn about it.
    if (std::any_of(chosen.begin(), chosen.end(), [](const Recipe* r) { return IsSpoken(*r); })) {
        context.espeak = EspeakAvailable();
        if (!context.espeak)
            std::fprintf(stderr, "soundgen: warning: espeak-ng was not found; the announcer's "
                                 "words are sung jingles instead\n");
    }

    // Each recipe is independent of the others, so they run side by side;
    // every one gives the same samples whichever thread runs it.
    std::vector<Outcome> outcomes(chosen.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic increment hands each index to one thread; a thread stops when its index
        // reaches chosen.size().
        for (std::size_t i = next++; i < chosen.size(); i = next++)
            outcomes[i] = RunRecipe(*chosen[i], context, names, folder, ogg);
    };
    // hardware_concurrency may return 0, which becomes 1; with 16 hardware threads and 3 chosen
    // recipes, 3 threads start.
    const unsigned threads =
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(chosen.size()));
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; ++i)
        pool.emplace_back(work);
    for (std::thread& thread : pool)
        thread.join();

    int written = 0;
    int failed = 0;
    // Reading in recipe order after the joins keeps messages in the same order however the threads
    // were scheduled.
    for (const Outcome& outcome : outcomes) {
        written += outcome.written;
        for (const std::string& message : outcome.errors) {
            std::fprintf(stderr, "soundgen: %s\n", message.c_str());
            ++failed;
        }
    }
    std::printf("soundgen: wrote %d sounds to %s\n", written, folder.c_str());
    return failed == 0 ? 0 : 1;
}
