#pragma once
// content/settings.json: the game's settings, declared once. The same
// declaration reads the file (every fault with its place) and gives its
// JSON Schema.
//
//   {"$schema": "...", "storeIdentifier": "com.frostline.frontier", "tags": ["Player", ...]}

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/codecs.h"

struct GameSettings {
    // The application's id in the stores, which the rate page opens.
    std::optional<std::string> storeIdentifier;
    // The tags that objects may carry (what the scripts compare against);
    // `frostline check` points out any other.
    std::vector<std::string> tags;
};

// Reads the settings (an absent file is read as `{}`); throws ContentError
// naming `source`, the key and what was expected.
GameSettings readGameSettings(const nlohmann::json& data, const std::string& source);
// The JSON Schema of the settings file.
nlohmann::json gameSettingsSchema();
