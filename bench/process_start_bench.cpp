// The whole program from launch to exit, as a script or a sweep over
// processes pays it: `frostline run` of a scenario that loads nothing, and of
// one that loads GamePlay and steps its first frame. Each iteration spawns
// the program and waits for it; the figures are the wall time of a launch
// and the CPU time the kernel accounts to it (user and system, from its
// rusage), which a busy machine changes less.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs the program on one scenario with its output thrown away; the CPU
// seconds it took.
double launch(const std::string& scenario) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string program = FROSTLINE_PROGRAM, command = "run", file = scenario;
    char* argv[] = {program.data(), command.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed != 0) throw std::runtime_error("cannot start " + program);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " run " + scenario + " failed");
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void processStart(benchmark::State& state, const char* scenario) {
    const std::string file = std::string(FROSTLINE_BENCH_SCENARIOS) + "/" + scenario;
    double cpu = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        cpu += launch(file);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["cpu_ms_per_launch"] = 1e3 * cpu / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(processStart, nothing, "nothing.scn")->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processStart, GamePlay, "gameplay.scn")->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
