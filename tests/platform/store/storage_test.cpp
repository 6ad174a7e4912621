// The preference store and save file, in memory and in SQLite.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "platform/store/storage.h"
#include "test_support.h"
#include "support/case_name.h"

namespace frost::testing {
namespace {

// The store is used on its own here, with no World and no backend. "a" holds an int when it is
// read as a float, so the default 9 comes back instead of a converted 5.
TEST(PreferenceStoreTest, TypedValuesWithDefaults) {
    PreferenceStore p;
    EXPECT_EQ(p.getInt("a", -1), -1);
    p.setInt("a", 5);
    p.setFloat("f", 2.5f);
    p.setString("s", "text");
    EXPECT_EQ(p.getInt("a"), 5);
    EXPECT_EQ(p.getFloat("a", 9), 9) << "a key of another type reads as the default";
    EXPECT_EQ(p.getFloat("f"), 2.5f);
    EXPECT_EQ(p.getString("s"), "text");
    p.deleteKey("a");
    EXPECT_FALSE(p.hasKey("a"));
    // "f" and "s" are still stored at this point, so the empty result below comes from deleteAll
    // and not from the single deletion before it.
    p.deleteAll();
    EXPECT_TRUE(p.values().empty());
}

TEST(SaveFileTest, DeletingAMissingTagIsHarmless) {
    SaveFile s;
    // The store is still empty, so this names a tag that was never saved. The save and load after
    // it show that the call left the store usable.
    s.deleteTag("nothing");
    s.saveFloat("PlayerCurrentHalth", 60);
    EXPECT_TRUE(s.exists("PlayerCurrentHalth"));
    EXPECT_EQ(s.loadFloat("PlayerCurrentHalth"), 60);
}

// Counts rows through a second, read-only connection, which sees only what has been committed and
// not what a World still holds in memory. Returns -1 when the count cannot be read, for example
// because the table does not exist, so a failure is not mistaken for an empty table. The table
// name is joined into the text because SQL parameters cannot stand for table names.
int rowsIn(const std::filesystem::path& db, const char* table) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    // After a failed prepare the statement is still null, and finalizing null does nothing, so the
    // failing path needs no branch of its own.
    sqlite3_finalize(s);
    sqlite3_close(h);
    return n;
}

TEST(SqliteStorageTest, AFrameCommitsAsOneAndSurvivesAReopen) {
    // Declared before the Worlds so that it is destroyed last: the folder is removed once the
    // store in it has been closed. The inner block ends the first World before the second opens
    // the same folder, since a folder serves one open store at a time.
    TempFolder data;
    {
        World world(withStorage(openSqliteStorage(data.path())));
        prefs(world).setInt("ItemId0", 4);
        prefs(world).setInt("ItemAmount0", 30);
        saveFile(world).saveFloat("PlayerCurrentHalth", 72.5f);
        // The expected 0, rather than -1, also shows that opening the store has already created
        // the table.
        EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 0) << "nothing is written mid-frame";
        world.step();
        // The two rows are ItemId0 and ItemAmount0. The health was written to the save file, which
        // has a table of its own, so it is not counted here.
        EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 2);
        prefs(world).setFloat("CamSensitivityVertical", 3.25f);
        prefs(world).setString("name", "Jo");
        // This row was committed by the frame before, so the second commit has to remove a stored
        // row and not merely leave out a new one.
        prefs(world).deleteKey("ItemAmount0");
        world.step();
    }
    World world(withStorage(openSqliteStorage(data.path())));
    EXPECT_EQ(prefs(world).getInt("ItemId0"), 4);
    EXPECT_FALSE(prefs(world).hasKey("ItemAmount0"));
    // 3.25, like 72.5 below, is exact in binary, so comparing for equality is sound after the trip
    // through the database.
    EXPECT_EQ(prefs(world).getFloat("CamSensitivityVertical"), 3.25f);
    EXPECT_EQ(prefs(world).getString("name"), "Jo");
    EXPECT_EQ(saveFile(world).loadFloat("PlayerCurrentHalth"), 72.5f);
    prefs(world).deleteAll();
    world.step();
    EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 0);
}

// A commit is in the system's hands at once, but waits for the disk only
// when the frame asked for it; a request with nothing written is dropped,
// not carried to a later frame.
TEST(SqliteStorageTest, OnlyTheFramesThatAskWaitForTheDisk) {
    // One step of the World. The rows run in order on the same store, so each one also shows
    // whether a request left over from an earlier row leaks into it.
    struct Frame {
        const char* what;
        bool write;
        bool flush;
        std::uint64_t flushes;  // the disk flushes that frame made
    };
    const Frame frames[] = {
        {"a write", true, false, 0},
        {"a write asked to flush", true, true, 1},
        {"another write", true, false, 0},
        {"a flush with nothing written", false, true, 0},
        {"a write after that request", true, false, 0},
        {"two writes asked to flush", true, true, 1},
    };
    TempFolder data;
    World world(withStorage(openSqliteStorage(data.path())));
    int n = 0;
    for (const Frame& f : frames) {
        // flushes() counts over the life of the store, so the frame's own share is the difference
        // before and after the step.
        const std::uint64_t before = Storage::of(world).flushes();
        // The value grows with each write, so a frame marked as writing changes the stored number
        // and cannot pass for one that repeats it.
        if (f.write) prefs(world).setInt("Coins", ++n);
        // A second key in the same frame: the table still expects one flush, because the wait
        // belongs to the frame's commit and not to each value.
        if (f.write && f.flush) prefs(world).setInt("CurrentLevel", n);
        if (f.flush) Storage::of(world).flushThisFrame();
        world.step();
        EXPECT_EQ(Storage::of(world).flushes() - before, f.flushes) << f.what;
    }
    World inMemory;
    // The request comes before the write this time, and this World is given no SQLite backend. Its
    // count must stay 0 even though the frame both asks and writes.
    Storage::of(inMemory).flushThisFrame();
    prefs(inMemory).setInt("Coins", 1);
    inMemory.step();
    EXPECT_EQ(Storage::of(inMemory).flushes(), 0u);

    // A throwaway store never waits for the disk and leaves nothing in its
    // folder, not even a lock: nothing of it is read after the program.
    TempFolder scratch;
    // The lock wait is passed only because the store's life is the argument after it.
    World throwaway(withStorage(openSqliteStorage(scratch.path(), kStoreLockWait, StoreLife::Throwaway)));
    prefs(throwaway).setInt("CurrentLevel", 4);
    Storage::of(throwaway).flushThisFrame();
    throwaway.step();
    EXPECT_EQ(Storage::of(throwaway).flushes(), 0u);
    // Checked while the throwaway World is still open, so the folder is empty during use and not
    // just after closing.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
    // An ordinary store opens the same folder while the throwaway one is alive, which works
    // because that one holds no lock there. The missing key shows that nothing passed between
    // them.
    World kept(withStorage(openSqliteStorage(scratch.path())));
    EXPECT_FALSE(prefs(kept).hasKey("CurrentLevel"));
}

// Runs `sql` on the store file of `folder`, as another program would.
void runSql(const std::filesystem::path& folder, const char* sql) {
    // sqlite3_open creates the file when there is none, which the cases that plant a table of
    // another shape rely on. A failed ASSERT leaves only this helper: the calling test is marked
    // as failed but runs on.
    sqlite3* h = nullptr;
    sqlite3_open((folder / "frostline.db").c_str(), &h);
    ASSERT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

// A store the game wrote, with a few hundred rows over several pages.
void writeStore(const std::filesystem::path& folder) {
    // 200 values of 40 characters make 8000 bytes before keys and overhead, enough to reach past
    // the offsets 4096 and 6000 that the damage cases use. The World ends on return, which closes
    // the store before the file is tampered with.
    World world(withStorage(openSqliteStorage(folder)));
    for (int n = 0; n < 200; ++n) prefs(world).setString("key" + std::to_string(n), std::string(40, 'x'));
    world.step();
}

// Overwrites `count` bytes of the store file from `at` (or cuts the file there).
void damage(const std::filesystem::path& folder, std::uintmax_t at, std::size_t count) {
    const auto file = folder / "frostline.db";
    // A count of 0 selects the cut: the file then ends at `at`, and no bytes are overwritten.
    if (count == 0) {
        std::filesystem::resize_file(file, at);
        return;
    }
    // Opening for both reading and writing keeps the existing content; opening for writing alone
    // would empty the file first.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(static_cast<std::streamoff>(at));
    f << std::string(count, '\x5a');
}

// One way to spoil a store. `make` is a plain function pointer, so the lambdas given for it cannot
// capture anything and get all they need from the folder.
struct UnusableStore {
    const char* what;
    void (*make)(const std::filesystem::path& folder);
    const char* message;  // a part of the expected error
};

class UnusableStoreTest : public ::testing::TestWithParam<UnusableStore> {};

// Refused with one line naming the file and what to do, and (under the
// sanitizer) with every handle released.
TEST_P(UnusableStoreTest, IsRefusedWithOneLineAndNothingLeaks) {
    const UnusableStore& c = GetParam();
    TempFolder data;
    c.make(data.path());
    // Only a StorageError is caught. An exception of another type escapes the body, and the test
    // fails for that reason.
    try {
        World world(withStorage(openSqliteStorage(data.path())));
        FAIL() << c.what << ": opened";
    } catch (const StorageError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find((data.path() / "frostline.db").string()), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        EXPECT_NE(message.find("--data-dir"), std::string::npos) << "says what to do: " << message;
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableStoreTest,
    ::testing::Values(
        UnusableStore{"not a store", [](const auto& d) { std::ofstream(d / "frostline.db") << "saved games, kind of\n"; },
                      "not a store this game can use (file is not a database)"},
        UnusableStore{"truncated",
                      [](const auto& d) {
                          // The cut at 6000 bytes keeps the first page of 4096 and 1904 bytes of
                          // the second, so the file still starts like a database but ends inside a
                          // page.
                          writeStore(d);
                          damage(d, 6000, 0);
                      },
                      "move the file away to start afresh"},
        UnusableStore{"damaged",
                      [](const auto& d) {
                          writeStore(d);
                          damage(d, 4096, 200);  // the second page's header
                      },
                      "the store is damaged"},
        UnusableStore{"preferences of another shape",
                      [](const auto& d) { runSql(d, "CREATE TABLE preferences (key TEXT, value TEXT)"); },
                      "not a store this game can use (table preferences has no column named kind)"},
        UnusableStore{"save file of another shape", [](const auto& d) { runSql(d, "CREATE TABLE save_file (tag TEXT)"); },
                      "not a store this game can use"},
        UnusableStore{"a saved health that is text",
                      [](const auto& d) {
                          // The store is written first so that its save_file table exists. SQLite
                          // accepts text in the value column, so the insert succeeds and the fault
                          // only shows when the game opens the store.
                          writeStore(d);
                          runSql(d, "INSERT INTO save_file VALUES ('PlayerCurrentHalth', 'plenty')");
                      },
                      "table save_file, key \"PlayerCurrentHalth\": expected a number, got text; delete that row"}),
    testing_support::CaseNamedByWhat());

TEST(SqliteStorageTest, ABadStoredRowIsAClearError) {
    TempFolder data;
    { World world(withStorage(openSqliteStorage(data.path()))); }
    sqlite3* h = nullptr;
    sqlite3_open((data.path() / "frostline.db").c_str(), &h);
    // The row calls itself an int but holds text. The table comes from the World opened and closed
    // above, and a failed insert would show up below as "no error".
    sqlite3_exec(h, "INSERT INTO preferences VALUES ('Coins', 'int', 'many')", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    try {
        World world(withStorage(openSqliteStorage(data.path())));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("key \"Coins\""), std::string::npos) << e.what();
    }
}

TEST(SqliteStorageTest, OneProgramAtATimeUsesAFolder) {
    TempFolder data;
    {
        // Kept in a variable so that the folder stays taken during the second attempt.
        auto first = openSqliteStorage(data.path());
        try {
            openSqliteStorage(data.path());
            FAIL() << "opened twice";
        } catch (const StorageError& e) {
            // Both stores belong to this process, so the process named as the holder is the test
            // itself: the lock also works between two stores of one program.
            EXPECT_NE(std::string(e.what()).find(data.path().string() + ": the data folder is in use by another frostline "
                                                 "(process " + std::to_string(::getpid()) + "); wait until it ends"),
                      std::string::npos)
                << e.what();
        }
    }
    // The returned store is a temporary that closes at the end of the statement.
    EXPECT_NO_THROW(openSqliteStorage(data.path())) << "closing the store frees the folder";
}

// Another program takes the store's write lock while the game plays: the
// commit waits, then saving stops for good with one error, and the store
// keeps what was committed before.
TEST(SqliteStorageTest, AStoreLockedForTheWholeWaitStopsSavingAndKeepsWhatWasCommitted) {
    TempFolder data;
    {
        // The commit below has to wait until it gives up, so the wait is cut to 50 milliseconds.
        World world(withStorage(openSqliteStorage(data.path(), std::chrono::milliseconds(50))));
        prefs(world).setInt("CurrentLevel", 3);
        world.step();
        sqlite3* other = nullptr;
        sqlite3_open((data.path() / "frostline.db").c_str(), &other);
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at its
        // first write and the game's commit would go through.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        prefs(world).setInt("CurrentLevel", 4);
        world.step();
        EXPECT_TRUE(Storage::of(world).failed());
        EXPECT_TRUE(world.log().contains("another program kept the store locked (database is locked)"));
        EXPECT_TRUE(world.log().contains("saving has stopped: progress from here on is not stored"));
        // A write after the failure: it must neither be committed nor add a second error to the
        // log.
        prefs(world).setInt("CurrentLevel", 5);
        world.step();
        EXPECT_EQ(world.log().count(LogLevel::Error), 1u) << "no retries, no more errors";
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    World world(withStorage(openSqliteStorage(data.path())));
    // Level 3 was committed before the lock was taken; 4 and 5 existed only in memory.
    EXPECT_EQ(prefs(world).getInt("CurrentLevel"), 3);
}

TEST(SqliteStorageTest, ANumberBeyondAFloatReadsAsAnInfinity) {
    TempFolder data;
    writeStore(data.path());
    // SQLite keeps 1e300 as an eight-byte number, while a float ends near 3.4e38. Unlike text in
    // the same column, this value does not stop the store from opening.
    runSql(data.path(), "INSERT INTO save_file VALUES ('PlayerCurrentHalth', 1e300)");
    World world(withStorage(openSqliteStorage(data.path())));
    EXPECT_TRUE(std::isinf(saveFile(world).loadFloat("PlayerCurrentHalth")));
}

TEST(SqliteStorageTest, AnUnusableFolderIsAClearError) {
    TempFolder data;
    data.write("file", "x");
    // "file" is a regular file, so no folder can be created beneath it. This fails for a user with
    // full rights too, which a test built on permissions would not.
    EXPECT_THROW(openSqliteStorage(data.path() / "file" / "sub"), std::exception);
}

}  // namespace
}  // namespace frost::testing
