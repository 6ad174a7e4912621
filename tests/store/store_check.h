#pragma once
// What the store's checks share: the options of the test program (the
// frostline program to run, how many kills, the seed) and a look into a data
// folder's store with SQLite, as another program would take it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace frost::testing {

struct StoreCheckOptions {
    std::string frostline;      // --frostline=PATH
    int kills = 30;             // --kills=N
    std::uint64_t seed = 1223;  // --seed=N: the kill points
};
const StoreCheckOptions& storeCheckOptions();
// Takes one of the options above from the command line; others are ignored.
void setStoreCheckOption(const std::string& arg);

// PRAGMA integrity_check of the folder's store: "ok" when it is whole.
std::string integrityOf(const std::filesystem::path& folder);
// An integer preference of the folder's store; none when the key (or the store) is not there.
std::optional<int> storedInt(const std::filesystem::path& folder, const std::string& key);

// The lines of a run's errors that should never be there: error lines of the
// log, the program's own failure, and sanitizer reports.
std::string faultLines(const std::string& errors);

}  // namespace frost::testing
