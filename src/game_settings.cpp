/*
 * Turns the settings' JSON into GameSettings and builds the JSON Schema for the same keys. Both go
 * through SettingsFile, whose field list drives the codec, so a key added there is read and
 * described alike. readGameSettings then copies the plain form over and decides which values count
 * as given.
 */
#include "game_settings.h"

#include "platform/content_error.h"
#include "platform/template.h"

namespace {

// The plain form of the settings: what the file holds, key by key.
struct SettingsFile {
    std::string storeIdentifier;
    std::vector<std::string> tags;
    // Declared so that the file may carry a "$schema" key; the value is not passed on to
    // GameSettings.
    std::string schema;
    static constexpr auto fields() {
        return std::tuple{frost::StructField{"$schema", &SettingsFile::schema},
                          frost::StructField{"storeIdentifier", &SettingsFile::storeIdentifier},
                          frost::StructField{"tags", &SettingsFile::tags}};
    }
};

// Settings name no objects and no templates.
class SettingsReader final : public frost::ReadContext {
public:
    explicit SettingsReader(std::string source) : source_(std::move(source)) {}
    std::string source() const override { return source_; }
    frost::GameObject* resolveObject(std::string_view, std::string& whyNot) override {
        whyNot = "settings name no objects";
        return nullptr;
    }
    frost::Template loadTemplate(const std::string&) override { failWith("settings name no templates"); }

private:
    std::string source_;
};

}  // namespace

GameSettings readGameSettings(const nlohmann::json& data, const std::string& source) {
    SettingsReader reader(source);
    SettingsFile file;
    frost::Codec<SettingsFile>::read(file, data, reader);
    GameSettings settings;
    // The plain string cannot tell a missing key from an empty one, so the JSON itself is asked. A
    // missing key leaves the optional unset, while "" is an error.
    if (data.contains("storeIdentifier")) {
        // Held in a variable so that it lives until the end of the block and covers the fail call,
        // whose error names the key.
        auto k = reader.key("storeIdentifier");
        if (file.storeIdentifier.empty())
            reader.fail("the application's store identifier, a string", data["storeIdentifier"]);
        settings.storeIdentifier = file.storeIdentifier;
    }
    settings.tags = std::move(file.tags);
    return settings;
}

nlohmann::json gameSettingsSchema() {
    nlohmann::json schema = frost::Codec<SettingsFile>::schema();
    // Mirrors the empty-string check in readGameSettings; change the two together.
    schema["properties"]["storeIdentifier"]["minLength"] = 1;
    schema["properties"]["storeIdentifier"]["description"] = "the application's id in the stores";
    schema["properties"]["tags"]["description"] = "the tags that objects may carry";
    return schema;
}
