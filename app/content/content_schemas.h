#pragma once
// The schema files of the content, as `frostline schema` writes them and
// the shipped content names them ("$schema": "../schemas/scene.schema.json").

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/json.h"

namespace frost::app {

// File name and schema: scene, template and settings.
std::vector<std::pair<std::string, Json>> contentSchemas();

// Writes them into `folder` (made when missing), each whole or not at all.
// Throws std::runtime_error naming the file that could not be written.
void writeContentSchemas(const std::filesystem::path& folder);

}  // namespace frost::app
