#include "platform/core/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    out.clear();
    const OpenFile in(file);
    if (in.fd() < 0) return false;
    struct stat about {};
    if (::fstat(in.fd(), &about) != 0 || S_ISDIR(about.st_mode)) return false;
    // The size is a first guess only: a file may grow or shrink while it is
    // read, and some (pipes, /proc) tell none; room for one byte more lets
    // the usual whole file come in one read, and the next one's nothing
    // tells its end. Only that does: a read may give less than it was asked
    // for before the end (no more than 2 GiB at once, and less on a network
    // or user-space file system).
    std::size_t filled = 0;
    out.resize(about.st_size > 0 ? static_cast<std::size_t>(about.st_size) + 1 : 4096);
    for (;;) {
        if (filled == out.size()) out.resize(out.size() * 2);
        const ssize_t got = ::read(in.fd(), out.data() + filled, out.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    out.resize(filled);
    return true;
}

}  // namespace frost
