/*
 * Turns RGBA pixels into PNG files and back through libpng. Writing has two stages: EncodePng
 * compresses the picture into a string in memory, then WritePng hands that string to
 * WriteWholeFile, so an encoding error comes up before the path is touched. The vector form of
 * WritePng checks the size and passes on to the pointer form. Reading uses libpng's simplified
 * png_image interface, which reports failure by return value and needs no jump.
 */
#include "platform/render/Png.h"

#include "platform/files/WholeFile.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bopple {

namespace {

void Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
}

// libpng reports errors through a callback that must not return: it jumps
// back to the setjmp in the caller.
void OnPngError(png_structp png, png_const_charp message) {
    if (auto* text = static_cast<std::string*>(png_get_error_ptr(png)))
        *text = message;
    // The jump skips whatever follows in libpng and lands in EncodePng's setjmp, so the message
    // has to be stored before it.
    png_longjmp(png, 1);
}
void OnPngWarning(png_structp, png_const_charp) {}

// libpng hands the encoded bytes here; the file is written whole at the end.
void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(data), length);
}
void NoFlush(png_structp) {}

// Both strings belong to the caller and outlive a jump out of libpng. Keep objects with
// destructors out of this function: longjmp would not run them.
bool EncodePng(int width, int height, const std::uint8_t* rgba, std::string& bytes,
               std::string& message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // One branch serves both failures, since info is also null when png could not be made.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        message = "libpng could not start";
        return false;
    }
    // setjmp returns 0 when first called; an error in a libpng call below returns here a second
    // time with a nonzero value, and the struct is then freed once.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Counted in size_t because row offsets outgrow an int: the end of a 30000 x 30000 picture
    // lies 3,600,000,000 bytes in.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        png_write_row(png, rgba + static_cast<std::size_t>(y) * stride);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba,
              std::string* error) {
    if (width <= 0 || height <= 0 || !rgba) {
        Fail(error, "no picture to write to " + path);
        return false;
    }
    std::string bytes, message;
    if (!EncodePng(width, height, rgba, bytes, message)) {
        Fail(error, "cannot write " + path + ": " + message);
        return false;
    }
    std::string why;
    if (!WriteWholeFile(path, bytes, why)) {
        Fail(error, why);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    // The signs are tested first, as a negative side cast to size_t would become huge. A 2 x 3
    // picture must bring exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        Fail(error, "cannot write " + path + ": the picture is not " + std::to_string(width) + "x" +
                        std::to_string(height) + " RGBA");
        return false;
    }
    return WritePng(path, width, height, rgba.data(), error);
}

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string* error) {
    png_image image;
    // libpng expects the struct zeroed apart from its version before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Fail(error, "cannot read " + path + ": " + image.message);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    // PNG_IMAGE_SIZE depends on the format, so that is set first. The row stride of 0 given below
    // means rows packed without gaps.
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        Fail(error, "cannot read " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    // The sizes are set only on success, whereas `rgba` may already have been resized by a read
    // that failed.
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

} // namespace bopple
