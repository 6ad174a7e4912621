/*
 * Turns the parsed settings JSON into a GameSettings and builds the JSON Schema that describes the
 * same file. readGameSettings first refuses unknown keys, then reads each section that is present,
 * leaving absent ones empty; a SettingsReader carries the file and the current key for its error
 * messages. Some rules are written twice, once as code for reading and once as schema constraints,
 * so a change to one has to be made in the other.
 */
#include "game/game_settings.h"

#include "platform/base/json.h"
#include "platform/base/suggest.h"
#include "platform/data/content_error.h"
#include "platform/data/settings_reader.h"

namespace {

// Serves both the unknown-key check and the spelling suggestions. "$schema" is accepted but not
// read. A new setting needs an entry here as well as in the schema's properties.
const std::vector<std::string> kKeys{"$schema", "storeIdentifier", "display", "links", "services", "tags"};

// A store identifier is a package name: dot-separated parts of letters,
// digits and underscores, each beginning with a letter.
bool isPackageName(const std::string& name) {
    // True at the start and after each dot, when a letter must come next. "com.9x" fails at the 9,
    // "a..b" at the second dot, and "com." or an empty name at the final return.
    bool partStart = true;
    for (const char ch : name) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        if (ch == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart ? !letter : !(letter || (ch >= '0' && ch <= '9') || ch == '_')) return false;
        partStart = false;
    }
    return !partStart;
}

// The same rule as isPackageName, as a pattern for the schema; a single part such as "game" passes
// both.
constexpr const char* kPackageName = "^[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)*$";

}  // namespace

GameSettings readGameSettings(const frost::Json& settings, const std::filesystem::path& file) {
    GameSettings read;
    frost::SettingsReader reader(file);
    if (!settings.is_object()) reader.fail("an object of settings", settings);
    // Done before any section is read, so a misspelt key is reported instead of being passed over
    // as an absent setting.
    for (auto it = settings.begin(); it != settings.end(); ++it)
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            auto at = reader.key(it.key());
            reader.failWith("unknown setting (the settings are storeIdentifier, display, links, services and tags)" +
                            frost::didYouMean(it.key(), kKeys));
        }
    if (const auto it = settings.find("storeIdentifier"); it != settings.end()) {
        if (!it->is_string() || !isPackageName(it->get<std::string>()))
            throw frost::ContentError(file.string() + ": storeIdentifier: expected the application's store identifier, "
                                      "a package name (parts of letters, digits and underscores, each beginning with a "
                                      "letter, joined by dots), got " + frost::describeJson(*it));
        read.storeIdentifier = it->get<std::string>();
    }
    if (const auto it = settings.find("display"); it != settings.end()) {
        auto at = reader.key("display");
        read.display = frost::DisplaySettings::read(*it, reader);
        // Counted after the section has been read. Four presets would end at index 3, while the
        // panel's high quality chooses 4, so at least five are required.
        const std::size_t presets = read.display->qualityPresets.size();
        if (presets < MainMenuQualityController::kQualityPresets) {
            auto list = reader.key("qualityPresets");
            reader.failWith("expected at least " + std::to_string(MainMenuQualityController::kQualityPresets) +
                            " quality presets (the settings panel chooses 0, 2 and 4), got " + std::to_string(presets));
        }
    }
    if (const auto it = settings.find("links"); it != settings.end()) {
        auto at = reader.key("links");
        read.links = MenuLinks::read(*it, reader);
    }
    if (const auto it = settings.find("services"); it != settings.end()) {
        auto at = reader.key("services");
        read.services = frost::readServicesSettings(*it, reader);
    }
    // Without this key the list stays empty, not unset: tags is a plain vector, unlike the
    // optional sections.
    if (const auto it = settings.find("tags"); it != settings.end()) {
        auto at = reader.key("tags");
        frost::Codec<std::vector<std::string>>::read(read.tags, *it, reader);
    }
    return read;
}

// Takes each section's shape from its codec and adds the limits that the codecs' schemas are not
// relied on to carry.
frost::Json gameSettingsSchema() {
    frost::Json links = frost::Codec<MenuLinks>::schema();
    // Mirrors the prefix test in MenuLinks::read.
    for (auto& [name, address] : links["properties"].items()) address["pattern"] = "^https://";
    frost::Json display = frost::Codec<frost::DisplaySettings>::schema();
    display["properties"]["qualityPresets"]["minItems"] = MainMenuQualityController::kQualityPresets;
    display["properties"]["qualityPresets"]["uniqueItems"] = true;
    display["properties"]["qualityPresets"]["items"]["minLength"] = 1;
    frost::Json tags = frost::Codec<std::vector<std::string>>::schema();
    tags["description"] = "the tags that objects may carry";
    // There is no "required" list, since each setting may be absent; additionalProperties matches
    // the refusal of unknown keys.
    return {{"type", "object"},
            {"properties",
             {{"$schema", frost::Codec<std::string>::schema()},
              {"storeIdentifier",
               {{"type", "string"}, {"pattern", kPackageName}, {"description", "the application's id in the stores"}}},
              {"display", display},
              {"links", links},
              {"services", frost::Codec<frost::ServicesSettings>::schema()},
              {"tags", tags}}},
            {"additionalProperties", false}};
}
