/*
 * Works out a canvas's pixel size in one pure function: bad input is replaced, then scaled, capped
 * and rounded.
 */
#include "platform/window/BackingSize.h"

#include <algorithm>
#include <cmath>

namespace bopple {

glm::ivec2 BackingSize(glm::dvec2 cssSize, double pixelRatio, int maxSide) {
    // Written as a negation so that NaN is caught too.
    if (!(pixelRatio > 0.0) || !std::isfinite(pixelRatio))
        pixelRatio = 1.0;
    glm::dvec2 pixels = glm::max(cssSize, glm::dvec2(0.0)) * pixelRatio;
    const double longer = std::max(pixels.x, pixels.y);
    // At a cap of 4096, 8192 x 4096 becomes 4096 x 2048.
    if (maxSide > 0 && longer > maxSide)
        pixels *= maxSide / longer;
    return glm::max(glm::ivec2(static_cast<int>(std::lround(pixels.x)),
                               static_cast<int>(std::lround(pixels.y))),
                    glm::ivec2(1));
}

} // namespace bopple
