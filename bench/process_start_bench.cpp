// The whole program from launch to exit, as a script or a sweep over
// processes pays it: `frostline run` of a scenario that loads nothing, and of
// one that loads GamePlay and steps its first frame. Each iteration spawns
// the program and waits for it; the figures are the wall time of a launch
// and the CPU time the kernel accounts to it (user and system, from its
// rusage), which a busy machine changes less. And from launch to the first
// frame of GamePlay alone, without the exit: `frostline shell` is given the
// same lines and a `dump` after the frame on a pipe, and the time is taken
// as the dump's answer arrives.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Starts the program with `words` after its name and the given files.
pid_t start(std::vector<std::string> words, posix_spawn_file_actions_t& files) {
    std::string program = FROSTLINE_PROGRAM;
    std::vector<char*> argv{program.data()};
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
    return pid;
}

// Waits for the program to end well; the CPU seconds it took.
double finish(pid_t pid) {
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(FROSTLINE_PROGRAM) + " failed");
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the program on one scenario with its output thrown away; the CPU
// seconds it took.
double launch(const std::string& scenario) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    return finish(start({"run", scenario}, files));
}

// Starts `frostline shell` on `lines` and returns the seconds until its
// first line of output; then lets it finish, adding the CPU seconds it took
// to `cpu`.
double untilFirstAnswer(const std::string& lines, double& cpu) {
    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe");
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, input[0], 0);
    posix_spawn_file_actions_adddup2(&files, output[1], 1);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto begin = Clock::now();
    const pid_t pid = start({"shell"}, files);
    ::close(input[0]);
    ::close(output[1]);
    const bool written = ::write(input[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    char c = 0;
    while (written && ::read(output[0], &c, 1) == 1 && c != '\n') {
    }
    const double untilAnswer = secondsSince(begin);
    ::close(input[1]);  // the end of input: the shell leaves
    ::close(output[0]);
    cpu += finish(pid);
    if (c != '\n') throw std::runtime_error(std::string(FROSTLINE_PROGRAM) + " shell gave no answer");
    return untilAnswer;
}

void processStart(benchmark::State& state, const char* scenario) {
    const std::string file = std::string(FROSTLINE_BENCH_SCENARIOS) + "/" + scenario;
    double cpu = 0;
    for (auto _ : state) {
        const auto begin = Clock::now();
        cpu += launch(file);
        state.SetIterationTime(secondsSince(begin));
    }
    state.counters["cpu_ms_per_launch"] = 1e3 * cpu / static_cast<double>(state.iterations());
}

void firstFrame(benchmark::State& state) {
    double cpu = 0;
    for (auto _ : state) state.SetIterationTime(untilFirstAnswer("load GamePlay\nframes 1\ndump GamePlayHud.i\n", cpu));
    state.counters["cpu_ms_per_launch_to_exit"] = 1e3 * cpu / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(processStart, nothing, "nothing.scn")
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processStart, GamePlay, "gameplay.scn")
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(firstFrame)
    ->Name("launchToFirstFrame/GamePlay")
    ->UseManualTime()
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
