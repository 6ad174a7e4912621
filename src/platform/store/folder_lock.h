#pragma once
// One program at a time in a data folder: a lock on the file
// `frostline.lock` in it, held while the store is open. The file holds the
// holder's process id, so that the next program can say who has the
// folder. The system drops the lock when the process ends, however it ends,
// so a killed run never leaves the folder locked.

#include <filesystem>

namespace frost {

class FolderLock {
public:
    // Throws StorageError with a one-line message when the folder cannot be
    // used or another program holds it, DataFolderFileError when the lock's
    // place holds a link or anything but a plain file.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace frost
