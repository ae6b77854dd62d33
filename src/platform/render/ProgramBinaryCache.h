#pragma once
// Linked shader programs kept as the GL's own binaries in a folder (the
// game's data folder's "programs"), so that a later start links each from
// there instead of compiling it: on Mesa the first compile of a run costs
// some 8 ms by itself, and every program a few more. A binary is kept per
// GL (vendor, renderer, version) and per program source; a GL that offers
// no binary formats (a browser's WebGL, Mesa with its own shader cache off)
// keeps nothing. A file that is unreadable, from another GL or refused by
// this one is compiled afresh and written again.
#include <string>
#include <string_view>

namespace bopple {

class Log;

// Programs are the GL's names for them (GLuint), so that the header needs
// no GL.
class ProgramBinaryCache {
public:
    // Keeps nothing.
    ProgramBinaryCache() = default;
    // Keeps binaries in `folder` (made when first written), when the current
    // GL context offers a binary format; `log` hears once if one cannot be
    // written.
    ProgramBinaryCache(std::string folder, Log& log);

    bool Keeps() const { return usable_; }
    // Links `program` from the binary kept for these sources; false when
    // there is none or the GL refuses it (the program is then as made).
    bool Load(unsigned program, std::string_view vertex, std::string_view fragment) const;
    // Asks the GL to keep `program`'s binary retrievable; call before linking.
    void MarkRetrievable(unsigned program) const;
    // Writes the linked `program`'s binary for these sources.
    void Save(unsigned program, std::string_view vertex, std::string_view fragment) const;

    // The file that holds the binary for these sources.
    std::string PathFor(std::string_view vertex, std::string_view fragment) const;

private:
    std::string folder_;
    std::string driver_; // vendor, renderer and version, as the GL names them
    Log* log_ = nullptr;
    bool usable_ = false;
    mutable bool saidWriteFailed_ = false;
};

} // namespace bopple
