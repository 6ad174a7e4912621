#include "platform/base/file_bytes.h"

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
    // read, and some (pipes, /proc) tell none. Room for one byte more lets a
    // read that meets the end at once say so without growing the string: a
    // regular file that tells its size (not /proc's) gives a read less than
    // it was asked for only at its end, so the usual whole file takes one
    // read (another, to be told of the end, was a tenth of reading a
    // content file).
    const bool sized = S_ISREG(about.st_mode) && about.st_size > 0;
    std::size_t filled = 0;
    out.resize(about.st_size > 0 ? static_cast<std::size_t>(about.st_size) + 1 : 4096);
    for (;;) {
        if (filled == out.size()) out.resize(out.size() * 2);
        const std::size_t room = out.size() - filled;
        const ssize_t got = ::read(in.fd(), out.data() + filled, room);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (sized && static_cast<std::size_t>(got) < room) break;
    }
    out.resize(filled);
    return true;
}

}  // namespace frost
