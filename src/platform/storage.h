#pragma once
// The preference store and the save file, with the backend that keeps them.
// The world commits at the end of every frame: one frame's writes reach the
// backend together or not at all.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/preference_store.h"
#include "platform/save_file.h"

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

class Storage {
public:
    // Without a backend the stores live in memory only (tests, fresh runs).
    explicit Storage(std::unique_ptr<StorageBackend> backend = nullptr);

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
    bool failing_ = false;
};

// Opens (creating when missing) the SQLite store in `folder`.
std::unique_ptr<StorageBackend> openSqliteStorage(const std::filesystem::path& folder);

// $XDG_DATA_HOME/frostline, or ~/.local/share/frostline.
std::filesystem::path defaultDataFolder();

}  // namespace frost
