// A whole file's bytes: every byte whatever the size says, and a refusal
// for what cannot be read as a file.

#include <gtest/gtest.h>

#include <string>

#include "platform/base/file_bytes.h"
#include "support/test_folder.h"

namespace frost {
namespace {

TEST(FileBytesTest, EveryByteIsReadWhateverTheFileHolds) {
    const testing_support::TestFolder folder("file-bytes");
    std::string large(300 * 1024, 'x');
    large[0] = '\0';
    large.back() = '\xff';
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "{"},
        {"text with a zero byte and a line feed", std::string("a\0b\n", 4)},
        {"larger than one read's usual buffer", large},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string read = "left from before";
        ASSERT_TRUE(readFileBytes(folder.write("file.bin", c.bytes), read));
        EXPECT_EQ(read, c.bytes);
    }
}

// A file that tells no size (the system's own files) is read to its end.
TEST(FileBytesTest, AFileWithoutASizeIsReadToItsEnd) {
    std::string read;
    ASSERT_TRUE(readFileBytes("/proc/self/status", read));
    EXPECT_NE(read.find("Name:"), std::string::npos);
}

TEST(FileBytesTest, WhatIsNoReadableFileIsRefused) {
    const testing_support::TestFolder folder("file-bytes");
    std::string read;
    EXPECT_FALSE(readFileBytes(folder.path() / "missing.json", read));
    EXPECT_FALSE(readFileBytes(folder.path(), read));  // a folder
}

}  // namespace
}  // namespace frost
