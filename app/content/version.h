#pragma once
// What `frostline --version` tells: the program's version and the identity
// of the content it found, so that a report names exactly what was played.

#include <filesystem>
#include <string>

namespace frost::app {

const char* programVersion();

// A digest of every file under the content folder (their paths and bytes,
// in sorted order), as 16 hex digits: the same content, the same identity.
std::string contentIdentity(const std::filesystem::path& contentRoot);

}  // namespace frost::app
