#pragma once
// SQLite's process-wide settings, made once, before anything else asks
// SQLite for anything (the flush counter's file system is the first).

namespace frost {

void setUpSqlite();

}  // namespace frost
