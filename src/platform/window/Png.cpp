/*
 * Checks a picture's size against its bytes and hands it to libpng's simplified API in one call,
 * turning failures into a one-line reason.
 */
#include "platform/window/Png.h"

#include <png.h>

#include <cstring>

namespace bopple {

bool WritePng(const std::string& path, int width, int height,
              const std::vector<unsigned char>& rgba, std::string* error) {
    auto fail = [&](std::string why) {
        if (error)
            *error = std::move(why);
        return false;
    };
    // The sides are widened before multiplying, so a large picture does not overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return fail("the picture is not " + std::to_string(width) + "x" + std::to_string(height) +
                    " RGBA");
    png_image image;
    // libpng needs the struct zeroed and its version set before the call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        // The message lives inside `image`, so it is copied before the free.
        const std::string why = image.message[0] ? image.message : "unknown libpng error";
        png_image_free(&image);
        return fail("cannot write " + path + ": " + why);
    }
    return true;
}

} // namespace bopple
