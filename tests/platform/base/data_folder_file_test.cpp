// A data folder's file is opened only when it is a plain file of its own:
// what is in its place otherwise is named, and nothing it points at is
// written or made.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/base/data_folder_file.h"
#include "support/test_folder.h"

namespace frost {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty, so a lost file fails the comparison too.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each case puts something at a path and tries it with both sets of flags. What is refused must be
// refused with the same words by the opening and by the check alone.
TEST(DataFolderFileTest, OnlyAPlainFileOrNothingIsOpened) {
    const testing_support::TestFolder folder("data-folder-file");
    const fs::path elsewhere = folder.write("elsewhere/notes.txt", "kept\n");
    // Never made: a link to it would bring it into being if an opening that creates files followed
    // the link.
    const fs::path nowhere = folder.path() / "elsewhere" / "nothing";
    const fs::path socketPath = folder.path() / "socket";
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, so that copying at most one byte less than the array holds leaves the path
    // terminated.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    // Binding alone puts the socket's file in the folder; nothing has to listen.
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);

    const struct {
        const char* what;
        // A plain function pointer takes a lambda only if it captures nothing, so the paths come
        // in as arguments.
        fs::path (*make)(const fs::path& folder, const fs::path& elsewhere, const fs::path& nowhere);
        const char* refused;  // what is named; null when the file opens
    } cases[] = {
        {"a plain file",
         [](const fs::path& f, const fs::path&, const fs::path&) {
             // The temporary stream closes at the end of the statement, so the file is complete
             // before it is opened.
             std::ofstream(f / "plain") << "mine\n";
             return f / "plain";
         },
         nullptr},
        {"nothing yet", [](const fs::path& f, const fs::path&, const fs::path&) { return f / "new"; }, nullptr},
        {"a link to a file elsewhere",
         [](const fs::path& f, const fs::path& e, const fs::path&) {
             fs::create_symlink(e, f / "linked");
             return f / "linked";
         },
         "a symbolic link"},
        {"a link to nothing",
         [](const fs::path& f, const fs::path&, const fs::path& n) {
             fs::create_symlink(n, f / "dangling");
             return f / "dangling";
         },
         "a symbolic link"},
        {"a folder",
         [](const fs::path& f, const fs::path&, const fs::path&) {
             fs::create_directory(f / "folder");
             return f / "folder";
         },
         "a folder"},
        {"a named pipe that nobody reads",
         [](const fs::path& f, const fs::path&, const fs::path&) {
             ::mkfifo((f / "pipe").c_str(), 0644);
             // Opening a pipe for writing alone waits for a reader unless O_NONBLOCK is given;
             // with no reader here, a waiting open would hang the test.
             return f / "pipe";
         },
         "a named pipe"},
        {"a socket", [](const fs::path& f, const fs::path&, const fs::path&) { return f / "socket"; }, "a socket"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made once for both sets of flags, since creating a link where one already stands throws.
        // For "nothing yet" the first opening makes the file and the second finds it there.
        const fs::path file = c.make(folder.path(), elsewhere, nowhere);
        for (const int flags : {O_RDWR, O_WRONLY | O_APPEND}) {
            if (!c.refused) {
                const int fd = openDataFolderFile(file, flags);
                ASSERT_GE(fd, 0) << std::strerror(errno);
                EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << "not left to a program run from here";
                EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
                ::close(fd);
                EXPECT_NO_THROW(checkDataFolderFile(file));
                continue;
            }
            for (const bool opened : {true, false}) {
                try {
                    if (opened) {
                        const int fd = openDataFolderFile(file, flags);
                        // Reached when the opening was not refused; the descriptor is given back
                        // before the failure is told.
                        if (fd >= 0) ::close(fd);
                    } else {
                        checkDataFolderFile(file);
                    }
                    ADD_FAILURE() << "not refused";
                } catch (const DataFolderFileError& e) {
                    const std::string message = e.what();
                    // Searching backwards from position 0 can match at the start alone, so this
                    // tests for a prefix.
                    EXPECT_EQ(message.rfind(file.string() + ": " + c.refused + ", not a file of the game's", 0), 0u)
                        << message;
                    EXPECT_NE(message.find("--data-dir"), std::string::npos) << message;
                }
            }
        }
    }
    EXPECT_EQ(contentsOf(elsewhere), "kept\n");
    EXPECT_FALSE(fs::exists(nowhere));
    ::close(listening);
}

// Nothing in the way, but no folder to make it in: the system's refusal, for the
// caller to tell in its own words.
TEST(DataFolderFileTest, AFolderThatDoesNotExistIsTheSystemsRefusal) {
    const testing_support::TestFolder folder("data-folder-file");
    // Cleared, so that the ENOENT below cannot be left over from an earlier call.
    errno = 0;
    EXPECT_EQ(openDataFolderFile(folder.path() / "missing" / "file", O_RDWR), -1);
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace frost
