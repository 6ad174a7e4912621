// The preference store and save file, in memory and in SQLite.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/store/storage.h"
#include "test_support.h"

namespace frost::testing {
namespace {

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
    p.deleteAll();
    EXPECT_TRUE(p.values().empty());
}

TEST(SaveFileTest, DeletingAMissingTagIsHarmless) {
    SaveFile s;
    s.deleteTag("nothing");
    s.saveFloat("PlayerCurrentHalth", 60);
    EXPECT_TRUE(s.exists("PlayerCurrentHalth"));
    EXPECT_EQ(s.loadFloat("PlayerCurrentHalth"), 60);
}

int rowsIn(const std::filesystem::path& db, const char* table) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(h, (std::string("SELECT count(*) FROM ") + table).c_str(), -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(h);
    return n;
}

TEST(SqliteStorageTest, AFrameCommitsAsOneAndSurvivesAReopen) {
    TempFolder data;
    {
        World world(withStorage(openSqliteStorage(data.path())));
        prefs(world).setInt("ItemId0", 4);
        prefs(world).setInt("ItemAmount0", 30);
        saveFile(world).saveFloat("PlayerCurrentHalth", 72.5f);
        EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 0) << "nothing is written mid-frame";
        world.step();
        EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 2);
        prefs(world).setFloat("CamSensitivityVertical", 3.25f);
        prefs(world).setString("name", "Jo");
        prefs(world).deleteKey("ItemAmount0");
        world.step();
    }
    World world(withStorage(openSqliteStorage(data.path())));
    EXPECT_EQ(prefs(world).getInt("ItemId0"), 4);
    EXPECT_FALSE(prefs(world).hasKey("ItemAmount0"));
    EXPECT_EQ(prefs(world).getFloat("CamSensitivityVertical"), 3.25f);
    EXPECT_EQ(prefs(world).getString("name"), "Jo");
    EXPECT_EQ(saveFile(world).loadFloat("PlayerCurrentHalth"), 72.5f);
    prefs(world).deleteAll();
    world.step();
    EXPECT_EQ(rowsIn(data.path() / "frostline.db", "preferences"), 0);
}

TEST(SqliteStorageTest, ABadStoredRowIsAClearError) {
    TempFolder data;
    { World world(withStorage(openSqliteStorage(data.path()))); }
    sqlite3* h = nullptr;
    sqlite3_open((data.path() / "frostline.db").c_str(), &h);
    sqlite3_exec(h, "INSERT INTO preferences VALUES ('Coins', 'int', 'many')", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    try {
        World world(withStorage(openSqliteStorage(data.path())));
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("key \"Coins\""), std::string::npos) << e.what();
    }
}

TEST(SqliteStorageTest, AnUnusableFolderIsAClearError) {
    TempFolder data;
    data.write("file", "x");
    EXPECT_THROW(openSqliteStorage(data.path() / "file" / "sub"), std::exception);
}

}  // namespace
}  // namespace frost::testing
