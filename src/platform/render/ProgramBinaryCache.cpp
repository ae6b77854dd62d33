/*
 * Keeps each linked program in a file named by a hash of the driver name and both shader sources.
 * The constructor settles once whether the cache is usable, and loading, marking and saving all do
 * nothing when it is not. Save writes a header (magic, driver name, check hash, format, length)
 * before the binary, and Load takes the fields in that same order, handing the bytes to the GL
 * only if they all fit. A change to either side's layout must be made in both.
 */
#include "platform/render/ProgramBinaryCache.h"

#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"
#include "platform/log/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/GlDriver.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace bopple {

namespace {

constexpr std::string_view kMagic = "BOPPLE-PROGRAM 1\n";
// A linked program's binary is some kilobytes; a larger file is not one.
constexpr std::uint64_t kLargestBinary = 64u << 20;

// FNV-1a over the parts, each ended by a zero byte, from `basis`.
std::uint64_t Hash(std::uint64_t basis, std::initializer_list<std::string_view> parts) {
    std::uint64_t h = basis;
    for (std::string_view part : parts) {
        for (unsigned char c : part)
            h = (h ^ c) * 0x100000001b3ull;
        // The zero byte leaves `h` as it is in the xor, but the multiply still moves it on, so
        // "ab","c" and "a","bc" hash differently.
        h = (h ^ 0u) * 0x100000001b3ull;
    }
    return h;
}

constexpr std::uint64_t kNameBasis = 0xcbf29ce484222325ull;
// A second, independent hash kept in the file: a file name's hash that
// happened to match other sources would not match this one too.
constexpr std::uint64_t kCheckBasis = 0x84222325cbf29ce4ull;

template <class T> void Put(std::string& out, T value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies byte by byte because a field may start at an unaligned address. On short input neither
// `in` nor `value` changes.
template <class T> bool Take(std::string_view& in, T& value) {
    if (in.size() < sizeof value)
        return false;
    std::copy(in.data(), in.data() + sizeof value, reinterpret_cast<char*>(&value));
    in.remove_prefix(sizeof value);
    return true;
}

} // namespace

ProgramBinaryCache::ProgramBinaryCache(std::string folder, Log& log)
    : folder_(std::move(folder)), log_(&log) {
#ifndef __EMSCRIPTEN__
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // `formats` starts at 0, so a query that writes nothing leaves the cache off.
    usable_ = !folder_.empty() && formats > 0;
    driver_ = GlDriverName();
#endif
}

std::string ProgramBinaryCache::PathFor(std::string_view vertex, std::string_view fragment) const {
    char name[32];
    // Sixteen hex digits and ".bin" make 20 characters, which fit `name` with the terminator.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Hash(kNameBasis, {driver_, vertex, fragment})));
    return folder_ + "/" + name;
}

bool ProgramBinaryCache::Load(GLuint program, std::string_view vertex,
                              std::string_view fragment) const {
    if (!usable_)
        return false;
    std::string bytes, why;
    if (ReadRegularFile(PathFor(vertex, fragment), kLargestBinary, bytes, why) != FileRead::Read)
        return false;
    std::string_view in = bytes;
    if (in.substr(0, kMagic.size()) != kMagic)
        return false;
    in.remove_prefix(kMagic.size());
    std::uint32_t driverLength = 0, format = 0, length = 0;
    std::uint64_t check = 0;
    // The length comes from the file, so it is checked against what is left before
    // `remove_prefix`, which must not pass the end.
    if (!Take(in, driverLength) || in.size() < driverLength ||
        in.substr(0, driverLength) != driver_)
        return false;
    in.remove_prefix(driverLength);
    // The parts' order must match the one in Save. The rest of the file must be exactly `length`
    // bytes, so a cut or padded file is refused.
    if (!Take(in, check) || check != Hash(kCheckBasis, {fragment, vertex, driver_}) ||
        !Take(in, format) || !Take(in, length) || in.size() != length)
        return false;
#ifndef __EMSCRIPTEN__
    glProgramBinary(program, format, in.data(), static_cast<GLsizei>(length));
    GLint linked = GL_FALSE;
    // The GL reports a refused binary through the link status.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
#else
    (void)program;
    return false;
#endif
}

void ProgramBinaryCache::MarkRetrievable(GLuint program) const {
#ifndef __EMSCRIPTEN__
    if (usable_)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
#else
    (void)program;
#endif
}

void ProgramBinaryCache::Save(GLuint program, std::string_view vertex,
                              std::string_view fragment) const {
    if (!usable_)
        return;
#ifndef __EMSCRIPTEN__
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0)
        return;
    std::vector<char> binary(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0)
        return;
    std::string out(kMagic);
    // With a 40-byte driver name the binary starts at byte 17 + 4 + 40 + 8 + 4 + 4 = 77.
    Put(out, static_cast<std::uint32_t>(driver_.size()));
    out += driver_;
    Put(out, Hash(kCheckBasis, {fragment, vertex, driver_}));
    Put(out, static_cast<std::uint32_t>(format));
    Put(out, static_cast<std::uint32_t>(written));

    std::error_code ec;
    // `ec` is not looked at: without the folder the write below fails and is reported there.
    std::filesystem::create_directories(folder_, ec);
    std::string error;
    // The write comes first in the condition, so it is tried at each call and only the warning is
    // limited to once.
    if (!WriteWholeFile(PathFor(vertex, fragment),
                        {out, std::string_view(binary.data(), static_cast<std::size_t>(written))},
                        error, Keeping::Cache) &&
        !saidWriteFailed_ && log_) {
        saidWriteFailed_ = true;
        log_->Warn("shader programs: cannot keep their binaries in " + folder_ +
                   "; they are compiled at every start");
    }
#else
    (void)program;
    (void)vertex;
    (void)fragment;
    (void)log_;
    (void)saidWriteFailed_;
#endif
}

} // namespace bopple
