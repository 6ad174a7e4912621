/*
 * Turns numbers, texts and objects into scenario tokens, and reads from a timing line how many
 * frames it takes. exactNumber prints a float and parses the print again to prove it; word falls
 * back on textLiteral when needsQuotes finds a reason. targetOf builds on targetPath, which asks
 * findObjects whether a path is unique, so a target holds for the world as it is at the call.
 */
#include "serve/serve_lines.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "scenario/scenario.h"
#include "scenario/scenario_tokens.h"
#include "scenario/target_path.h"

namespace frost::app::serve {
namespace {

bool readsBack(const std::string& text, float value) {
    return static_cast<float>(std::strtod(text.c_str(), nullptr)) == value;
}

// What a bare word may not hold, or start with, to be read back as itself.
bool needsQuotes(std::string_view text) {
    if (text.empty() || text == "true" || text == "false" || text == "null") return true;
    const char first = text.front();
    // The first character alone decides here, so 3.5 and -1 are quoted, and so are names such as
    // 3D. '@' is not in the list, so a target path can stay bare.
    if (first == '"' || first == '#' || first == '[' || first == '{' || first == '-' || first == '=' ||
        std::isdigit(static_cast<unsigned char>(first)))
        return true;
    // As unsigned char, the bytes of a UTF-8 character are 0x80 or more and pass; as signed ones
    // they would count as below a space.
    for (const unsigned char c : text)
        if (c <= ' ' || c == '"' || c == '\\' || c == 0x7f) return true;
    return false;
}

}  // namespace

std::string exactNumber(float value, bool point) {
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    std::string shortest(text, error == std::errc() ? end : text);
    // A shortest text that lands on the other side of a float's midpoint
    // when read as a double (rare) gives way to the double's own digits.
    if (!readsBack(shortest, value)) {
        // 17 significant digits bring any finite double back exactly, and a float widened to
        // double loses nothing.
        std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
        shortest = text;
    }
    // 3 becomes 3.0, while 0.5 and 1e+20 already show that they are no integers.
    if (point && shortest.find_first_of(".e") == std::string::npos) shortest += ".0";
    return shortest;
}

std::string exactPoint(Vec3 value) {
    return "[" + exactNumber(value.x) + ", " + exactNumber(value.y) + ", " + exactNumber(value.z) + "]";
}

std::string textLiteral(std::string_view text) {
    std::string out = "\"";
    for (const unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", c);
                    out += escape;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

std::string word(std::string_view text) { return needsQuotes(text) ? textLiteral(text) : std::string(text); }

std::string targetOf(World& world, const GameObject& object, std::string_view then) {
    return word(targetPath(world, object) + std::string(then));
}

std::string targetPath(World& world, const GameObject& object) {
    // The path's tail, one parent more at a time, until it names the object alone.
    std::vector<std::string> names;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) names.push_back(o->name());
    std::string name;
    for (const std::string& n : names) {
        // For a Slider in Panel in Level this tries Slider, then Panel/Slider, then
        // Level/Panel/Slider.
        name = name.empty() ? n : n + "/" + name;
        if (findObjects(world, name).size() == 1) break;
    }
    return "@" + name;
}

std::optional<std::int64_t> framesOfLine(const World& world, std::string_view line) {
    try {
        const scenario::Tokens tokens = scenario::tokenize(line);
        if (tokens.size() != 2) return std::nullopt;
        const Json n = scenario::literal(tokens[1]);
        if (scenario::isWord(tokens[0], "frames") && n.is_number_integer() && n.get<std::int64_t>() >= 0)
            return n.get<std::int64_t>();
        // A negative wait, or one above 1e9 seconds, falls through to nothing like any other
        // shape.
        if (scenario::isWord(tokens[0], "wait") && n.is_number() && n.get<double>() >= 0 && n.get<double>() <= 1e9)
            return world.framesFor(n.get<double>());
    } catch (const ScenarioFailure&) {
    }
    // A line that does not parse ends here too, so the caller gets no exception for it.
    return std::nullopt;
}

}  // namespace frost::app::serve
