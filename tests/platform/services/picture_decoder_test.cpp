// Pictures from the web: PNG and JPEG decode; anything else, and a picture
// whose header claims too much, is refused before a pixel is decoded.

#include <gtest/gtest.h>

#include "pictures.h"
#include "platform/services/picture_decoder.h"

namespace frost::testing {
namespace {

// Gives decodePicture bytes held in memory and checks its two outcomes: a picture, or nothing and
// a reason in the string passed in. The good pictures are shipped content; the bad ones are
// literals, headers from pngClaiming or a shipped file cut in half.
TEST(PictureDecoderTest, DecodesTheShippedPngAndJpegToRgba) {
    struct Case {
        const char* path;
        int width, height;
    };
    for (const Case c : {Case{"promo/first_landscape.png", 32, 18}, Case{"more_games/snow_ranger.jpg", 16, 16}}) {
        std::string why;
        const auto p = decodePicture(shippedPicture(c.path), why);
        ASSERT_TRUE(p) << c.path << ": " << why;
        EXPECT_EQ(p->width, c.width);
        EXPECT_EQ(p->height, c.height);
        // Four bytes per pixel: 32 x 18 x 4 = 2304 for the PNG and 16 x 16 x 4 = 1024 for the
        // JPEG.
        EXPECT_EQ(p->pixels.size(), static_cast<std::size_t>(c.width * c.height * 4));
    }
}

TEST(PictureDecoderTest, RefusesWhatIsNotAPictureItReads) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* why;
    };
    const std::string png = shippedPicture("promo/first_landscape.png");
    // The size rows break one limit each, and their message must come from the claimed size, as no
    // pixel data follows the header. The half file has an acceptable header and fails later, in
    // decoding.
    for (const Case& c : {Case{"empty", "", "empty"},
                          Case{"a GIF", "GIF89a\x01\x00\x01\x00", "neither PNG nor JPEG"},
                          Case{"text", "market://details?id=x", "neither PNG nor JPEG"},
                          Case{"too wide", pngClaiming(100000, 10), "beyond 2048x2048"},
                          Case{"too tall", pngClaiming(10, 3000), "beyond 2048x2048"},
                          Case{"cut short", png.substr(0, png.size() / 2), "cannot be decoded"}}) {
        std::string why;
        EXPECT_FALSE(decodePicture(c.bytes, why)) << c.name;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
    }
}

}  // namespace
}  // namespace frost::testing
