#pragma once
// The frostline program run by the store's checks: its output read line by
// line as it comes, its errors kept whole, killed at a chosen moment, and,
// for checks that file permissions must hold, run as an unprivileged user.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace frost::testing {

class ChildProcess {
public:
    // Starts `argv` (argv[0] is the program's path) with stderr into `errFile`;
    // `user` switches to that user and group first (the caller is root).
    ChildProcess(const std::vector<std::string>& argv, const std::filesystem::path& errFile,
                 std::optional<uid_t> user = std::nullopt);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next line of its output; none once the output has ended, or when
    // no line comes within `wait`.
    std::optional<std::string> readLine(std::chrono::milliseconds wait = std::chrono::minutes(10));
    void kill();
    // Waits for the end: the exit code, or 128 + the signal that ended it.
    // The output it wrote before its end is still read by readLine().
    int wait();
    std::string errors() const;
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool ended_ = false;
    std::optional<int> status_;
    std::filesystem::path errFile_;
};

// The whole run: the exit code, every output line and the errors.
struct Finished {
    int status;
    std::vector<std::string> lines;
    std::string errors;
};
Finished runToEnd(const std::vector<std::string>& argv, const std::filesystem::path& errFile,
                  std::optional<uid_t> user = std::nullopt);

}  // namespace frost::testing
