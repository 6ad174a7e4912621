#pragma once
// Pictures for the tests: the shipped ones under content/web, and a PNG
// header that claims any size.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <zlib.h>

namespace frost::testing {

inline std::string shippedPicture(const std::string& path) {
    std::ifstream in(std::filesystem::path(FROSTLINE_CONTENT_DIR) / "web" / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The signature and the header chunk alone (with its checksum, as a decoder
// checks it): enough to tell the size.
inline std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto be = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string chunk = "IHDR" + be(width) + be(height) + std::string("\x08\x06\x00\x00\x00", 5);
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(chunk.size()));
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + chunk + be(static_cast<std::uint32_t>(crc));
}

}  // namespace frost::testing
