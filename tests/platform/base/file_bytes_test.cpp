// A whole file's bytes: every byte whatever the size says, whatever a
// read gives at once, and a refusal for what cannot be read as a file.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <string>

#include "platform/base/file_bytes.h"
#include "support/test_folder.h"

// The test program is linked with every call of read() sent here
// (tests/CMakeLists.txt), so that a read can be made to give less than it
// was asked for, as one on a network file system may.
std::size_t g_mostPerRead = 0;  // 0: as the system gives

extern "C" ssize_t __real_read(int fd, void* into, std::size_t bytes);
extern "C" ssize_t __wrap_read(int fd, void* into, std::size_t bytes) {
    return __real_read(fd, into, g_mostPerRead > 0 && bytes > g_mostPerRead ? g_mostPerRead : bytes);
}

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

TEST(FileBytesTest, ReadsThatGiveLessThanAskedGoOnToTheEnd) {
    const testing_support::TestFolder folder("file-bytes");
    std::string bytes(100 * 1024, 'x');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    const std::filesystem::path file = folder.write("file.json", bytes);
    std::string read;
    g_mostPerRead = 4000;
    const bool ok = readFileBytes(file, read);
    g_mostPerRead = 0;
    ASSERT_TRUE(ok);
    EXPECT_EQ(read.size(), bytes.size());
    EXPECT_EQ(read, bytes);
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
