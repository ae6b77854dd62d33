#pragma once
// Recording what the game plays: OpenAL Soft's wave driver, set up for a test.
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace bopple::test {

// Points OpenAL Soft at its wave driver, writing `wav`. OpenAL Soft reads its
// drivers and configuration once a process, at its first call, so this comes
// before any device is opened. The mix is kept plain (no limiter, no dither)
// so that silence is zeros and a clip at pitch 1 comes out sample for sample.
inline void UseWaveDriver(const std::filesystem::path& wav) {
    std::filesystem::create_directories(wav.parent_path());
    const std::filesystem::path conf = wav.parent_path() / "alsoft.conf";
    std::ofstream(conf) << "channels = stereo\n"
                           "frequency = 44100\n"
                           "sample-type = float32\n"
                           "hrtf = false\n"
                           "output-limiter = false\n"
                           "dither = false\n"
                           "period_size = 512\n"
                           "\n[wave]\n"
                           "file = "
                        << wav.string() << "\n";
    setenv("ALSOFT_DRIVERS", "wave", 1);
    setenv("ALSOFT_CONF", conf.c_str(), 1);
}

} // namespace bopple::test
