#pragma once
// Pictures downloaded from the web, decoded with libpng and libjpeg-turbo:
// PNG and JPEG only, and their dimensions checked before any pixel is
// decoded.

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/picture.h"

namespace frost {

struct PictureLimits {
    int maxWidth = 2048;
    int maxHeight = 2048;
};

// The picture in `bytes`, or none with the reason in `whyNot`.
std::optional<Picture> decodePicture(std::string_view bytes, std::string& whyNot, PictureLimits limits = {});

}  // namespace frost
