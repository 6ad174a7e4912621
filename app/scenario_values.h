#pragma once
// The pieces of the scenario language that its commands share: tokens,
// literal values, targets and the reader that `set field` uses.

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/argument.h"
#include "platform/data/read_context.h"
#include "platform/core/world.h"
#include "scenario.h"
#include "target_path.h"
#include "platform/data/content_library.h"

namespace frost::app::scenario {

using Json = nlohmann::json;

struct Token {
    std::string text;
    bool quoted = false;
};
using Tokens = std::vector<Token>;

// What a command sees: the world, where to print, and its line's tokens.
struct Line {
    World& world;
    std::ostream& out;
    const Tokens& tokens;
};

Tokens tokenize(std::string_view line);
// A literal of the language as JSON: numbers, true/false/null, "text",
// [lists], and @Object (kept as its "@Name" text).
Json literal(const Token& t);
std::string show(const Json& j);
// Numbers within 1e-4 (relative above 1), "@Name" against a written
// reference, lists item by item; otherwise equal JSON.
bool sameValue(const Json& expected, const Json& actual);
Target target(World& world, const std::string& path);
Argument toArgument(World& world, const Token& t);
void need(const Tokens& tokens, std::size_t count, const char* usage);
[[noreturn]] void fail(const std::string& expected, const std::string& got);
void setProperty(GameObject& o, const std::string& property, const Json& value, ReadContext& reader);

// Resolves the names of `set field` values in the live scene.
class SceneReader final : public ReadContext {
public:
    explicit SceneReader(World& world) : world_(world) {}
    std::string source() const override { return "the scenario"; }
    GameObject* resolveObject(std::string_view name, std::string& whyNot) override;
    Template loadTemplate(const std::string& path) override { return content(world_).loadTemplate(path); }

private:
    World& world_;
};

using Handler = void (*)(const Line& line);
// The handler of a command (`load`, `frames`, ...) or of an expectation
// (`pref`, `scene`, ...); null when there is none by that name.
Handler command(const std::string& name);
Handler expectation(const std::string& name);
extern const char* const kCommands;
extern const char* const kExpectations;

}  // namespace frost::app::scenario
