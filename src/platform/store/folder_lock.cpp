/*
 * Holds an exclusive flock on a file in the data folder for the object's lifetime, so a second
 * process using the same folder fails at once with a StorageError. The holder's process id is
 * written into the file purely to make that message useful.
 */
#include "platform/store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/base/data_folder_file.h"
#include "platform/store/storage.h"

namespace frost {
namespace {

// The process id written by the holder; empty when it cannot be read.
std::string holderOf(int fd) {
    char text[24] = {};
    // One byte is held back, and a failed read gives -1, which skips the loop. Reading stops at
    // the newline: "123\n" yields "123".
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string digits;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
    return digits;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "frostline.lock";
    fd_ = openDataFolderFile(file, O_RDWR);
    if (fd_ < 0)
        throw StorageError(folder.string() + ": the data folder cannot be used (" + std::strerror(errno) +
                           "); give it read and write permission, or name another with --data-dir");
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // errno is saved first because reading the holder and closing may overwrite it. The close
        // is explicit since a throwing constructor never runs the destructor.
        const int error = errno;
        const std::string holder = holderOf(fd_);
        ::close(fd_);
        if (error == EWOULDBLOCK)
            throw StorageError(folder.string() + ": the data folder is in use by another frostline" +
                               (holder.empty() ? "" : " (process " + holder + ")") +
                               "; wait until it ends, or name another with --data-dir");
        throw StorageError(folder.string() + ": the data folder cannot be locked (" + std::strerror(error) +
                           "); name another with --data-dir");
    }
    // Only a message depends on the id, so a failed write is let pass.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Truncating only after the lock is won keeps a losing process from wiping the holder's id.
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

// Closing releases the lock. The file and its old id stay behind, harmlessly, because the lock
// decides and not the file's presence.
FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace frost
