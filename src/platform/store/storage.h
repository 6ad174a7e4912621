#pragma once
// The preference store and the save file, with the backend that keeps them.
// The world commits at the end of every frame: one frame's writes reach the
// backend together or not at all.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/store/preference_store.h"
#include "platform/store/save_file.h"

namespace frost {

class Log;

class StorageBackend {
public:
    virtual ~StorageBackend() = default;
    virtual void load(PreferenceStore& prefs, SaveFile& save) = 0;
    // Applies the journalled changes atomically; throws StorageError on failure.
    virtual void commit(const PreferenceStore::Changes& prefs, const SaveFile& save) = 0;
    virtual std::string describe() const = 0;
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
    // frame and the error is logged once until a commit succeeds again.
    void commitFrame(Log& log);
    bool persistent() const { return backend_ != nullptr; }

private:
    PreferenceStore prefs_;
    SaveFile save_;
    std::unique_ptr<StorageBackend> backend_;
    Log* log_ = nullptr;
    bool failing_ = false;
};

// The preference store and the save file of a world.
inline PreferenceStore& prefs(World& world) { return Storage::of(world).prefs(); }
inline SaveFile& saveFile(World& world) { return Storage::of(world).saveFile(); }

// Opens (creating when missing) the SQLite store in `folder`.
std::unique_ptr<StorageBackend> openSqliteStorage(const std::filesystem::path& folder);

// $XDG_DATA_HOME/frostline, or ~/.local/share/frostline.
std::filesystem::path defaultDataFolder();

}  // namespace frost
