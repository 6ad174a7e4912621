// A sweep stopped by a signal, as a terminal or a batch scheduler stops
// one: the runs that finished are reported (their JSON lines came as each
// finished), marked partial, the exit code tells the signal, and no run is
// left behind holding the sweep's output. Killed outright, it takes its
// runs with it.

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "store/child_process.h"
#include "support/case_name.h"
#include "support/test_folder.h"

namespace frost::testing {
namespace {

using namespace std::chrono_literals;

// Far more runs than are played before the signal: the sweep is always
// stopped part way.
std::vector<std::string> sweep(bool json) {
    std::vector<std::string> argv = {FROSTLINE_PROGRAM, "sweep", "--seeds", "1..100000", "--jobs", "2"};
    if (json) argv.push_back("--json");
    return argv;
}

// The runs still alive after their sweep ended. This test takes in what its
// children leave behind (as init would), so each is a child of its own now;
// those that have ended are let go.
std::vector<pid_t> orphans() {
    std::vector<pid_t> alive;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text) || text.rfind(')') == std::string::npos) continue;
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent != ::getpid()) continue;
        const pid_t pid = std::stoi(entry.path().filename().string());
        if (state == 'Z')
            ::waitpid(pid, nullptr, 0);
        else
            alive.push_back(pid);
    }
    return alive;
}

// So that one case's fault is not the next one's.
void killAll(const std::vector<pid_t>& pids) {
    for (const pid_t pid : pids) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
}

struct Stop {
    const char* what;
    int signal;
    bool json;
    int exitCode;
    const char* name;
};

class SweepSignalTest : public ::testing::TestWithParam<Stop> {
protected:
    static void SetUpTestSuite() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
};

TEST_P(SweepSignalTest, ReportsTheFinishedRunsAsPartialAndLeavesNoRunBehind) {
    const Stop& c = GetParam();
    const testing_support::TestFolder folder("sweep-signal");
    ChildProcess child(sweep(c.json), folder.path() / "errors.txt");
    std::vector<std::string> lines;
    if (c.json) {
        // What the sweep plays comes first, so that a sweep stopped at any
        // point says it; then a run's line as the run finishes, long before
        // the sweep's end.
        const auto description = child.readLine(5min);
        ASSERT_TRUE(description) << child.errors();
        ASSERT_EQ(description->rfind("{\"sweep\":", 0), 0u) << *description;
        const auto first = child.readLine(5min);
        ASSERT_TRUE(first) << child.errors();
        lines.push_back(*first);
        ASSERT_EQ(lines[0].rfind("{\"completed\":", 0), 0u) << lines[0];
    } else {
        std::this_thread::sleep_for(1s);
    }
    ::kill(child.pid(), c.signal);
    EXPECT_EQ(child.wait(), c.exitCode) << child.errors();
    // Its runs ended before it did: none is left holding its output.
    const std::vector<pid_t> left = orphans();
    EXPECT_TRUE(left.empty()) << left.size() << " runs outlived their sweep";
    killAll(left);
    while (auto line = child.readLine(2min)) lines.push_back(*line);
    const std::string errors = child.errors();
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    EXPECT_NE(errors.find(std::string("sweep stopped by ") + c.name), std::string::npos) << errors;
    ASSERT_FALSE(lines.empty()) << errors;

    if (!c.json) {
        EXPECT_EQ(lines[0].rfind("sweep: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(std::string("(partial: stopped by ") + c.name), std::string::npos) << lines[0];
        return;
    }
    const nlohmann::json summary = nlohmann::json::parse(lines.back())["summary"];
    ASSERT_TRUE(summary.is_object()) << lines.back();
    EXPECT_EQ(summary["partial"], true);
    EXPECT_EQ(summary["stopped_by"], c.name);
    EXPECT_EQ(summary["runs"], lines.size() - 1) << "a line for each run reported, and only those";
    EXPECT_EQ(summary["runs"].get<int>() + summary["not_finished"].get<int>(), 100000);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(nlohmann::json::parse(lines[i]).contains("seed")) << lines[i];
}

INSTANTIATE_TEST_SUITE_P(Signals, SweepSignalTest,
                         ::testing::Values(Stop{"Ctrl-C", SIGINT, false, 130, "SIGINT"},
                                           Stop{"Ctrl-C with JSON lines", SIGINT, true, 130, "SIGINT"},
                                           Stop{"SIGTERM with JSON lines", SIGTERM, true, 143, "SIGTERM"},
                                           Stop{"SIGTERM", SIGTERM, false, 143, "SIGTERM"},
                                           Stop{"a hang-up with JSON lines", SIGHUP, true, 129, "SIGHUP"}),
                         testing_support::CaseNamedByWhat());

// SIGKILL leaves the sweep no say: its runs die with it, even runs that
// would play on for minutes.
TEST(SweepKilledTest, ItsRunsDieWithIt) {
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const testing_support::TestFolder folder("sweep-killed");
    const std::string endless = folder.write("endless.scn", "load MainMenu\nwait 100000000\n");
    ChildProcess child({FROSTLINE_PROGRAM, "sweep", "--seeds", "1..4", "--jobs", "2", "--scenario", endless},
                       folder.path() / "errors.txt");
    std::this_thread::sleep_for(1s);  // its runs have begun
    child.kill();
    EXPECT_EQ(child.wait(), 128 + SIGKILL);
    std::vector<pid_t> left = orphans();
    for (int tries = 0; tries < 500 && !left.empty(); ++tries) {
        std::this_thread::sleep_for(10ms);  // the system ends each as its parent ends
        left = orphans();
    }
    EXPECT_TRUE(left.empty()) << left.size() << " runs outlived their sweep";
    killAll(left);
    while (child.readLine(1min)) {
    }
}

}  // namespace
}  // namespace frost::testing
