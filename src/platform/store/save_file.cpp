/*
 * Updates the floats in memory and journals each change by tag; the last change to a tag replaces
 * earlier ones.
 */
#include "platform/store/save_file.h"

namespace frost {

void SaveFile::saveFloat(std::string_view tag, float value) {
    values_.insert_or_assign(std::string(tag), value);
    changes_.insert_or_assign(std::string(tag), value);
}

float SaveFile::loadFloat(std::string_view tag, float fallback) const {
    const auto it = values_.find(tag);
    return it == values_.end() ? fallback : it->second;
}

void SaveFile::deleteTag(std::string_view tag) {
    const auto it = values_.find(tag);
    if (it == values_.end()) return;
    values_.erase(it);
    // An empty entry marks a deletion, replacing any unsaved write of the tag.
    changes_.insert_or_assign(std::string(tag), std::nullopt);
}

}  // namespace frost
