/*
 * Keeps the values in memory and the journal of changes in step, so that a commit can replay the
 * journal alone.
 */
#include "platform/store/preference_store.h"

namespace frost {

void PreferenceStore::set(std::string_view key, PrefValue value) {
    // Copies first; the journal's line may then move the value away.
    values_.insert_or_assign(std::string(key), value);
    changes_.keys.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    changes_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void PreferenceStore::deleteAll() {
    values_.clear();
    // Earlier entries are moot once everything is cleared; later ones apply after the clearing.
    changes_.keys.clear();
    changes_.clearedAll = true;
}

std::optional<PrefValue> PreferenceStore::value(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

}  // namespace frost
