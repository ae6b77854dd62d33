// Looks at what the installed game wrote, for the install tests:
//   install_check png-size FILE N   a PNG of N x N pixels with see-through corners
//   install_check png-varied FILE   a PNG that is not one colour (a drawn screen)
//   install_check wav-heard FILE    a recording that is not silent
// Exit status 0 when it holds, 1 (with what was found) when not.
#include "platform/audio/SndfileClipLoader.h"
#include "platform/render/Png.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

using bopple::AudioClip;

int Fail(const std::string& why) {
    std::fprintf(stderr, "install_check: %s\n", why.c_str());
    return 1;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint32_t At(int x, int y) const {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
        return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
    }
};

bool Read(const std::string& file, Picture& picture, std::string& error) {
    return bopple::ReadPng(file, picture.width, picture.height, picture.rgba, &error);
}

// An icon: square, of its size, the head on a see-through background.
int IconOfSize(const std::string& file, int size) {
    Picture icon;
    std::string error;
    if (!Read(file, icon, error))
        return Fail(file + ": " + error);
    if (icon.width != size || icon.height != size)
        return Fail(file + " is " + std::to_string(icon.width) + "x" + std::to_string(icon.height) +
                    ", not " + std::to_string(size) + "x" + std::to_string(size));
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
        if ((icon.At(x, y) & 0xff) != 0)
            return Fail(file + ": the corner " + std::to_string(x) + "," + std::to_string(y) +
                        " is not see-through");
    if ((icon.At(size / 2, size / 2) & 0xff) != 0xff)
        return Fail(file + ": the middle is not the head");
    return 0;
}

// A drawn screen: its most common colour covers less than 70 % of it.
int Varied(const std::string& file) {
    Picture picture;
    std::string error;
    if (!Read(file, picture, error))
        return Fail(file + ": " + error);
    std::map<std::uint32_t, std::size_t> counts;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            ++counts[picture.At(x, y)];
    std::size_t most = 0;
    for (const auto& [colour, count] : counts)
        most = std::max(most, count);
    const double share = static_cast<double>(most) / (picture.width * picture.height);
    std::printf("%s: %dx%d, %zu colours, the commonest %.1f %%\n", file.c_str(), picture.width,
                picture.height, counts.size(), share * 100.0);
    return share < 0.7 ? 0 : Fail(file + " is nearly one colour");
}

// A recording with sound in it: an RMS level above -50 dBFS.
int Heard(const std::string& file) {
    std::string error;
    const std::optional<AudioClip> clip =
        bopple::ReadSoundFile(file, bopple::SndfileClipLoader::Decode::Samples, &error);
    if (!clip)
        return Fail(file + ": " + error);
    double sum = 0.0;
    for (std::int16_t s : clip->samples)
        sum += static_cast<double>(s) * s;
    const double rms =
        clip->samples.empty() ? 0.0 : std::sqrt(sum / clip->samples.size()) / 32768.0;
    const double db = rms > 0.0 ? 20.0 * std::log10(rms) : -999.0;
    std::printf("%s: %.2f s, RMS %.1f dBFS\n", file.c_str(), clip->lengthSeconds, db);
    return clip->lengthSeconds > 0.1 && db > -50.0 ? 0 : Fail(file + " is silent");
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "png-size")
        return IconOfSize(args[1], std::atoi(args[2].c_str()));
    if (args.size() == 2 && args[0] == "png-varied")
        return Varied(args[1]);
    if (args.size() == 2 && args[0] == "wav-heard")
        return Heard(args[1]);
    std::fprintf(stderr, "usage: install_check png-size FILE N | png-varied FILE | "
                         "wav-heard FILE\n");
    return 2;
}
