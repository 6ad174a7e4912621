#include "platform/base/data_folder_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace frost {
namespace {

const char* kindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

[[noreturn]] void refuse(const std::filesystem::path& file, mode_t mode) {
    throw DataFolderFileError(file.string() + ": " + kindOf(mode) +
                              ", not a file of the game's, which writes only its own plain files in its data folder; "
                              "move it away, or name another data folder with --data-dir");
}

}  // namespace

void checkDataFolderFile(const std::filesystem::path& file) {
    struct stat about {};
    if (::lstat(file.c_str(), &about) == 0 && !S_ISREG(about.st_mode)) refuse(file, about.st_mode);
}

int openDataFolderFile(const std::filesystem::path& file, int flags) {
    // Not blocking on the open: a pipe that nobody reads would hold the
    // program there before it could say what is wrong.
    const int fd = ::open(file.c_str(), flags | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        const int error = errno;  // a link (ELOOP), a folder (EISDIR), a pipe (ENXIO): say which
        checkDataFolderFile(file);
        errno = error;
        return -1;
    }
    struct stat about {};
    if (::fstat(fd, &about) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (!S_ISREG(about.st_mode)) {
        ::close(fd);
        refuse(file, about.st_mode);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace frost
