/*
 * Fills both stores from the backend at construction, then passes their journals to it commit by
 * commit. The journals are cleared only after the backend returns, so a failed frame's changes
 * merge with the next frame's and go out together.
 */
#include "platform/store/storage.h"

#include <cstdlib>

#include "platform/base/log.h"

namespace frost {

Storage::Storage(std::unique_ptr<StorageBackend> backend) : backend_(std::move(backend)) {
    // Loading uses restore, which skips the journals, so a freshly loaded store has nothing
    // pending.
    if (backend_) backend_->load(prefs_, save_);
}

void Storage::commitFrame(Log& log) {
    if (failed_) return;
    if (prefs_.pendingChanges().empty() && save_.pendingChanges().empty()) {
        flushRequested_ = false;  // the frame wrote nothing that could be lost
        return;
    }
    if (backend_) {
        try {
            backend_->commit(prefs_.pendingChanges(), save_, flushRequested_);
            if (failing_) log.info("saving to " + backend_->describe() + " works again");
            failing_ = false;
        } catch (const std::exception& e) {
            // An exception of another type, such as bad_alloc, counts as passing and is retried.
            const auto* storageError = dynamic_cast<const StorageError*>(&e);
            if (storageError && storageError->lasting()) {
                log.error(std::string("could not save progress: ") + e.what() +
                          "; saving has stopped: progress from here on is not stored");
                failed_ = true;
            } else if (!failing_) {
                log.error(std::string("could not save progress: ") + e.what() + "; retrying each frame");
            }
            failing_ = true;
            return;
        }
    }
    // Reached without a backend too, so the journals of a memory-only store are emptied and its
    // commits counted.
    prefs_.clearPendingChanges();
    save_.clearPendingChanges();
    flushRequested_ = false;
    ++commits_;
}

std::filesystem::path defaultDataFolder() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "frostline";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "frostline";
    return std::filesystem::current_path() / "frostline-data";
}

}  // namespace frost
