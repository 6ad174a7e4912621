#include "platform/store/sqlite_setup.h"

#include <sqlite3.h>

namespace frost {

void setUpSqlite() {
    // Threads that make stores at once wait here until the first has set it up.
    [[maybe_unused]] static const bool done = [] {
        // A store holds two small tables and a handful of statements, and every
        // launch opens one, so what SQLite takes up front is paid at every start:
        // no page cache made ahead for a database (pages come as they are used),
        // a small pool of small allocations per connection instead of 120 KB
        // threaded through as the connection opens, and no count of the memory
        // in use, which nobody reads and which takes a lock at each allocation.
        // Each only changes how memory is taken; a refusal leaves SQLite's own.
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 128, 32);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
}

}  // namespace frost
