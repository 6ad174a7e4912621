/*
 * Refuses both lookups: an object comes back null with the reason in whyNot, while a template
 * throws through failWith().
 */
#include "platform/data/settings_reader.h"

#include "platform/core/template.h"

namespace frost {

GameObject* SettingsReader::resolveObject(std::string_view, std::string& whyNot) {
    whyNot = "settings name no objects";
    return nullptr;
}

Template SettingsReader::loadTemplate(const std::string& path) {
    failWith("settings name no templates (\"" + path + "\")");
}

}  // namespace frost
