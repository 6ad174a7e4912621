#pragma once
// The preference store: typed int, float and string values under string
// keys. Reads and writes go to memory; every change is also journalled so
// that the storage can commit one frame's changes to disk as one transaction.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace frost {

using PrefValue = std::variant<int, float, std::string>;

class PreferenceStore {
public:
    // A key holding another type reads as the default, as a missing key does.
    int getInt(std::string_view key, int fallback = 0) const { return get<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0) const { return get<float>(key, fallback); }
    std::string getString(std::string_view key, std::string fallback = {}) const {
        return get<std::string>(key, std::move(fallback));
    }
    void setInt(std::string_view key, int value) { set(key, value); }
    void setFloat(std::string_view key, float value) { set(key, value); }
    void setString(std::string_view key, std::string value) { set(key, std::move(value)); }

    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void deleteKey(std::string_view key);
    void deleteAll();

    std::optional<PrefValue> value(std::string_view key) const;
    const std::map<std::string, PrefValue, std::less<>>& values() const { return values_; }

    // Journal of changes since the last commit: a key mapped to nothing was deleted.
    struct Changes {
        bool clearedAll = false;
        std::map<std::string, std::optional<PrefValue>, std::less<>> keys;
        bool empty() const { return !clearedAll && keys.empty(); }
    };
    const Changes& pendingChanges() const { return changes_; }
    void clearPendingChanges() { changes_ = {}; }
    // Loads a stored value without journalling it.
    void restore(std::string key, PrefValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

private:
    template <class T>
    T get(std::string_view key, T fallback) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return fallback;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : fallback;
    }
    void set(std::string_view key, PrefValue value);

    std::map<std::string, PrefValue, std::less<>> values_;
    Changes changes_;
};

}  // namespace frost
