#pragma once
// Every JSON file of a content folder, parsed once and kept as it is:
// programs that make many worlds over the same content (a sweep forks a run
// per seed) parse it before the first world, and every world's library then
// builds its objects from these instead of reading and parsing the files
// again. It is never changed after it is made, so worlds that read it share
// nothing that either could change.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace frost {

class ParsedContent {
public:
    // Each *.json file under `root`. A file that cannot be read or parsed is
    // left out: the library reads it itself when it is needed and reports
    // what is wrong with it then, as it would without this.
    static std::shared_ptr<const ParsedContent> read(const std::filesystem::path& root);

    // The file as parsed, or null when it was not among them.
    const nlohmann::json* find(const std::filesystem::path& file) const;

private:
    std::map<std::string, nlohmann::json> files_;  // by the file's path as found under the root
};

}  // namespace frost
