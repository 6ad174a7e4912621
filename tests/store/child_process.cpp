/*
 * Runs a program as a child process, with its output on a pipe and its errors in a file. The
 * constructor forks, readLine() cuts the piped bytes into lines through a buffer, and wait()
 * collects the exit status once and keeps it. That kept status tells kill() and the destructor
 * whether the child is still theirs to signal. runToEnd() reads the output before it waits, since
 * a child blocked on a full pipe could not exit.
 */
#include "child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace frost::testing {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& errFile,
                           std::optional<uid_t> user)
    : errFile_(errFile) {
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the dup2 copies
    // on its standard streams do not carry the flag and stay open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (err < 0) throw std::runtime_error(errFile.string() + ": cannot be written");
    // The pointers borrow argv's strings, and execv needs the closing null.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, STDIN_FILENO);
        // The order matters: once setuid has given up root, changing the groups would be refused.
        if (user && (::setgroups(0, nullptr) != 0 || ::setgid(*user) != 0 || ::setuid(*user) != 0)) ::_exit(126);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    ::close(err);
    // The parent's write end is closed by now, so reading meets the end of output once the child's
    // side is gone.
    out_ = pipeFds[0];
}

ChildProcess::~ChildProcess() {
    if (!status_) {
        kill();
        wait();
    }
    ::close(out_);
}

std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (ended_) {
            // An unfinished last line is handed out once: "a\nb" gives "a", then "b", then none.
            if (buffer_.empty()) return std::nullopt;
            return std::exchange(buffer_, std::string());
        }
        // Counted from a fixed deadline, so an interrupted poll or a partial line does not
        // lengthen the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return std::nullopt;
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0)
            ended_ = true;
        else
            buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

void ChildProcess::kill() {
    // Once the child is collected, its pid may belong to another process.
    if (!status_) ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
    if (!status_) {
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        // An exit code of 1 stays 1, while SIGKILL, signal 9, gives 137.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return *status_;
}

std::string ChildProcess::errors() const {
    std::ifstream in(errFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Finished runToEnd(const std::vector<std::string>& argv, const std::filesystem::path& errFile, std::optional<uid_t> user) {
    ChildProcess child(argv, errFile, user);
    Finished run;
    while (auto line = child.readLine()) run.lines.push_back(std::move(*line));
    run.status = child.wait();
    run.errors = child.errors();
    return run;
}

}  // namespace frost::testing
