#pragma once
// The pieces of the scenario language that its commands share: what a line
// sees, targets, values taken from the line or from the game, arguments,
// and the reader that `set field` uses.

#include <cstddef>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/argument.h"
#include "platform/data/content_error.h"
#include "platform/data/read_context.h"
#include "platform/core/world.h"
#include "scenario/scenario.h"
#include "scenario/scenario_compare.h"
#include "scenario/scenario_state.h"
#include "scenario/scenario_tokens.h"
#include "scenario/target_path.h"
#include "platform/data/content_library.h"

namespace frost::app::scenario {

// What a command sees: the world, where to print, its line's tokens and the state.
struct Line {
    World& world;
    std::ostream& out;
    const Tokens& tokens;
    State& state;
};

// Throws ScenarioFailure naming the path when the target cannot be resolved.
Target target(World& world, const std::string& path);
// The object a target names; a failure when it names nothing (an empty reference).
GameObject& objectOf(World& world, const std::string& path);

// A value at tokens[i]: a literal, or `= TARGET`, a value taken from the
// game (a field or property). Moves `i` past it.
Json valueAt(const Line& l, std::size_t& i);
// An expectation from tokens[i] to the end: VALUE, `!= < <= > >=` VALUE, or
// `one of` VALUE... .
Expected expectedAt(const Line& l, std::size_t i);
// A point from tokens[i]: `X Y Z`, `[x, y, z]`, a TARGET naming an object or
// a component (its position), or `= TARGET` (a point value, or the position
// of what it names). Moves `i` past it.
Vec3 pointAt(const Line& l, std::size_t& i);
// Call arguments from tokens[i] to the end.
std::vector<Argument> argumentsAt(const Line& l, std::size_t i);

// A number as a 32-bit float, or as a whole number of 32 bits; a failure
// beyond their range (naming `what`).
float floatOf(const Json& number, const std::string& what);
int wholeOf(const Json& number, const std::string& what);

void need(const Tokens& tokens, std::size_t count, const char* usage);
[[noreturn]] void fail(const std::string& expected, const std::string& got);

// Content faults (and values a target cannot take) raised while a command
// runs end the scenario with their message.
template <class Run>
void withContent(Run run) {
    try {
        run();
    } catch (const ContentError& e) {
        throw ScenarioFailure(e.what());
    } catch (const TargetError& e) {
        throw ScenarioFailure(e.what());
    }
}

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
// Handlers by name, as the commands and the expectations each keep theirs.
using HandlerTable = std::map<std::string, Handler>;
// The handler named `name` in `table`, or null; and every name, sorted.
Handler handlerIn(const HandlerTable& table, const std::string& name);
std::vector<std::string> namesIn(const HandlerTable& table);
// The handler of a command (`load`, `frames`, ...) or of an expectation
// (`pref`, `scene`, ...); null when there is none by that name.
Handler command(const std::string& name);
Handler expectation(const std::string& name);
// Their names, sorted: for suggestions, the shell's completion and its help.
std::vector<std::string> commandNames();
std::vector<std::string> expectationNames();
extern const char* const kCommands;
// The services' commands and expectations (scenario_services.cpp).
void networkCommand(const Line& l);
void pingCommand(const Line& l);
void webCommand(const Line& l);
void adnetCommand(const Line& l);
void analyticsExpectation(const Line& l);
void adsExpectation(const Line& l);
void imageExpectation(const Line& l);
extern const char* const kExpectations;

}  // namespace frost::app::scenario
