#pragma once
// The tagged save file: 32-bit floats under string tags, journalled like the
// preference store and committed with it.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace frost {

class SaveFile {
public:
    bool exists(std::string_view tag) const { return values_.find(tag) != values_.end(); }
    void saveFloat(std::string_view tag, float value);
    float loadFloat(std::string_view tag, float fallback = 0) const;
    // Deleting a tag that is not there is harmless.
    void deleteTag(std::string_view tag);

    const std::map<std::string, float, std::less<>>& values() const { return values_; }
    const std::map<std::string, std::optional<float>, std::less<>>& pendingChanges() const { return changes_; }
    void clearPendingChanges() { changes_.clear(); }
    void restore(std::string tag, float value) { values_.insert_or_assign(std::move(tag), value); }

private:
    std::map<std::string, float, std::less<>> values_;
    std::map<std::string, std::optional<float>, std::less<>> changes_;
};

}  // namespace frost
