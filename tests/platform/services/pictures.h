#pragma once
// Pictures for the tests: the shipped ones under content/web, and a PNG
// header that claims any size.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace frost::testing {

inline std::string shippedPicture(const std::string& path) {
    std::ifstream in(std::filesystem::path(FROSTLINE_CONTENT_DIR) / "web" / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The signature and the header chunk alone: enough to tell the size.
inline std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) +
           std::string("\x08\x06\x00\x00\x00", 5) + be(0);
}

}  // namespace frost::testing
