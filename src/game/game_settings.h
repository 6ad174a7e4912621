#pragma once
// content/settings.json: the game's settings. One reading serves the game
// (configureGame) and `frostline check`, and the same declarations give the
// file's JSON Schema.
//
//   {"$schema": "...", "storeIdentifier": "com.frostline.frontier", "display": {...},
//    "links": {...}, "services": {...}, "tags": ["Player", ...]}

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "flow/main_menu_quality_controller.h"
#include "platform/base/json.h"
#include "platform/display/display.h"
#include "platform/services/services_settings.h"

struct GameSettings {
    // The application's id in the stores, which the rate page opens.
    std::optional<std::string> storeIdentifier;
    std::optional<frost::DisplaySettings> display;
    std::optional<MenuLinks> links;
    // The scripts' ids and addresses, and how the simulated services behave.
    std::optional<frost::ServicesSettings> services;
    // The tags that objects may carry (what the scripts compare against);
    // `frostline check` points out any other.
    std::vector<std::string> tags;
};

// Reads the settings (an absent file is read as `{}`); throws ContentError
// naming `file`, the setting and what was expected.
GameSettings readGameSettings(const frost::Json& settings, const std::filesystem::path& file);
// The JSON Schema of the settings file.
frost::Json gameSettingsSchema();
