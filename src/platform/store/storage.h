#pragma once
// The preference store and the save file, with the backend that keeps them.
// The world commits at the end of every frame: one frame's writes reach the
// backend together or not at all. A commit is in the system's hands once it
// is made (a killed program loses nothing); only the commits a player would
// hate to lose wait until the disk has them (flushThisFrame), as only a
// power cut could take the others back.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/core/world.h"
#include "platform/store/preference_store.h"
#include "platform/store/save_file.h"

namespace frost {

class Log;

// A store that cannot be opened or written. A failure that retrying cannot
// mend (the store stayed locked by another program for the whole wait)
// says so; the storage then gives up for good.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const std::string& what, bool lasting = false) : std::runtime_error(what), lasting_(lasting) {}
    bool lasting() const { return lasting_; }

private:
    bool lasting_;
};

class StorageBackend {
public:
    virtual ~StorageBackend() = default;
    virtual void load(PreferenceStore& prefs, SaveFile& save) = 0;
    // Applies the journalled changes atomically, on the disk itself before it
    // returns when `flush`; throws StorageError on failure.
    virtual void commit(const PreferenceStore::Changes& prefs, const SaveFile& save, bool flush) = 0;
    virtual std::string describe() const = 0;
    // How many times the backend has made the disk flush so far.
    virtual std::uint64_t flushes() const = 0;
};

class Storage final : public WorldService {
public:
    // Without a backend the stores live in memory only (tests, fresh runs).
    explicit Storage(std::unique_ptr<StorageBackend> backend = nullptr);
    // The stores of a world, in memory when none were given.
    static Storage& of(World& world) { return world.service<Storage>(); }

    void attach(World& world) override { log_ = &world.log(); }
    // The frame's writes are committed at its end.
    void endFrame() override { commitFrame(*log_); }

    PreferenceStore& prefs() { return prefs_; }
    SaveFile& saveFile() { return save_; }

    // Commits pending changes. On failure they stay pending for the next
    // frame and the error is logged once until a commit succeeds again; a
    // lasting failure is logged and ends saving for good (see failed()).
    void commitFrame(Log& log);
    bool persistent() const { return backend_ != nullptr; }
    // This frame's commit reaches the disk before the frame ends: a level
    // completed, the inventory saved at its end, a purchase. Held until a
    // commit succeeds.
    void flushThisFrame() { flushRequested_ = true; }
    // The disk flushes of this store so far (0 in memory).
    std::uint64_t flushes() const { return backend_ ? backend_->flushes() : 0; }
    // The frames whose writes have been committed so far.
    std::uint64_t commits() const { return commits_; }
    // The store cannot be written any more: what was committed is kept, the
    // changes since are not. Loops that play on test it and stop.
    bool failed() const { return failed_; }
    // Whether this fault of a stored value (its whole message) is new in
    // this run: the game logs each once, however often it reads the value.
    bool firstReport(const std::string& message) { return reported_.insert(message).second; }

private:
    PreferenceStore prefs_;
    SaveFile save_;
    std::unique_ptr<StorageBackend> backend_;
    Log* log_ = nullptr;
    bool failing_ = false;
    bool failed_ = false;
    bool flushRequested_ = false;
    std::uint64_t commits_ = 0;
    std::set<std::string> reported_;
};

// The preference store and the save file of a world.
inline PreferenceStore& prefs(World& world) { return Storage::of(world).prefs(); }
inline SaveFile& saveFile(World& world) { return Storage::of(world).saveFile(); }

// How long a commit waits for a store that another program has locked.
inline constexpr std::chrono::milliseconds kStoreLockWait{5000};

// Whether the store outlives the program: a throwaway one is a fresh store
// in memory, with no file and no lock in the folder, as nothing of it is
// read again.
enum class StoreLife { Kept, Throwaway };

// Opens (creating when missing) the SQLite store in `folder`, which one
// program at a time may use; a throwaway one takes nothing of the folder.
// Throws StorageError with a one-line message naming the file and what to do
// (DataFolderFileError for a link, or anything but a plain file, where one
// of its files goes).
std::unique_ptr<StorageBackend> openSqliteStorage(const std::filesystem::path& folder,
                                                  std::chrono::milliseconds lockWait = kStoreLockWait,
                                                  StoreLife life = StoreLife::Kept);

// $XDG_DATA_HOME/frostline, or ~/.local/share/frostline.
std::filesystem::path defaultDataFolder();

}  // namespace frost
