#pragma once
// A decoded picture: what a raw image shows. Pixels are RGBA, row by row
// from the top; `source` is the address it was downloaded from.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace frost {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string source;
};

// Pictures are shared, never changed once made: a raw image holds one, and
// a clone of the image shows the same.
using PictureRef = std::shared_ptr<const Picture>;

}  // namespace frost
