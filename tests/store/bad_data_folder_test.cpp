// Data folders that the game cannot use, tried as a player would with
// `frostline play --data-dir`: each run ends at once with exit 1 and one line
// that names the path and says what to do, with no sanitizer report (so no
// handle leaks on the way out). Stores holding values the game never
// writes: the story plays to its end, each value logged once. And a store
// that another program locks while the story plays: the run waits a bounded
// time, says so and stops with its summary, and the store keeps every level
// it reported.

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <iterator>
#include <thread>

#include "child_process.h"
#include "platform/base/address_sanitizer.h"
#include "test_support.h"
#include "store_check.h"
#include "support/case_name.h"

namespace frost::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::vector<std::string> play(const fs::path& data) {
    return {storeCheckOptions().frostline, "play", "--data-dir", data.string()};
}

// A store as the game writes it, a few pages long.
void writeStore(const fs::path& data) {
    const fs::path scenario = data.parent_path() / "fill.scn";
    std::ofstream out(scenario);
    for (int n = 0; n < 200; ++n) out << "set pref key" << n << " \"" << std::string(40, 'x') << "\"\n";
    out.close();
    const Finished run = runToEnd({storeCheckOptions().frostline, "run", scenario.string(), "--data-dir", data.string()},
                                  data.parent_path() / "fill.err");
    EXPECT_EQ(run.status, 0) << run.errors;
}

void runSql(const fs::path& data, const char* sql) {
    fs::create_directories(data);
    sqlite3* db = nullptr;
    sqlite3_open((data / "frostline.db").c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What a link in the data folder points at, outside it: a file of the
// player's own, and a name where nothing is.
constexpr const char* kTheirNotes = "the player's own notes, in no folder of the game's\n";
fs::path theirFile(const fs::path& data) { return data.parent_path() / "notes.txt"; }
fs::path nowhere(const fs::path& data) { return data.parent_path() / "nothing-here"; }

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// `name` in the data folder, a symbolic link to a file of the player's
// elsewhere (`dangling`: to a name where nothing is).
fs::path linkedFile(const fs::path& data, const char* name, bool dangling) {
    fs::create_directories(data);
    if (dangling) {
        fs::create_symlink(nowhere(data), data / name);
    } else {
        std::ofstream(theirFile(data)) << kTheirNotes;
        fs::create_symlink(theirFile(data), data / name);
    }
    return data;
}

void overwrite(const fs::path& file, std::streamoff at, std::size_t count) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f << std::string(count, '\x5a');
}

struct BadFolder {
    const char* what;
    // Makes the case in `data` (a path under a scratch folder); returns the --data-dir to give.
    fs::path (*make)(const fs::path& data);
    // File permissions must hold: run as an unprivileged user when the tests run as root.
    bool permissions;
    const char* message;  // a part of the expected line
};

class BadDataFolderTest : public ::testing::TestWithParam<BadFolder> {};

TEST_P(BadDataFolderTest, EndsAtOnceWithOneLineNamingThePathAndWhatToDo) {
    const BadFolder& c = GetParam();
    TempFolder scratch;
    const fs::path data = c.make(scratch.path() / "data");
    std::optional<uid_t> user;
    if (c.permissions && ::geteuid() == 0) user = kNobody;
    const Finished run = runToEnd(play(data), scratch.path() / "errors.txt", user);
    // Let the scratch folder go whatever the case did to its permissions.
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path(), fs::directory_options::skip_permission_denied))
        ::chmod(entry.path().c_str(), 0755);
    ::chmod(data.c_str(), 0755);

    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_TRUE(run.lines.empty()) << "nothing is played: " << run.lines.front();
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line:\n" << run.errors;
    EXPECT_NE(run.errors.find(data.string()), std::string::npos) << "names the path: " << run.errors;
    EXPECT_NE(run.errors.find("--data-dir"), std::string::npos) << "says what to do: " << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    // Nothing outside the data folder is written or made through it.
    const fs::path made = scratch.path() / "data";
    if (fs::exists(theirFile(made))) {
        EXPECT_EQ(contentsOf(theirFile(made)), kTheirNotes) << "written through a link";
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere(made)))) << "a dangling link made its target";
}

// Permissions hold for root only through another user: as root the
// unreadable and read-only cases run the program as `nobody`.
INSTANTIATE_TEST_SUITE_P(
    Folders, BadDataFolderTest,
    ::testing::Values(
        BadFolder{"not a store",
                  [](const fs::path& d) {
                      fs::create_directories(d);
                      std::ofstream(d / "frostline.db") << "saved games, kind of\n";
                      return d;
                  },
                  false, "not a store this game can use (file is not a database)"},
        BadFolder{"a truncated store",
                  [](const fs::path& d) {
                      writeStore(d);
                      fs::resize_file(d / "frostline.db", 6000);
                      return d;
                  },
                  false, "move the file away to start afresh"},
        BadFolder{"a damaged store",
                  [](const fs::path& d) {
                      writeStore(d);
                      overwrite(d / "frostline.db", 4096, 200);
                      return d;
                  },
                  false, "the store is damaged"},
        BadFolder{"preferences of another shape",
                  [](const fs::path& d) {
                      runSql(d, "CREATE TABLE preferences (key TEXT, value TEXT)");
                      return d;
                  },
                  false, "not a store this game can use (table preferences has no column named kind)"},
        BadFolder{"a read-only folder holding a store",
                  [](const fs::path& d) {
                      writeStore(d);
                      for (const auto& entry : fs::directory_iterator(d)) ::chmod(entry.path().c_str(), 0444);
                      ::chmod(d.c_str(), 0555);
                      return d;
                  },
                  true, "cannot be used (Permission denied); give it read and write permission"},
        BadFolder{"an unreadable folder",
                  [](const fs::path& d) {
                      writeStore(d);
                      ::chmod(d.c_str(), 0);
                      return d;
                  },
                  true, "cannot be used (Permission denied)"},
        BadFolder{"a folder that is a file",
                  [](const fs::path& d) {
                      std::ofstream(d) << "not a folder\n";
                      return d;
                  },
                  false, "cannot make the data folder (Not a directory)"},
        BadFolder{"a path too long",
                  [](const fs::path& d) {
                      fs::path p = d;
                      for (int i = 0; i < 40; ++i) p /= std::string(120, 'f');
                      return p;
                  },
                  false, "cannot make the data folder (File name too long)"},
        BadFolder{"a folder inside a file",
                  [](const fs::path& d) {
                      std::ofstream(d) << "not a folder\n";
                      return d / "saves";
                  },
                  false, "cannot make the data folder (Not a directory)"},
        // Every file the game writes in its folder is its own plain file: a
        // link there (made by mistake, or by another user to have the game
        // write where they cannot) is refused, never written through.
        BadFolder{"a lock that links to a file elsewhere",
                  [](const fs::path& d) { return linkedFile(d, "frostline.lock", false); }, false,
                  "frostline.lock: a symbolic link, not a file of the game's"},
        BadFolder{"a lock that links to nothing", [](const fs::path& d) { return linkedFile(d, "frostline.lock", true); },
                  false, "frostline.lock: a symbolic link, not a file of the game's"},
        BadFolder{"a store that links to a file elsewhere",
                  [](const fs::path& d) { return linkedFile(d, "frostline.db", false); }, false,
                  "frostline.db: a symbolic link, not a file of the game's"},
        BadFolder{"a store that links to nothing", [](const fs::path& d) { return linkedFile(d, "frostline.db", true); },
                  false, "frostline.db: a symbolic link, not a file of the game's"},
        BadFolder{"a store's log that links to a file elsewhere",
                  [](const fs::path& d) {
                      writeStore(d);
                      return linkedFile(d, "frostline.db-wal", false);
                  },
                  false, "frostline.db-wal: a symbolic link, not a file of the game's"},
        BadFolder{"a store's log that links to nothing",
                  [](const fs::path& d) { return linkedFile(d, "frostline.db-wal", true); }, false,
                  "frostline.db-wal: a symbolic link, not a file of the game's"},
        BadFolder{"a store's shared memory that links to a file elsewhere",
                  [](const fs::path& d) { return linkedFile(d, "frostline.db-shm", false); }, false,
                  "frostline.db-shm: a symbolic link, not a file of the game's"},
        BadFolder{"a store's shared memory that links to nothing",
                  [](const fs::path& d) { return linkedFile(d, "frostline.db-shm", true); }, false,
                  "frostline.db-shm: a symbolic link, not a file of the game's"},
        BadFolder{"an analytics log that links to a file elsewhere",
                  [](const fs::path& d) { return linkedFile(d, "analytics.jsonl", false); }, false,
                  "analytics.jsonl: a symbolic link, not a file of the game's"},
        BadFolder{"an analytics log that links to nothing",
                  [](const fs::path& d) { return linkedFile(d, "analytics.jsonl", true); }, false,
                  "analytics.jsonl: a symbolic link, not a file of the game's"},
        BadFolder{"a folder where the lock goes",
                  [](const fs::path& d) {
                      fs::create_directories(d / "frostline.lock");
                      return d;
                  },
                  false, "frostline.lock: a folder, not a file of the game's"},
        // A pipe that nobody reads would hold the game at its first event.
        BadFolder{"a named pipe where the analytics log goes",
                  [](const fs::path& d) {
                      fs::create_directories(d);
                      ::mkfifo((d / "analytics.jsonl").c_str(), 0644);
                      return d;
                  },
                  false, "analytics.jsonl: a named pipe, not a file of the game's"}),
    testing_support::CaseNamedByWhat());

// A store holding values the game never writes, as a damaged or hand-edited
// store may: the story plays to its end, and each value is logged once with
// its key and what it holds. Before, a saved health of 0 killed the player
// at each arrival and the level was retried for ever, so the run is stopped
// once it is far longer than a story.
struct StoredValue {
    const char* what;
    const char* scenario;  // the lines that make the store
    const char* warning;   // logged once
};

class StoredValueTest : public ::testing::TestWithParam<StoredValue> {};

TEST_P(StoredValueTest, TheStoryPlaysToItsEndWithOneWarning) {
    const StoredValue& c = GetParam();
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path scenario = scratch.path() / "store.scn";
    std::ofstream(scenario) << c.scenario;
    ASSERT_EQ(runToEnd({storeCheckOptions().frostline, "run", scenario.string(), "--data-dir", data.string()},
                       scratch.path() / "store.err")
                  .status,
              0);
    std::vector<std::string> command = play(data);
    command.push_back("--verbose");
    ChildProcess child(command, scratch.path() / "errors.txt");
    // The story is some thirty lines; a run past this many retries without end.
    constexpr std::size_t kEndless = 2000;
    std::vector<std::string> lines;
    while (lines.size() < kEndless)
        if (auto line = child.readLine(std::chrono::minutes(2)))
            lines.push_back(*line);
        else
            break;
    child.kill();  // one still going by now is not going to end
    const int status = child.wait();
    ASSERT_LT(lines.size(), kEndless) << c.what << ": the story went on without end: " << lines.back();
    const std::string errors = child.errors();
    EXPECT_EQ(status, 0) << faultLines(errors);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("story complete"); }));
    std::size_t warnings = 0;
    for (std::size_t at = 0; (at = errors.find(c.warning, at)) != std::string::npos; at += 1) ++warnings;
    EXPECT_EQ(warnings, 1u) << c.warning;
    EXPECT_EQ(faultLines(errors), "");
}

INSTANTIATE_TEST_SUITE_P(
    Values, StoredValueTest,
    ::testing::Values(
        StoredValue{"a saved health of 0 at level 3",
                    "set pref CurrentLevel 2\nset pref MaximumLevelCompleted 2\nset save PlayerCurrentHalth 0\n",
                    "] save file tag PlayerCurrentHalth holds 0, not a health above 0 and up to 1000000000; the player "
                    "keeps the health they start with"},
        StoredValue{"a saved health below 0 at level 3",
                    "set pref CurrentLevel 2\nset pref MaximumLevelCompleted 2\nset save PlayerCurrentHalth -40\n",
                    "] save file tag PlayerCurrentHalth holds -40, not a health above 0"}),
    testing_support::CaseNamedByWhat());

// A stored value larger than the memory the program may take (a store
// written by another program, or damaged so): the store is named, as any
// other that cannot be used, instead of the C++ library's "std::bad_alloc".
TEST(StoreBeyondMemoryTest, TheStoreIsNamedWithWhatToDo) {
    if constexpr (kAddressSanitizer) GTEST_SKIP() << "the sanitizer's heap does not run within a limit of memory";
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    writeStore(data);
    runSql(data, "INSERT INTO preferences VALUES ('Ballast', 'string', printf('%.*c', 300000000, 'x'))");
    // Room for the program and SQLite's copy of the value, not for the game's.
    const Finished run = runToEnd({"/bin/sh", "-c", "ulimit -v 500000 && exec \"$0\" play --data-dir \"$1\"",
                                   storeCheckOptions().frostline, data.string()},
                                  scratch.path() / "errors.txt");
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_TRUE(run.lines.empty()) << "nothing is played: " << run.lines.front();
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line:\n" << run.errors;
    EXPECT_NE(run.errors.find((data / "frostline.db").string() + ": "), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("out of memory"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("--data-dir"), std::string::npos) << run.errors;
}

// The first program keeps the folder; the second one says at once who has it.
TEST(FolderInUseTest, ASecondProgramSaysAtOnceWhoHasTheFolder) {
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    std::vector<std::string> slow = play(data);
    slow.push_back("--realtime");
    ChildProcess first(slow, scratch.path() / "first.txt");
    // It has the folder once its lock file names it.
    const std::string holder = std::to_string(first.pid());
    for (int tries = 0; tries < 6000; ++tries) {
        std::ifstream lock(data / "frostline.lock");
        std::string pid;
        if (lock >> pid && pid == holder) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    const Finished second = runToEnd(play(data), scratch.path() / "second.txt");
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.errors, "frostline: " + data.string() + ": the data folder is in use by another frostline (process " +
                                 holder + "); wait until it ends, or name another with --data-dir\n");

    first.kill();
    first.wait();
    const Finished after = runToEnd(play(data), scratch.path() / "after.txt");
    EXPECT_EQ(after.status, 0) << "the lock went with its holder: " << after.errors;
}

TEST(StoreLockedWhilePlayingTest, TheRunWaitsThenStopsWithItsSummaryAndLosesNothingReported) {
    TempFolder scratch;
    const fs::path data = scratch.path() / "data";
    // In real time the story is minutes long, so the lock below is surely
    // taken while it plays, however busy the machine (as fast as possible,
    // a loaded machine could let it end first).
    std::vector<std::string> command = play(data);
    command.push_back("--realtime");
    ChildProcess child(command, scratch.path() / "errors.txt");
    std::vector<std::string> lines;
    const auto first = child.readLine();
    ASSERT_TRUE(first) << child.errors();
    lines.push_back(*first);

    // Another program takes the store's write lock and keeps it.
    sqlite3* other = nullptr;
    sqlite3_open((data / "frostline.db").c_str(), &other);
    sqlite3_busy_timeout(other, 60000);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(other);
    while (auto line = child.readLine()) lines.push_back(*line);
    const int status = child.wait();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    const std::string errors = child.errors();
    EXPECT_EQ(status, 1) << errors;
    EXPECT_NE(errors.find("could not save progress: " + (data / "frostline.db").string() +
                          ": another program kept the store locked (database is locked)"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("saving has stopped"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("Sanitizer"), std::string::npos) << errors;
    // The story's summary, before the services' lines that close the output.
    const auto summary = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) { return l.rfind("story ", 0) == 0; });
    ASSERT_NE(summary, lines.rend());
    EXPECT_EQ(summary->rfind("story stopped: ", 0), 0u) << *summary;
    int completed = 0;
    for (const std::string& line : lines) completed += line.rfind("level", 0) == 0 && line.find(" completed ") != std::string::npos;
    EXPECT_EQ(integrityOf(data), "ok");
    EXPECT_GE(storedInt(data, "MaximumLevelCompleted").value_or(0), completed) << "every level reported is stored";
}

}  // namespace
}  // namespace frost::testing
