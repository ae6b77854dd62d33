/*
 * Stores one painted picture in a file and gives it back only if it was painted for the same size
 * and signature. Save writes a header followed by the pixels; Load and LoadUnderAnyKey share Read,
 * which rebuilds the header it expects and compares it with the file's. Whatever does not match
 * counts as nothing kept, and the caller gets false and empty pixels.
 */
#include "platform/render/KeptBackdrop.h"

#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace bopple {

namespace {

constexpr char kMagic[] = "BOPPLE-BACKDROP 1\n";
// Added to the pixels' size as the limit for opening the file, to leave room for the key and
// signature.
constexpr std::uint64_t kHeaderRoom = 1 << 20;

struct FileCloser {
    // unique_ptr does not call this for null, so a file that failed to open is not closed.
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What the pixels were painted for, as written before them.
std::string Header(const std::string& key, int width, int height,
                   const std::vector<float>& signature) {
    std::string out(kMagic);
    const auto put = [&](const void* data, std::size_t size) {
        out.append(static_cast<const char*>(data), size);
    };
    // The key's length must stay first: Read needs it to find where the key ends. With a key of 20
    // bytes and 3 floats the header is 18 + 16 + 20 + 12 = 66 bytes.
    const std::uint32_t numbers[] = {
        static_cast<std::uint32_t>(key.size()), static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(signature.size())};
    put(numbers, sizeof numbers);
    out += key;
    put(signature.data(), signature.size() * sizeof(float));
    return out;
}

// The pixels after the header, and nothing after them.
bool ReadPixels(std::FILE* file, int width, int height, std::vector<unsigned char>& pixels) {
    // Widened before multiplying, so a large picture does not overflow int; 1080 x 1920 takes
    // 8,294,400 bytes.
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const bool whole = std::fread(pixels.data(), 1, pixels.size(), file) == pixels.size() &&
                       std::fgetc(file) == EOF;
    if (!whole)
        pixels.clear();
    return whole;
}

} // namespace

// The log is kept as a pointer and must outlive this object.
KeptBackdrop::KeptBackdrop(std::string path, std::string key, Log& log)
    : path_(std::move(path)), key_(std::move(key)), log_(&log) {}

bool KeptBackdrop::Load(int width, int height, const std::vector<float>& signature,
                        std::vector<unsigned char>& pixels) const {
    if (!Keeps()) {
        // Read would clear them, but it is not reached here.
        pixels.clear();
        return false;
    }
    std::string key;
    return Read(width, height, signature, &key_, pixels, key);
}

bool KeptBackdrop::LoadUnderAnyKey(int width, int height, const std::vector<float>& signature,
                                   std::vector<unsigned char>& pixels, std::string& key) const {
    // Null lets any key pass, and Read does not look at key_, so this works with an empty key of
    // our own as long as there is a path.
    return Read(width, height, signature, nullptr, pixels, key);
}

bool KeptBackdrop::Read(int width, int height, const std::vector<float>& signature,
                        const std::string* wanted, std::vector<unsigned char>& pixels,
                        std::string& key) const {
    // Cleared before any check, so each early return leaves both empty.
    pixels.clear();
    key.clear();
    if (path_.empty() || width <= 0 || height <= 0)
        return false;
    // A regular file of this picture's size at most (its header is short).
    const File file(OpenRegularFileStream(path_, std::uint64_t{4} * width * height + kHeaderRoom));
    if (!file)
        return false;
    // The magic and the numbers, the first of them the key's length; then
    // the key, and the rest of the header compared whole with what it would
    // be under that key: the same size and signature, byte for byte, or the
    // picture is not this one.
    constexpr std::size_t kFixed = sizeof kMagic - 1 + 4 * sizeof(std::uint32_t);
    constexpr std::uint32_t kLongestKey = 4096;
    std::string fixed(kFixed, '\0');
    if (std::fread(fixed.data(), 1, fixed.size(), file.get()) != fixed.size() ||
        fixed.compare(0, sizeof kMagic - 1, kMagic) != 0)
        return false;
    std::uint32_t keyLength = 0;
    std::memcpy(&keyLength, fixed.data() + sizeof kMagic - 1, sizeof keyLength);
    // Checked before the key's string is made, so a damaged length cannot ask for a huge one.
    if (keyLength > kLongestKey || (wanted && keyLength != wanted->size()))
        return false;
    std::string found(keyLength, '\0');
    if (std::fread(found.data(), 1, found.size(), file.get()) != found.size() ||
        (wanted && found != *wanted))
        return false;
    const std::string expected = Header(found, width, height, signature);
    // What is left is the signature: 66 - 34 - 20 = 12 bytes for 3 floats. It cannot go below
    // zero, as `expected` contains the fixed part and this same key.
    std::string rest(expected.size() - kFixed - found.size(), '\0');
    // `fixed` holds the width, height and signature count, so the comparison covers them too. The
    // pixels are read last, once the header is known to match.
    if (std::fread(rest.data(), 1, rest.size(), file.get()) != rest.size() ||
        fixed + found + rest != expected || !ReadPixels(file.get(), width, height, pixels))
        return false;
    key = std::move(found);
    return true;
}

void KeptBackdrop::Save(int width, int height, const std::vector<float>& signature,
                        const std::vector<unsigned char>& pixels) const {
    // Pixels that do not fit the size are not written, since Read would refuse them.
    if (!Keeps() ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return;
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::path(path_).parent_path();
    // The error code is not looked at: without the folder the write below fails and is reported
    // there.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ec);
    const std::string header = Header(key_, width, height, signature);
    // A view of the caller's pixels, which spares a copy of the whole picture.
    const std::string_view bytes(reinterpret_cast<const char*>(pixels.data()), pixels.size());
    std::string error;
    // The write comes first in the condition, so every Save tries it again; the flag holds back
    // the repeated warning and nothing else.
    if (!WriteWholeFile(path_, {header, bytes}, error, Keeping::Cache) && !saidWriteFailed_ &&
        log_) {
        saidWriteFailed_ = true;
        log_->Warn("backdrop: cannot keep its picture in " + path_ +
                   "; the table is painted at every start");
    }
}

} // namespace bopple
