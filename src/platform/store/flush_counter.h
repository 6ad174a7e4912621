#pragma once
// The flushes a store asks of the disk, counted where SQLite asks for them:
// a file system of SQLite's that passes every call on to the system's own
// and counts the syncs. A flush is what makes a player wait on a phone's
// flash, so it is the figure of a store's cost that no machine changes.
//
// Each store has its own, registered under a name of its own for as long as
// it lives: two worlds never share a count.

#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace frost {

class FlushCounter {
public:
    FlushCounter();
    ~FlushCounter();
    FlushCounter(const FlushCounter&) = delete;
    FlushCounter& operator=(const FlushCounter&) = delete;

    // The name to open a database with (sqlite3_open_v2's last argument).
    const char* vfsName() const { return name_.c_str(); }
    std::uint64_t flushes() const { return flushes_; }

private:
    friend struct FlushCounterAccess;
    sqlite3_vfs vfs_{};  // its pAppData is this counter
    sqlite3_vfs* system_ = nullptr;
    std::string name_;
    std::uint64_t flushes_ = 0;
};

}  // namespace frost
