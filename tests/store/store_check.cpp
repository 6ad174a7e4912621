/*
 * Keeps the test program's options in one global and reads single values straight from a data
 * folder's SQLite file. Both store queries share a helper that opens the file, takes one value as
 * text and closes it, so no connection outlives a call. The options are read by reference, so they
 * must be set before a test asks for them.
 */
#include "store_check.h"

#include <sqlite3.h>

#include <sstream>

namespace frost::testing {
namespace {

StoreCheckOptions g_options;

// The first column of the first row of `sql`, as text; none when there is no row.
std::optional<std::string> firstValue(const std::filesystem::path& folder, const std::string& sql) {
    const auto file = folder / "frostline.db";
    if (!std::filesystem::exists(file)) return std::nullopt;
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    // Without SQLITE_OPEN_CREATE, SQLite will not make a new database here, so looking cannot
    // bring a store into being.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // A statement that cannot be prepared yields SQLite's own message as the value, so
        // integrityOf reports the reason instead of "no store".
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
            value = std::string(sqlite3_errmsg(db));
        else if (sqlite3_step(s) == SQLITE_ROW)
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    // SQLite wants the handle closed even after a failed open.
    sqlite3_close(db);
    return value;
}

}  // namespace

const StoreCheckOptions& storeCheckOptions() { return g_options; }

void setStoreCheckOption(const std::string& arg) {
    // Each number is the prefix's length: "--kills=50" loses 8 characters and gives 50.
    if (arg.starts_with("--frostline=")) g_options.frostline = arg.substr(12);
    if (arg.starts_with("--kills=")) g_options.kills = std::stoi(arg.substr(8));
    if (arg.starts_with("--seed=")) g_options.seed = std::stoull(arg.substr(7));
}

std::string integrityOf(const std::filesystem::path& folder) {
    return firstValue(folder, "PRAGMA integrity_check").value_or("no store");
}

std::optional<int> storedInt(const std::filesystem::path& folder, const std::string& key) {
    const auto value = firstValue(folder, "SELECT value FROM preferences WHERE key = '" + key + "' AND kind = 'int'");
    if (!value) return std::nullopt;
    return std::stoi(*value);
}

std::string faultLines(const std::string& errors) {
    std::stringstream in(errors);
    std::string faults;
    // "frostline:" must open the line, while the other marks count anywhere in it. An empty result
    // means no faults.
    for (std::string line; std::getline(in, line);)
        if (line.find("[error") != std::string::npos || line.starts_with("frostline:") ||
            line.find("Sanitizer") != std::string::npos || line.find("runtime error") != std::string::npos)
            faults += line + "\n";
    return faults;
}

}  // namespace frost::testing
