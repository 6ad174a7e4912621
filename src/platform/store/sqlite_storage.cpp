// The SQLite backend of the preference store and the save file: one database
// file in the data folder, a table for each store, WAL journal, and one
// transaction per committed frame.

#include <sqlite3.h>

#include <climits>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/store/storage.h"

namespace frost {
namespace {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::string& where) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw StorageError(where + ": " + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStorage final : public StorageBackend {
public:
    explicit SqliteStorage(const std::filesystem::path& folder) : path_((folder / "frostline.db").string()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) throw StorageError(folder.string() + ": cannot create the data folder: " + ec.message());
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError(path_ + ": cannot open the store: " + message);
        }
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL");
        // FULL: a committed frame survives a power cut as well as a crash.
        exec("PRAGMA synchronous=FULL");
        exec("CREATE TABLE IF NOT EXISTS preferences ("
             " key TEXT PRIMARY KEY,"
             " kind TEXT NOT NULL CHECK (kind IN ('int', 'float', 'string')),"
             " value NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS save_file (tag TEXT PRIMARY KEY, value REAL NOT NULL)");
        upsertPref_ = std::make_unique<Statement>(
            db_,
            "INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
            " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            path_);
        deletePref_ = std::make_unique<Statement>(db_, "DELETE FROM preferences WHERE key = ?1", path_);
        upsertSave_ = std::make_unique<Statement>(
            db_, "INSERT INTO save_file (tag, value) VALUES (?1, ?2) ON CONFLICT (tag) DO UPDATE SET value = excluded.value",
            path_);
        deleteSave_ = std::make_unique<Statement>(db_, "DELETE FROM save_file WHERE tag = ?1", path_);
    }

    ~SqliteStorage() override {
        upsertPref_.reset();
        deletePref_.reset();
        upsertSave_.reset();
        deleteSave_.reset();
        sqlite3_close(db_);
    }

    std::string describe() const override { return path_; }

    void load(PreferenceStore& prefs, SaveFile& save) override {
        Statement rows(db_, "SELECT key, kind, value FROM preferences ORDER BY key", path_);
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
                prefs.restore(key, static_cast<float>(sqlite3_column_double(s, 2)));
            } else if (kind == "string" && type == SQLITE_TEXT) {
                prefs.restore(key, text(s, 2));
            } else {
                throw bad("preferences", key, "an int, float or string value matching its kind", kind);
            }
        }
        Statement tags(db_, "SELECT tag, value FROM save_file ORDER BY tag", path_);
        while (step(tags) == SQLITE_ROW) {
            sqlite3_stmt* s = tags.get();
            const int type = sqlite3_column_type(s, 1);
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) throw bad("save_file", text(s, 0), "a number", "text");
            save.restore(text(s, 0), static_cast<float>(sqlite3_column_double(s, 1)));
        }
    }

    void commit(const PreferenceStore::Changes& prefs, const SaveFile& save) override {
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
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

private:
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StorageError(path_ + ": " + text);
        }
    }
    int step(const Statement& st) {
        const int rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw StorageError(path_ + ": " + sqlite3_errmsg(db_));
        return rc;
    }
    void finishStep(const Statement& st) {
        const int rc = sqlite3_step(st.get());
        sqlite3_reset(st.get());
        sqlite3_clear_bindings(st.get());
        if (rc != SQLITE_DONE) throw StorageError(path_ + ": " + sqlite3_errmsg(db_));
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
        return StorageError(path_ + ": table " + table + ", key \"" + key + "\": expected " + expected + ", got " + got);
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statement> upsertPref_, deletePref_, upsertSave_, deleteSave_;
};

}  // namespace

std::unique_ptr<StorageBackend> openSqliteStorage(const std::filesystem::path& folder) {
    return std::make_unique<SqliteStorage>(folder);
}

}  // namespace frost
