#pragma once
// Scenario files read without running them (`frostline check`): each line
// is tokenized, and the names it uses are looked up in what exists: its
// command and expectation, scenes and templates of the content, component
// types, static classes, their fields and operations, and objects named in
// the content (or spawned by the file). What only the running game can tell
// (values, what a reference points at) is left to `frostline run`.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace frost::app {

class ScenarioChecker {
public:
    explicit ScenarioChecker(const std::filesystem::path& contentRoot);
    // Appends "FILE:LINE: message" for each fault of the file.
    void check(const std::filesystem::path& file, std::vector<std::string>& faults) const;

private:
    std::vector<std::string> scenes_;
    std::vector<std::string> templates_;
    std::vector<std::string> objects_;  // every object name of the content's files
};

}  // namespace frost::app
