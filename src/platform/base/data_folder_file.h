#pragma once
// The files the program writes in its data folder (the lock, the store and
// its journal files, the analytics log, the shell's history) are the
// game's own plain files. A symbolic link there is never followed: the
// game would write, as whoever runs it, wherever the link points (as root:
// any file), and a dangling one would make its target. A link, a folder, a
// pipe or a device where one of them goes is refused with its name.

#include <filesystem>
#include <stdexcept>

namespace frost {

// A data folder's file that is not a plain file; the message is one line
// that names it and says what to do.
class DataFolderFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens `file` with `flags` (O_RDWR, O_WRONLY | O_APPEND, ...), made when
// missing (mode 0644), without following a link at its last step and
// closed across exec. Returns the descriptor, the caller's to close, or -1
// with errno set when the system refuses (no permission, no folder).
// Throws DataFolderFileError when something other than a plain file is there.
int openDataFolderFile(const std::filesystem::path& file, int flags);

// The same refusal for a file that a library opens itself (SQLite's): only
// a plain file, or nothing, may be at `file`.
void checkDataFolderFile(const std::filesystem::path& file);

}  // namespace frost
