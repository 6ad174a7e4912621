// The SQLite backend of the preference store and the save file: one database
// file in the data folder, a table for each store, WAL journal, and one
// transaction per committed frame. Commits are synchronous=NORMAL: the log
// reaches the system at each commit, so a killed program loses nothing, and
// the disk at the checkpoints; a commit asked to flush runs FULL and waits
// for the disk. A throwaway store is a database in memory: nothing reads it
// after the process, so it has no file, no lock and nothing to wait for.

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <new>
#include <optional>
#include <string>

#include "platform/base/data_folder_file.h"
#include "platform/store/flush_counter.h"
#include "platform/store/folder_lock.h"
#include "platform/store/storage.h"

namespace frost {
namespace {

// What a failed call of SQLite means to the player, with what to do; only a
// lock held past the whole wait is lasting.
StorageError storeError(sqlite3* db, const std::string& file) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const std::string what = std::string(" (") + sqlite3_errmsg(db) + ")";
    switch (code) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StorageError(file + ": another program kept the store locked" + what +
                                    "; close that program, or name another data folder with --data-dir",
                                true);
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return StorageError(file + ": the store cannot be written" + what +
                                "; give the data folder and its files write permission, or name another with --data-dir");
        case SQLITE_FULL:
            return StorageError(file + ": the disk is full" + what + "; free some space");
        case SQLITE_IOERR:
            return StorageError(file + ": the store cannot be read or written" + what + "; check the disk");
        default:
            // Not a database, a damaged one, or tables of another shape.
            return StorageError(file + ": not a store this game can use" + what +
                                "; move the file away to start afresh (its progress is lost), or name another data "
                                "folder with --data-dir");
    }
}

constexpr const char* kEveryCommit = "PRAGMA synchronous=NORMAL";

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::string& file) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) throw storeError(db, file);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

// A stored REAL as the save file's float: one beyond a float's range is
// kept as an infinity, which the game's readers refuse with a message.
float toFloat(double value) {
    if (value > std::numeric_limits<float>::max()) return std::numeric_limits<float>::infinity();
    if (value < -std::numeric_limits<float>::max()) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

std::filesystem::path usableFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ec && !std::filesystem::is_directory(folder, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec)
        throw StorageError(folder.string() + ": cannot make the data folder (" + ec.message() +
                           "); name a folder that can be made with --data-dir");
    return folder;
}

class SqliteStorage final : public StorageBackend {
public:
    SqliteStorage(const std::filesystem::path& folder, std::chrono::milliseconds lockWait, StoreLife life)
        : lock_(life == StoreLife::Kept ? std::make_optional<FolderLock>(usableFolder(folder)) : std::nullopt),
          path_(life == StoreLife::Kept ? (folder / "frostline.db").string() : std::string("the throwaway store")),
          flushes_(life == StoreLife::Kept) {
        // SQLite opens its files itself, refusing a link in their places
        // (NOFOLLOW for the database, always for its journals); what is
        // there is looked at first, so that the player is told which file.
        if (flushes_)
            for (const char* suffix : {"", "-wal", "-shm", "-journal"}) checkDataFolderFile(path_ + suffix);
        sqlite3* db = nullptr;
        const int opened =
            sqlite3_open_v2(flushes_ ? path_.c_str() : ":memory:", &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, flushCounter_.vfsName());
        db_.reset(db);  // released on every way out, even when the open failed
        if (db == nullptr) throw StorageError(path_ + ": cannot open the store (out of memory)");
        if (opened != SQLITE_OK) throw storeError(db, path_);
        sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));
        if (flushes_) {
            checkIntact();  // a file kept from before may be damaged; a database in memory is new
            // Before the journal mode: making a fresh store waits for the disk no
            // more than any other commit (tables that a power cut took are made again).
            exec(kEveryCommit);
            exec("PRAGMA journal_mode=WAL");
        }
        exec("CREATE TABLE IF NOT EXISTS preferences ("
             " key TEXT PRIMARY KEY,"
             " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
             " value NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS save_file (tag TEXT PRIMARY KEY, value REAL NOT NULL)");
        upsertPref_ = std::make_unique<Statement>(
            db,
            "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            path_);
        deletePref_ = std::make_unique<Statement>(db, "DELETE FROM preferences WHERE key = ?1", path_);
        upsertSave_ = std::make_unique<Statement>(
            db, "INSERT INTO save_file (tag, value) VALUES (?1, ?2) ON CONFLICT (tag) DO UPDATE SET value = excluded.value",
            path_);
        deleteSave_ = std::make_unique<Statement>(db, "DELETE FROM save_file WHERE tag = ?1", path_);
    }

    std::string describe() const override { return path_; }
    std::uint64_t flushes() const override { return flushCounter_.flushes(); }

    void load(PreferenceStore& prefs, SaveFile& save) override {
        try {
            readRows(prefs, save);
        } catch (const std::bad_alloc&) {
            throw StorageError(path_ +
                               ": out of memory while reading the store (a stored value larger than the memory there "
                               "is?); move the file away to start afresh (its progress is lost), or name another data "
                               "folder with --data-dir");
        }
    }

    void readRows(PreferenceStore& prefs, SaveFile& save) {
        Statement rows(db(), "SELECT key, kind, value FROM preferences ORDER BY key", path_);
        while (step(rows) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            const std::string key = text(s, 0);
            const std::string kind = text(s, 1);
            const int type = sqlite3_column_type(s, 2);
            if (kind == "int" && type == SQLITE_INTEGER) {
                const sqlite3_int64 v = sqlite3_column_int64(s, 2);
                if (v < INT_MIN || v > INT_MAX) throw bad("preferences", key, "a 32-bit integer", std::to_string(v));
                prefs.restore(key, static_cast<int>(v));
            } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
                prefs.restore(key, toFloat(sqlite3_column_double(s, 2)));
            } else if (kind == "string" && type == SQLITE_TEXT) {
                prefs.restore(key, text(s, 2));
            } else {
                throw bad("preferences", key, "a value of its kind (int, float or string)",
                          "a row of kind " + kind + " holding " + typeName(type));
            }
        }
        Statement tags(db(), "SELECT tag, value FROM save_file ORDER BY tag", path_);
        while (step(tags) == SQLITE_ROW) {
            sqlite3_stmt* s = tags.get();
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) throw bad("save_file", text(s, 0), "a number", typeName(type));
            save.restore(text(s, 0), toFloat(sqlite3_column_double(s, 1)));
        }
    }

    void commit(const PreferenceStore::Changes& prefs, const SaveFile& save, bool flush) override {
        flush = flush && flushes_;
        // FULL syncs the log at this commit, and with it every commit before.
        if (flush) exec("PRAGMA synchronous=FULL");
        try {
            write(prefs, save);
        } catch (...) {
            if (flush) sqlite3_exec(db(), kEveryCommit, nullptr, nullptr, nullptr);
            throw;
        }
        if (flush) exec(kEveryCommit);
    }

private:
    void write(const PreferenceStore::Changes& prefs, const SaveFile& save) {
        exec("BEGIN IMMEDIATE");
        try {
            if (prefs.clearedAll) exec("DELETE FROM preferences");
            for (const auto& [key, value] : prefs.keys) {
                if (!value) {
                    run(*deletePref_, key);
                    continue;
                }
                sqlite3_stmt* s = upsertPref_->get();
                bindText(s, 1, key);
                if (const int* i = std::get_if<int>(&*value)) {
                    bindText(s, 2, "int");
                    sqlite3_bind_int(s, 3, *i);
                } else if (const float* f = std::get_if<float>(&*value)) {
                    bindText(s, 2, "float");
                    sqlite3_bind_double(s, 3, *f);
                } else {
                    bindText(s, 2, "string");
                    bindText(s, 3, std::get<std::string>(*value));
                }
                finishStep(*upsertPref_);
            }
            for (const auto& [tag, value] : save.pendingChanges()) {
                if (!value) {
                    run(*deleteSave_, tag);
                    continue;
                }
                sqlite3_stmt* s = upsertSave_->get();
                bindText(s, 1, tag);
                sqlite3_bind_double(s, 2, *value);
                finishStep(*upsertSave_);
            }
            exec("COMMIT");
        } catch (...) {
            sqlite3_exec(db(), "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    sqlite3* db() const { return db_.get(); }
    void exec(const char* sql) {
        if (sqlite3_exec(db(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw storeError(db(), path_);
    }
    // A damaged file is refused whole rather than read in part.
    void checkIntact() {
        Statement check(db(), "PRAGMA quick_check(1)", path_);
        if (step(check) != SQLITE_ROW) return;
        std::string finding = text(check.get(), 0);
        if (finding == "ok") return;
        std::replace(finding.begin(), finding.end(), '\n', ' ');  // the message is one line
        throw StorageError(path_ + ": the store is damaged (" + finding +
                           "); move the file away to start afresh (its progress is lost), or name another data folder "
                           "with --data-dir");
    }
    int step(const Statement& st) {
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw storeError(db(), path_);
        return rc;
    }
    void finishStep(const Statement& st) {
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_DONE) {
            const StorageError error = storeError(db(), path_);
            sqlite3_reset(st.get());
            sqlite3_clear_bindings(st.get());
            throw error;
        }
        sqlite3_reset(st.get());
        sqlite3_clear_bindings(st.get());
    }
    void run(const Statement& st, const std::string& key) {
        bindText(st.get(), 1, key);
        finishStep(st);
    }
    static void bindText(sqlite3_stmt* s, int index, const std::string& value) {
        sqlite3_bind_text(s, index, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    static std::string text(sqlite3_stmt* s, int column) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
    }
    StorageError bad(const char* table, const std::string& key, const char* expected, const std::string& got) const {
        return StorageError(path_ + ": table " + table + ", key \"" + key + "\": expected " + expected + ", got " + got +
                            "; delete that row, move the file away to start afresh, or name another data folder with "
                            "--data-dir");
    }
    static const char* typeName(int type) {
        switch (type) {
            case SQLITE_INTEGER: return "a whole number";
            case SQLITE_FLOAT: return "a number";
            case SQLITE_TEXT: return "text";
            case SQLITE_BLOB: return "bytes";
            default: return "nothing";
        }
    }

    // Destroyed in reverse: the statements, then the database, then its
    // file system, then the lock.
    std::optional<FolderLock> lock_;
    FlushCounter flushCounter_;
    std::string path_;
    bool flushes_;  // a kept store flushes what a player would hate to lose
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    std::unique_ptr<Statement> upsertPref_, deletePref_, upsertSave_, deleteSave_;
};

}  // namespace

std::unique_ptr<StorageBackend> openSqliteStorage(const std::filesystem::path& folder, std::chrono::milliseconds lockWait,
                                                  StoreLife life) {
    return std::make_unique<SqliteStorage>(folder, lockWait, life);
}

}  // namespace frost
