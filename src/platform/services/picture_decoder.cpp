/*
 * Turns downloaded bytes into RGBA pixels, four bytes each, or gives a reason why not.
 * decodePicture() picks the decoder by the leading bytes, so a declared content type plays no
 * part. Both decoders go the same way: read the header, check the size against the limits,
 * allocate, then decode into that buffer. No state is kept between calls, and library handles are
 * released on every way out.
 */
#include "platform/services/picture_decoder.h"

#include <png.h>
#include <turbojpeg.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

namespace frost {
namespace {

bool isPng(std::string_view b) { return b.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8)); }
bool isJpeg(std::string_view b) { return b.starts_with("\xff\xd8\xff"); }

// Both limits are inclusive: with 2048 by 2048 a picture of exactly that size passes and 2049x10
// is refused. A side of zero is refused with the same message.
bool withinLimits(int width, int height, const PictureLimits& limits, std::string& whyNot) {
    if (width >= 1 && height >= 1 && width <= limits.maxWidth && height <= limits.maxHeight) return true;
    whyNot = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + ", beyond " +
             std::to_string(limits.maxWidth) + "x" + std::to_string(limits.maxHeight);
    return false;
}

Picture sized(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    // Widened before multiplying, so the product is not computed in int. At 2048x2048 it is
    // 16777216 bytes.
    p.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return p;
}

// A PNG's size, from its header chunk, which the format puts first.
std::optional<std::pair<int, int>> pngSize(std::string_view b) {
    // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
    // name, then 4 each for width and height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
    const auto field = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Big-endian: the bytes 0, 0, 8, 0 give 2048. The cast keeps bytes above 127 from being
        // sign-extended.
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
        // Clamped so that a huge value stays a huge positive int and fails the limits, instead of
        // turning negative.
        return static_cast<int>(std::min<std::uint32_t>(v, INT_MAX));
    };
    return std::pair{field(16), field(20)};
}

std::optional<Picture> decodePng(std::string_view bytes, std::string& whyNot, const PictureLimits& limits) {
    // A picture beyond the limits is refused by its header, before the
    // decoder reads anything else.
    if (const auto size = pngSize(bytes); size && !withinLimits(size->first, size->second, limits, whyNot))
        return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        whyNot = std::string("the picture cannot be read: ") + image.message;
        return std::nullopt;
    }
    // Releases what libpng allocated on each return from here on.
    const std::unique_ptr<png_image, void (*)(png_imagep)> held(&image, png_image_free);
    // Checked again with the size libpng itself read, since that is the one the buffer is made
    // for.
    if (!withinLimits(static_cast<int>(std::min<png_uint_32>(image.width, INT_MAX)),
                      static_cast<int>(std::min<png_uint_32>(image.height, INT_MAX)), limits, whyNot))
        return std::nullopt;
    // Set between the two libpng calls, so that grey, palette and opaque pictures are all
    // converted to the four bytes a pixel that sized() allows for.
    image.format = PNG_FORMAT_RGBA;
    Picture p = sized(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) {
        whyNot = std::string("the picture cannot be decoded: ") + image.message;
        return std::nullopt;
    }
    return p;
}

std::optional<Picture> decodeJpeg(std::string_view bytes, std::string& whyNot, const PictureLimits& limits) {
    // If no decoder could be made the pointer is null, and unique_ptr then skips tjDestroy.
    const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
    if (!decoder) {
        whyNot = "the picture cannot be read: no JPEG decoder";
        return std::nullopt;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned long>(bytes.size());
    int width = 0, height = 0, subsampling = 0, colours = 0;
    if (tjDecompressHeader3(decoder.get(), data, size, &width, &height, &subsampling, &colours) != 0) {
        whyNot = std::string("the picture cannot be read: ") + tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }
    // Only the header has been read so far, so an oversized picture costs no pixel memory.
    if (!withinLimits(width, height, limits, whyNot)) return std::nullopt;
    // Rows lie without gaps, which is what the pitch of 0 in the call below stands for.
    Picture p = sized(width, height);
    // A warning (a file cut short, a damaged stream) refuses the picture as an error does.
    if (tjDecompress2(decoder.get(), data, size, p.pixels.data(), width, 0, height, TJPF_RGBA, TJFLAG_STOPONWARNING) != 0) {
        whyNot = std::string("the picture cannot be decoded: ") + tjGetErrorStr2(decoder.get());
        return std::nullopt;
    }
    return p;
}

}  // namespace

// On success whyNot is left as it was, so callers go by the returned value.
std::optional<Picture> decodePicture(std::string_view bytes, std::string& whyNot, PictureLimits limits) {
    if (bytes.empty()) {
        whyNot = "the picture is empty";
        return std::nullopt;
    }
    if (isPng(bytes)) return decodePng(bytes, whyNot, limits);
    if (isJpeg(bytes)) return decodeJpeg(bytes, whyNot, limits);
    whyNot = "the picture is neither PNG nor JPEG";
    return std::nullopt;
}

}  // namespace frost
