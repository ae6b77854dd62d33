#include "platform/audio/OggVorbisLength.h"

#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <unistd.h>
#include <vector>

namespace bopple {

namespace {

// An Ogg page header: "OggS", version 0, header type, granule position (64
// bits), serial, sequence, checksum, segment count, then the segment table.
constexpr std::size_t kPageHeader = 27;
constexpr std::size_t kGranuleAt = 6;
constexpr std::size_t kSerialAt = 14;
// The last page is at most this far from the end (255 segments of 255 bytes
// and its header).
constexpr std::size_t kLastPageReach = kPageHeader + 255 + 255 * 255;

std::uint64_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

bool IsPageStart(const std::vector<unsigned char>& data, std::size_t at) {
    return at + kPageHeader <= data.size() && std::memcmp(&data[at], "OggS", 4) == 0 &&
           data[at + 4] == 0;
}

} // namespace

std::optional<OggVorbisLength> ReadOggVorbisLength(const std::string& file) {
    // Only the head and the tail are read, whatever the file's size.
    int fd = -1;
    std::string why;
    std::uint64_t fileSize = 0;
    if (OpenRegularFile(file, std::numeric_limits<std::uint64_t>::max(), fd, why, &fileSize) !=
        FileRead::Read)
        return std::nullopt;
    const auto readAt = [fd](std::uint64_t at, std::vector<unsigned char>& out) {
        std::size_t done = 0;
        while (done < out.size()) {
            const ssize_t n =
                ::pread(fd, out.data() + done, out.size() - done, static_cast<off_t>(at + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    };
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (fileSize < kPageHeader)
        return std::nullopt;

    // The first page holds the identification header alone.
    std::vector<unsigned char> head(
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, 512)));
    if (!readAt(0, head))
        return std::nullopt;
    if (!IsPageStart(head, 0))
        return std::nullopt;
    const std::size_t segments = head[26];
    const std::size_t packet = kPageHeader + segments;
    // "\x01vorbis", version (32 bits), channels (8), sample rate (32).
    if (packet + 16 > head.size() || std::memcmp(&head[packet], "\x01vorbis", 7) != 0 ||
        LittleEndian(&head[packet + 7], 4) != 0)
        return std::nullopt;
    const std::uint64_t serial = LittleEndian(&head[kSerialAt], 4);
    OggVorbisLength length;
    length.channels = head[packet + 11];
    length.sampleRate = static_cast<int>(LittleEndian(&head[packet + 12], 4));
    if (length.channels <= 0 || length.sampleRate <= 0)
        return std::nullopt;

    // The last page of the stream with a granule position gives the frames.
    const std::size_t tailSize =
        static_cast<std::size_t>(std::min<std::uint64_t>(fileSize, kLastPageReach));
    std::vector<unsigned char> tail(tailSize);
    if (!readAt(fileSize - tailSize, tail))
        return std::nullopt;
    for (std::size_t at = tailSize - kPageHeader + 1; at-- > 0;) {
        if (!IsPageStart(tail, at) || LittleEndian(&tail[at + kSerialAt], 4) != serial)
            continue;
        const std::uint64_t granule = LittleEndian(&tail[at + kGranuleAt], 8);
        if (granule == ~std::uint64_t{0})
            continue; // no packet ends on this page
        length.frames = static_cast<std::int64_t>(granule);
        return length;
    }
    return std::nullopt;
}

} // namespace bopple
