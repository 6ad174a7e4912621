#pragma once
// `frostline check`: content files (scenes, templates, settings) and
// scenario files read as the game reads them, without running anything.
// Every fault is told, not only the first, one per line:
//
//   content/scenes/GamePlay.json: /objects/5/components/0/fadeIn: expected ...
//   tests/scenarios/menu.scn:3: no scene named MainMenuu; did you mean MainMenu?

#include <filesystem>
#include <string>
#include <vector>

namespace frost::app {

struct CheckResult {
    std::size_t files = 0;
    std::vector<std::string> faults;  // in the order of the files, then of their places
};

// Checks every content file under `contentRoot`, or, when `paths` are
// named, those files and every *.json and *.scn under those folders. A
// content file is judged in the content folder that holds it (the folder
// above its scenes/ or templates/, or beside its settings.json); scenario
// files against `contentRoot`.
CheckResult checkContent(const std::filesystem::path& contentRoot, const std::vector<std::string>& paths);

}  // namespace frost::app
