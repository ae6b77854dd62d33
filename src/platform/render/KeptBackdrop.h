#pragma once
// The backdrop picture kept in a file between runs (the game's data
// folder's "backdrop.bin"), so that the next start copies it in instead of
// painting the table: on a software rasteriser painting it is a sixth of a
// start. One picture is kept, under a key (the GL and the program's own
// stamp: a new build or driver paints afresh), with the size and the
// signature it was painted for; any other size or signature is painted.
// Rows of RGBA bytes, bottom row first, as GL reads and uploads them.
#include <string>
#include <vector>

namespace bopple {

class Log;

class KeptBackdrop {
public:
    // Keeps nothing.
    KeptBackdrop() = default;
    // Keeps the picture in the file `path` (its folder made when first
    // written) under `key`; nothing when either is empty. `log` hears once
    // if the file cannot be written.
    KeptBackdrop(std::string path, std::string key, Log& log);

    bool Keeps() const { return !path_.empty() && !key_.empty(); }
    const std::string& Key() const { return key_; }
    // The kept picture's pixels into `pixels`, when it was kept under this
    // key for this size and signature; false otherwise (a missing, damaged
    // or other file), `pixels` then left empty.
    bool Load(int width, int height, const std::vector<float>& signature,
              std::vector<unsigned char>& pixels) const;
    // As Load, whatever key the picture was kept under; that key into `key`.
    bool LoadUnderAnyKey(int width, int height, const std::vector<float>& signature,
                         std::vector<unsigned char>& pixels, std::string& key) const;
    // Keeps `pixels` (width × height × 4 bytes) as painted for `signature`,
    // in place of any picture kept before.
    void Save(int width, int height, const std::vector<float>& signature,
              const std::vector<unsigned char>& pixels) const;

private:
    // Load and LoadUnderAnyKey: under `wanted` only, or (null) any key.
    bool Read(int width, int height, const std::vector<float>& signature, const std::string* wanted,
              std::vector<unsigned char>& pixels, std::string& key) const;

    std::string path_;
    std::string key_;
    Log* log_ = nullptr;
    mutable bool saidWriteFailed_ = false;
};

} // namespace bopple
