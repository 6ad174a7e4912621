#include "platform/base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace frost {
namespace {

class OpenFile {
public:
    explicit OpenFile(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace

bool readFileBytes(const std::filesystem::path& file, std::string& out) {
    bool tooLarge = false;
    return readFileBytes(file, out, std::numeric_limits<std::size_t>::max() - 1, tooLarge);
}

bool readFileBytes(const std::filesystem::path& file, std::string& out, std::size_t maxBytes, bool& tooLarge) {
    out.clear();
    tooLarge = false;
    const OpenFile in(file);
    if (in.fd() < 0) return false;
    struct stat about {};
    if (::fstat(in.fd(), &about) != 0 || S_ISDIR(about.st_mode)) return false;
    if (about.st_size > 0 && static_cast<std::uintmax_t>(about.st_size) > maxBytes) {
        tooLarge = true;
        return false;
    }
    // The size is a first guess only: a file may grow or shrink while it is
    // read, and some (pipes, /proc) tell none; room for one byte more lets
    // the usual whole file come in one read, and the next one's nothing
    // tells its end. Only that does: a read may give less than it was asked
    // for before the end (no more than 2 GiB at once, and less on a network
    // or user-space file system).
    std::size_t filled = 0;
    out.resize(about.st_size > 0 ? static_cast<std::size_t>(about.st_size) + 1 : 4096);
    for (;;) {
        // One byte past the most tells a file that grew (or told no size) past it.
        if (filled == out.size()) out.resize(std::min(out.size() * 2, maxBytes + 1));
        const std::size_t room = out.size() - filled;
        const ssize_t got = ::read(in.fd(), out.data() + filled, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled > maxBytes) {
            tooLarge = true;
            return false;
        }
    }
    out.resize(filled);
    return true;
}

}  // namespace frost
