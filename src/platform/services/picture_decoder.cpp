#include "platform/services/picture_decoder.h"

#include <stb_image.h>

#include <climits>
#include <memory>

namespace frost {
namespace {

bool isPng(std::string_view b) { return b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)); }
bool isJpeg(std::string_view b) { return b.starts_with("\xff\xd8\xff"); }

}  // namespace

std::optional<Picture> decodePicture(std::string_view bytes, std::string& whyNot, PictureLimits limits) {
    if (bytes.empty()) {
        whyNot = "the picture is empty";
        return std::nullopt;
    }
    if (!isPng(bytes) && !isJpeg(bytes)) {
        whyNot = "the picture is neither PNG nor JPEG";
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        whyNot = "the picture is too large";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(data, size, &width, &height, &channels) == 0) {
        whyNot = std::string("the picture cannot be read: ") + stbi_failure_reason();
        return std::nullopt;
    }
    if (width < 1 || height < 1 || width > limits.maxWidth || height > limits.maxHeight) {
        whyNot = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", beyond " +
                 std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
        return std::nullopt;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load_from_memory(data, size, &width, &height, &channels, 4),
                                                           stbi_image_free);
    if (!pixels) {
        whyNot = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return std::nullopt;
    }
    Picture p;
    p.width = width;
    p.height = height;
    p.pixels.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return p;
}

}  // namespace frost
