/*
 * Turns a sweep's description into one line of JSON and back, and builds the shell command that
 * plays a seed again. The writer leaves out optional texts that are empty, and the reader gives a
 * missing key back as an empty text, so the two agree. The reader first tells by the opening bytes
 * whether the line is a description at all and returns nothing if not; after that, a field that
 * breaks the rules is refused with an exception.
 */
#include "sweep/sweep_description.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/data/content_error.h"
#include "platform/data/json_text.h"
#include "sweep/sweep_run.h"
#include "sweep/sweep_seeds.h"

namespace frost::app {
namespace {

[[noreturn]] void notADescription(const std::string& why) {
    throw std::runtime_error("not the description of a sweep (" + why + ")");
}

// A word as a shell reads it back: quoted when it holds anything but the
// characters of plain options and paths.
std::string shellWord(const std::string& word) {
    // An empty word is not plain: unquoted it would vanish from the command line, so it is written
    // as ''.
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                            "0123456789-_./=:+,@%") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    // Nothing can be escaped within single quotes, so a quote in the word closes them, adds an
    // escaped quote and opens them again: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string text(const Json& j, const char* key) {
    const auto it = j.find(key);
    // A missing key is an empty text; only a value of the wrong type is refused.
    if (it == j.end()) return "";
    if (!it->is_string()) notADescription(std::string(key) + " is not a text");
    return it->get<std::string>();
}

}  // namespace

std::string SweepDescription::replayLine(const std::string& seed) const {
    // The seed goes in as given, which lets a page pass a placeholder word instead of a number.
    // Only the options are quoted.
    std::string line = "frostline " + command + " --seed " + seed;
    for (const std::string& option : options) line += " " + shellWord(option);
    return line;
}

bool SweepDescription::samePlay(const SweepDescription& other) const {
    // Seeds, part and missing are left out on purpose of the match: two slices of one sweep differ
    // there and still belong together.
    return played == other.played && command == other.command && options == other.options && content == other.content;
}

std::string toJsonLine(const SweepDescription& d) {
    // These three are written even when empty, since the reader requires a list of options and a
    // known command.
    Json j = {{"played", d.played}, {"command", d.command}, {"options", d.options}};
    for (const auto& [key, value] : {std::pair{"content", &d.content}, std::pair{"seeds", &d.seeds},
                                     std::pair{"part", &d.part}, std::pair{"missing", &d.missing}})
        if (!value->empty()) j[key] = *value;
    // dump() without an indent gives a single line with no spaces, so it opens with the very bytes
    // that the reader looks for.
    return Json{{"sweep", j}}.dump();
}

std::optional<SweepDescription> descriptionFromJsonLine(std::string_view line) {
    if (!line.starts_with("{\"sweep\"")) return std::nullopt;
    // Checked before parsing, so an oversized line costs no parse.
    if (line.size() > kMaxSweepLineBytes)
        notADescription("a line of " + std::to_string(line.size()) + " bytes, over the " +
                        std::to_string(kMaxSweepLineBytes) + " it may take");
    try {
        const Json j = parseJsonText(std::string(line), "the line").at("sweep");
        if (!j.is_object()) notADescription("sweep is not an object");
        SweepDescription d;
        d.played = text(j, "played");
        d.command = text(j, "command");
        if (d.command != "play" && d.command != "run") notADescription("command is neither play nor run");
        if (!j.at("options").is_array()) notADescription("options is not a list");
        for (const Json& option : j.at("options")) {
            if (!option.is_string()) notADescription("an option is not a text");
            d.options.push_back(option.get<std::string>());
        }
        d.content = text(j, "content");
        // An empty content passes, as there is no character to object to; the length is not
        // checked.
        if (d.content.find_first_not_of("0123456789abcdef") != std::string::npos)
            notADescription("content is not an identity of hex digits");
        d.seeds = text(j, "seeds");
        if (!d.seeds.empty() && !seedRangeFault(d.seeds).empty()) notADescription("seeds: " + seedRangeFault(d.seeds));
        d.part = text(j, "part");
        if (!d.part.empty() && !seedPartFault(d.part).empty()) notADescription("part: " + seedPartFault(d.part));
        if (!d.part.empty() && d.seeds.empty()) notADescription("a part of no seeds");
        d.missing = text(j, "missing");
        return d;
    } catch (const Json::exception& e) {
        // The refusals thrown within the block are plain std::runtime_error, which this handler
        // does not take, so they are not wrapped a second time.
        notADescription(e.what());
    } catch (const ContentError& e) {
        notADescription(e.what());
    }
}

}  // namespace frost::app
