/*
 * Makes speech by running espeak-ng as a child process that writes a temporary WAV file, then
 * loading that file as mono samples. Speak creates the file, starts the command through Run, loads
 * the result through ReadMono, and resamples it when its rate differs from kSampleRate. Errors
 * come back as text while the samples stay empty. Once created, the temporary file is removed on
 * success and failure alike.
 */
#include "Speech.h"

#include <fcntl.h>
#include <sndfile.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace soundgen {

namespace {

// The announcer: American English, a bright pitch, a brisk but clear pace.
constexpr const char* kVoice = "en-us";
// Kept as text because these values go into the argument list as they stand.
constexpr const char* kPitch = "70";
constexpr const char* kSpeed = "150";
constexpr const char* kAmplitude = "140";

// Runs `args` (args[0] looked up on the PATH) with its output sent to
// /dev/null; the exit status, or -1 with `error` set when it could not start.
int Run(const std::vector<std::string>& args, std::string& error) {
    std::vector<char*> argv;
    // The pointers refer to the strings in args, which must stay alive and unchanged until the
    // child has been started.
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // The null pointer marks the end of the argument list for the spawn call.
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Returns the error number itself instead of setting errno, hence strerror(spawned) below.
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        error = args[0] + ": " + std::strerror(spawned);
        return -1;
    }
    int status = 0;
    // A signal can interrupt the wait; trying again keeps the child from being left behind
    // uncollected.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            error = std::string("waitpid: ") + std::strerror(errno);
            return -1;
        }
    }
    // A child killed by a signal has no exit status to read.
    if (!WIFEXITED(status)) {
        error = args[0] + " did not exit normally";
        return -1;
    }
    return WEXITSTATUS(status);
}

std::optional<Samples> ReadMono(const std::filesystem::path& path, int& rate, std::string& error) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = "cannot read " + path.string() + ": " + sf_strerror(nullptr);
        return std::nullopt;
    }
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames * info.channels));
    const sf_count_t got = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    // Sized by the frames really read, so a short read gives a shorter sound, not silence at the
    // end.
    Samples mono(static_cast<std::size_t>(got), 0.0f);
    // Averages the channels of each frame: 0.5 left and 0.1 right give 0.3.
    for (std::size_t i = 0; i < mono.size(); ++i)
        for (int c = 0; c < info.channels; ++c)
            mono[i] += interleaved[i * static_cast<std::size_t>(info.channels) +
                                   static_cast<std::size_t>(c)] /
                       static_cast<float>(info.channels);
    rate = info.samplerate;
    return mono;
}

} // namespace

bool EspeakAvailable() {
    std::string error;
    return Run({"espeak-ng", "--version"}, error) == 0;
}

SpeechResult Speak(const std::string& text, const std::filesystem::path& tempFolder) {
    SpeechResult result;
    std::string pattern = (tempFolder / "soundgen-speech-XXXXXX").string();
    // mkstemp fills in the Xs in place, so pattern holds the real file name afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        result.error = "cannot make a temporary file in " + tempFolder.string();
        return result;
    }
    // Only the name is needed, since espeak-ng opens the file itself.
    close(fd);
    const std::filesystem::path wav = pattern;

    const int status = Run({"espeak-ng", "-v", kVoice, "-p", kPitch, "-s", kSpeed, "-a", kAmplitude,
                            "-w", wav.string(), text},
                           result.error);
    if (status != 0) {
        // Run sets a text only when it returns -1; a plain non-zero exit gets its text here.
        if (result.error.empty())
            result.error = "espeak-ng exited with status " + std::to_string(status);
    } else {
        int rate = 0;
        std::optional<Samples> spoken = ReadMono(wav, rate, result.error);
        if (spoken && rate > 0) {
            // A file at 22050 Hz gives step 0.5: twice the frames, so the same length and pitch at
            // the new rate.
            result.samples = rate == kSampleRate
                                 ? std::move(*spoken)
                                 : Resample(*spoken, static_cast<double>(rate) / kSampleRate);
        }
    }
    // With an error code, a failed removal does not throw and lose the result.
    std::error_code ignored;
    std::filesystem::remove(wav, ignored);
    return result;
}

} // namespace soundgen
