/*
 * Registers an SQLite file system that hands its work to the default one and counts sync requests
 * on the way. SQLite opens a file through vfsOpen, which wraps the system's file and picks a
 * method table; later calls on that file go through the table, are unwrapped and forwarded. File
 * calls find the counter through a pointer kept in the wrapper, file system calls through
 * pAppData. Both lead back into the FlushCounter object, so it must outlive every connection
 * opened under its name.
 */
#include "platform/store/flush_counter.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

#include "platform/store/sqlite_setup.h"

namespace frost {

// Reaches the counter's parts from SQLite's callbacks.
struct FlushCounterAccess {
    static FlushCounter& of(sqlite3_vfs* vfs) { return *static_cast<FlushCounter*>(vfs->pAppData); }
    static sqlite3_vfs* system(sqlite3_vfs* vfs) { return of(vfs).system_; }
    static void count(FlushCounter& counter) { ++counter.flushes_; }
};

namespace {

using Access = FlushCounterAccess;

// Our file, with the system's file right behind it in the same block.
struct File {
    // Must stay first: SQLite knows the file only as a sqlite3_file*, and the casts back to File*
    // rely on both having the same address.
    sqlite3_file base;
    // Points into the same block, so it is not freed on its own; SQLite owns the whole block.
    sqlite3_file* real;
    FlushCounter* counter;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
// The system's own table, which expects the system's file as its argument, not the wrapper; hence
// real(f) in each call below.
const sqlite3_io_methods& methodsOf(sqlite3_file* f) { return *real(f)->pMethods; }

// Closes only the system's file; the wrapper has nothing of its own to release.
int fileClose(sqlite3_file* f) { return methodsOf(f).xClose(real(f)); }
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return methodsOf(f).xRead(real(f), out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    return methodsOf(f).xWrite(real(f), data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) { return methodsOf(f).xTruncate(real(f), size); }
int fileSync(sqlite3_file* f, int flags) {
    // Counted before the call is forwarded, so a sync that fails is counted as well.
    Access::count(*reinterpret_cast<File*>(f)->counter);
    return methodsOf(f).xSync(real(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) { return methodsOf(f).xFileSize(real(f), size); }
int fileLock(sqlite3_file* f, int level) { return methodsOf(f).xLock(real(f), level); }
int fileUnlock(sqlite3_file* f, int level) { return methodsOf(f).xUnlock(real(f), level); }
int fileCheckReservedLock(sqlite3_file* f, int* out) { return methodsOf(f).xCheckReservedLock(real(f), out); }
int fileControl(sqlite3_file* f, int op, void* arg) { return methodsOf(f).xFileControl(real(f), op, arg); }
int fileSectorSize(sqlite3_file* f) { return methodsOf(f).xSectorSize(real(f)); }
int fileDeviceCharacteristics(sqlite3_file* f) { return methodsOf(f).xDeviceCharacteristics(real(f)); }
// The shared memory of the write-ahead log (version 2 of the methods) and
// memory mapping (version 3), offered only when the system's file has them.
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return methodsOf(f).xShmMap(real(f), region, size, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) { return methodsOf(f).xShmLock(real(f), offset, n, flags); }
void fileShmBarrier(sqlite3_file* f) { methodsOf(f).xShmBarrier(real(f)); }
int fileShmUnmap(sqlite3_file* f, int deleteFlag) { return methodsOf(f).xShmUnmap(real(f), deleteFlag); }
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return methodsOf(f).xFetch(real(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) { return methodsOf(f).xUnfetch(real(f), offset, p); }

// Every table carries all the functions; the version number tells SQLite how far it may read. A
// version 1 table therefore keeps it from calling the shared memory functions, which would reach
// for pointers the system's table does not have.
constexpr sqlite3_io_methods methodsOfVersion(int version) {
    return {version,        fileClose,    fileRead,      fileWrite,      fileTruncate,
            fileSync,       fileSize,     fileLock,      fileUnlock,     fileCheckReservedLock,
            fileControl,    fileSectorSize,              fileDeviceCharacteristics,
            fileShmMap,     fileShmLock,  fileShmBarrier, fileShmUnmap,  fileFetch,
            fileUnfetch};
}
// Ordered so that version v sits at index v - 1, which vfsOpen relies on.
constexpr sqlite3_io_methods kFileMethods[] = {methodsOfVersion(1), methodsOfVersion(2), methodsOfVersion(3)};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    // The system's file starts right after the wrapper: with 8-byte pointers File takes 24 bytes,
    // so it begins at byte 24. The room for it comes from szOsFile, set in the constructor.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->counter = &Access::of(vfs);
    sqlite3_vfs* system = Access::system(vfs);
    // The system gets itself as the first argument, since its functions may read their own
    // pAppData from it.
    const int rc = system->xOpen(system, name, file->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening failed.
    const sqlite3_io_methods* methods = file->real->pMethods;
    // Offers no more than the system's file does: version 2 picks index 1, and anything above 3 is
    // held to index 2. Null methods stay null, so SQLite does not call fileClose on a file that
    // has no table to forward to.
    file->base.pMethods = methods ? &kFileMethods[std::clamp(methods->iVersion, 1, 3) - 1] : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Access::system(vfs)->xDelete(Access::system(vfs), name, syncDir);
}
int vfsAccess(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Access::system(vfs)->xAccess(Access::system(vfs), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Access::system(vfs)->xFullPathname(Access::system(vfs), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs* vfs, const char* name) { return Access::system(vfs)->xDlOpen(Access::system(vfs), name); }
void vfsDlError(sqlite3_vfs* vfs, int size, char* out) { Access::system(vfs)->xDlError(Access::system(vfs), size, out); }
// A function that returns a pointer to a function; the outer (void) belongs to the returned
// pointer's type.
void (*vfsDlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Access::system(vfs)->xDlSym(Access::system(vfs), handle, symbol);
}
void vfsDlClose(sqlite3_vfs* vfs, void* handle) { Access::system(vfs)->xDlClose(Access::system(vfs), handle); }
int vfsRandomness(sqlite3_vfs* vfs, int size, char* out) {
    return Access::system(vfs)->xRandomness(Access::system(vfs), size, out);
}
int vfsSleep(sqlite3_vfs* vfs, int microseconds) { return Access::system(vfs)->xSleep(Access::system(vfs), microseconds); }
int vfsCurrentTime(sqlite3_vfs* vfs, double* out) { return Access::system(vfs)->xCurrentTime(Access::system(vfs), out); }
int vfsGetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Access::system(vfs)->xGetLastError(Access::system(vfs), size, out);
}
// SQLite calls this only when the file system's version is at least 2, and the constructor claims
// that only if the system has it.
int vfsCurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Access::system(vfs)->xCurrentTimeInt64(Access::system(vfs), out);
}

sqlite3_vfs* systemFileSystem() {
    // Has to come first: sqlite3_vfs_find initialises SQLite, and after that sqlite3_config
    // refuses to change settings. The null name asks for the default file system.
    setUpSqlite();
    return sqlite3_vfs_find(nullptr);
}

}  // namespace

FlushCounter::FlushCounter() : system_(systemFileSystem()) {
    if (system_ == nullptr) throw std::runtime_error("SQLite has no file system to store into");
    char name[48];
    // The object's address makes the name unique among live counters, and 48 characters hold the
    // 18 of the prefix plus a 64-bit address.
    std::snprintf(name, sizeof name, "frostline-flushes-%p", static_cast<void*>(this));
    name_ = name;
    // Through xCurrentTimeInt64 (version 2); the system calls of version 3 are the system's own business.
    vfs_.iVersion = std::min(system_->iVersion, 2);
    // SQLite allocates this many bytes per open file: the wrapper plus what the system asks for.
    // If the system wanted 120, a 24-byte File would make it 144.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + system_->szOsFile;
    vfs_.mxPathname = system_->mxPathname;
    // SQLite keeps this pointer rather than a copy, so name_ must not change while the file system
    // is registered.
    vfs_.zName = name_.c_str();
    vfs_.pAppData = this;
    vfs_.xOpen = vfsOpen;
    vfs_.xDelete = vfsDelete;
    vfs_.xAccess = vfsAccess;
    vfs_.xFullPathname = vfsFullPathname;
    vfs_.xDlOpen = vfsDlOpen;
    vfs_.xDlError = vfsDlError;
    vfs_.xDlSym = vfsDlSym;
    vfs_.xDlClose = vfsDlClose;
    vfs_.xRandomness = vfsRandomness;
    vfs_.xSleep = vfsSleep;
    vfs_.xCurrentTime = vfsCurrentTime;
    vfs_.xGetLastError = vfsGetLastError;
    vfs_.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 0 keeps the system's file system the default; only databases opened with this name are
    // counted.
    if (sqlite3_vfs_register(&vfs_, 0) != SQLITE_OK) throw std::bad_alloc();
}

// SQLite's list points at vfs_ inside this object, so the entry has to go before the memory does.
FlushCounter::~FlushCounter() { sqlite3_vfs_unregister(&vfs_); }

}  // namespace frost
