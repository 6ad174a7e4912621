// Fuzz target of the decoder of downloaded pictures: whatever the web
// server sends, a picture comes out within its limits with every pixel
// there, or none with the reason said.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/services/picture_decoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const frost::PictureLimits limits{512, 512};
    std::string why;
    const auto picture = frost::decodePicture(std::string_view(reinterpret_cast<const char*>(data), size), why, limits);
    if (!picture) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (picture->width < 1 || picture->height < 1 || picture->width > limits.maxWidth ||
        picture->height > limits.maxHeight)
        std::abort();
    if (picture->pixels.size() !=
        static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4)
        std::abort();
    return 0;
}
