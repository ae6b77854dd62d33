/*
 * Encodes sample buffers as mono Ogg Vorbis or 16-bit WAV files, with Ogg serials that do not
 * depend on the clock. WriteSound lets libsndfile write the file, then reads an Ogg back, has
 * SetOggSerial stamp it with a hash of its name, and writes it again. A new serial makes a page's
 * old checksum wrong, so both change together. Failures are returned as text in the result, and ok
 * turns true only after the last step.
 */
#include "SoundFile.h"

#include <sndfile.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

namespace soundgen {

namespace {

// libsndfile takes this quality on a scale from 0 to 1.
constexpr double kVorbisQuality = 0.4;

// Hashes the bytes as unsigned char, so a name gives the same number whether or not plain char is
// signed.
std::uint32_t NameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// Entry i is the remainder of byte i pushed through eight shifts, top bit first. Byte 1 reaches
// the top bit only at the last shift, so entry 1 is the polynomial itself.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04C11DB7u : r << 1;
        table[i] = r;
    }
    return table;
}

// Ogg stores its numbers lowest byte first; the shifts give that order on any machine.
void PutLittle32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}

bool ReadAll(const std::filesystem::path& path, std::vector<unsigned char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteAll(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

SF_INFO MonoInfo(bool ogg) {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    return info;
}

} // namespace

std::uint32_t OggCrc(const unsigned char* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> kTable = MakeCrcTable();
    // Ogg starts from 0 and does not invert the result, unlike the common zip CRC-32.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ kTable[((crc >> 24) ^ data[i]) & 0xFFu];
    return crc;
}

void SetOggSerial(std::vector<unsigned char>& bytes, std::uint32_t serial) {
    constexpr std::size_t kHeader = 27;
    std::size_t at = 0;
    // Walks page by page and stops at the first bytes that are not a whole page; pages before that
    // point are already changed.
    while (at + kHeader <= bytes.size() &&
           std::equal(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at) + 4, "OggS")) {
        const std::size_t segments = bytes[at + 26];
        if (at + kHeader + segments > bytes.size())
            return;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += bytes[at + kHeader + i];
        // The table after the fixed header holds one length byte a segment: segments of 255 and 10
        // make a page of 27 + 2 + 265 = 294 bytes.
        const std::size_t pageSize = kHeader + segments + body;
        if (at + pageSize > bytes.size())
            return;
        unsigned char* page = bytes.data() + at;
        PutLittle32(page + 14, serial);
        // The checksum covers the whole page with its own field set to 0, so the serial and this
        // zero must be in place before OggCrc runs.
        PutLittle32(page + 22, 0);
        PutLittle32(page + 22, OggCrc(page, pageSize));
        at += pageSize;
    }
}

bool CanWriteOgg() {
    SF_INFO info = MonoInfo(true);
    return sf_format_check(&info) != 0;
}

WrittenFile WriteSound(const std::filesystem::path& folder, const std::string& name,
                       const Samples& samples, bool ogg) {
    WrittenFile result;
    result.path = folder / (name + (ogg ? ".ogg" : ".wav"));
    SF_INFO info = MonoInfo(ogg);
    SNDFILE* file = sf_open(result.path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        result.error = sf_strerror(nullptr);
        return result;
    }
    if (ogg) {
        // Has to be set before the first samples are written, or the encoder has already started
        // without it.
        double quality = kVorbisQuality;
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    Samples clamped(samples);
    for (float& s : clamped)
        s = std::clamp(s, -1.0f, 1.0f);
    const auto frames = static_cast<sf_count_t>(clamped.size());
    const sf_count_t written = sf_writef_float(file, clamped.data(), frames);
    if (written != frames)
        result.error = sf_strerror(file);
    // Closing finishes the file, so it must come before the read back. It also runs after a failed
    // write, whose error text is kept.
    if (sf_close(file) != 0 && result.error.empty())
        result.error = "could not close the file";
    if (!result.error.empty())
        return result;

    if (ogg) {
        std::vector<unsigned char> bytes;
        if (!ReadAll(result.path, bytes)) {
            result.error = "could not read the file back";
            return result;
        }
        SetOggSerial(bytes, NameHash(name));
        if (!WriteAll(result.path, bytes)) {
            result.error = "could not rewrite the file";
            return result;
        }
    }
    result.ok = true;
    return result;
}

} // namespace soundgen
