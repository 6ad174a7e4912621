// Writes the fuzzers' dictionary: the words of the content files and of the
// scenario language (keys, type, field and operation names, template paths,
// object names, commands) and numbers at the edges of what the game holds,
// so that mutations build on real names. Usage: fuzz_dictionary OUTPUT

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "game/game_types.h"
#include "platform/base/json.h"
#include "platform/core/type_info.h"
#include "scenario/scenario_values.h"

namespace {

namespace fs = std::filesystem;

// A dictionary entry: the bytes in quotes, with quotes, backslashes and
// control characters escaped.
std::string entry(const std::string& word) {
    std::string out = "\"";
    // The byte must be unsigned. As a negative char, the first byte of an accented letter would be
    // widened and print as FFFFFFC3 instead of C3.
    for (const unsigned char ch : word) {
        // A quote would end the entry early, so a"b is written as a\x22b. Bytes from 0x7f up are
        // escaped too, which keeps the output plain ASCII.
        if (ch == '"' || ch == '\\' || ch < 0x20 || ch >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", ch);
            out += hex;
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out + "\"";
}

// Collects the string values of "name" and "tag" keys at any depth. It goes into each value
// whatever its key, so nested children are reached; a name that is not a string is passed over.
void namesIn(const frost::Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if ((key == "name" || key == "tag") && value.is_string()) out.insert(value.get<std::string>());
            namesIn(value, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j) namesIn(value, out);
    }
}

void addCommaList(const char* list, std::set<std::string>& out) {
    std::stringstream in(list);
    // Splits at commas and drops leading spaces, so "a, b" gives a and b. Each piece needs a
    // character other than a space, because substr throws when none is found.
    for (std::string word; std::getline(in, word, ',');) out.insert(word.substr(word.find_first_not_of(' ')));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_dictionary OUTPUT\n";
        return 2;
    }
    // Fills the type registry, which the loop over the types below reads.
    registerGameTypes();
    // These words are written in three forms further down, while those in the second set are
    // written only as they stand.
    std::set<std::string> words{"name",  "tag",      "layer",  "active", "position", "rotation", "scale", "components",
                                "children", "type", "enabled", "objects", "target",  "call",     "argument"};
    // 2147483647 is the largest 32-bit integer, with the next one above it and the one below the
    // smallest. 1e39 is too large for a float, 1e400 for a double, and 1e-400 is too small for a
    // double.
    std::set<std::string> bare{"@", ".", "#", "true", "false", "null", "missing", "-1", "0", "2147483647",
                               "2147483648", "-2147483649", "1e39", "1e400", "9.2e18", "1e-400"};
    for (const frost::TypeInfo* type : frost::TypeRegistry::global().all()) {
        words.insert(type->name());
        for (const auto& field : type->fields()) {
            words.insert(field->name());
            bare.insert(type->name() + "." + field->name());
        }
        for (const auto& op : type->operations()) words.insert(type->name() + "." + op.name);
    }
    const fs::path content = FROSTLINE_CONTENT_DIR;
    for (const auto& file : fs::recursive_directory_iterator(content)) {
        if (file.path().extension() != ".json") continue;
        fs::path relative = fs::relative(file.path(), content / "templates");
        // A template's path is taken relative to the templates folder without its extension:
        // templates/a/b.json gives a/b. A file elsewhere has a path that begins with ".." and adds
        // no path, but its names are still read.
        if (!relative.empty() && *relative.begin() != "..") words.insert(relative.replace_extension().string());
        std::ifstream in(file.path());
        // Parsing without exceptions turns a malformed file into a discarded value, in which no
        // names are found.
        namesIn(frost::Json::parse(in, nullptr, false), words);
    }
    addCommaList(frost::app::scenario::kCommands, bare);
    addCommaList(frost::app::scenario::kExpectations, bare);

    // A set drops duplicates and sorts, so the output does not depend on the order in which the
    // folders are walked.
    std::set<std::string> entries;
    for (const std::string& w : words)
        for (const std::string& form : {w, "\"" + w + "\"", "@" + w}) entries.insert(entry(form));
    for (const std::string& w : bare) entries.insert(entry(w));
    for (const char* token : {"{", "}", "[", "]", ":", ",", "\": ", "\\u0000", "\\\""}) entries.insert(entry(token));
    std::ofstream out(argv[1]);
    for (const std::string& e : entries) out << e << "\n";
    return out ? 0 : 1;
}
