// The scenario commands other than `expect`.

#include <map>

#include "session/interrupt.h"
#include "kits/weapons.h"
#include "platform/base/suggest.h"
#include "platform/data/dump.h"
#include "platform/script.h"
#include "scenario/scenario_bot.h"
#include "scenario/scenario_input.h"
#include "scenario/scenario_values.h"
#include "platform/data/content_library.h"
#include "platform/store/storage.h"

namespace frost::app::scenario {
namespace {

// Asks for a scene; it is built by the next frame (or by `stage`).
void request(const Line& l, const char* usage) {
    need(l.tokens, 2, usage);
    l.world.loadScene(l.tokens[1].text);
    // An unknown name shows only as no load pending after the request, so this test has to follow
    // loadScene directly; the error then offers similar scene names.
    if (!l.world.sceneLoadPending())
        throw ScenarioFailure("no scene named " + l.tokens[1].text +
                              didYouMean(l.tokens[1].text, content(l.world).sceneNames()));
}

void load(const Line& l) {
    request(l, "load SCENE");
    withContent([&] { l.world.step(); });
}

void stage(const Line& l) {
    request(l, "stage SCENE");
    withContent([&] { l.world.buildRequestedScene(); });
}

// Frames one by one, so that Ctrl-C in the shell stops them between two.
void runFrames(const Line& l, std::int64_t count) {
    withContent([&] {
        // As World::runFrames: a program stops after the frame in which the application quit.
        for (std::int64_t i = 0; i < count && !l.world.application().quitRequested(); ++i) {
            // Tested before the step, so i is the number of frames already run: an interrupt seen
            // before the fourth of 10 reports 3 of 10. A count of 0, or an application that has
            // already quit, runs no frame and is no error.
            if (interrupted())
                throw ScenarioFailure("interrupted after " + std::to_string(i) + " of " + std::to_string(count) +
                                      " frames");
            l.world.step();
        }
    });
}

void frames(const Line& l) {
    need(l.tokens, 2, "frames N");
    const Json n = literal(l.tokens[1]);
    // The kind decides, not the value: `3` passes and `3.0` is refused. The kind test comes first
    // because get on a text or a list would throw the library's own error.
    if (!n.is_number_integer() || n.get<std::int64_t>() < 0)
        throw ScenarioFailure("frames takes a whole number of at least 0");
    runFrames(l, n.get<std::int64_t>());
}

void wait(const Line& l) {
    need(l.tokens, 2, "wait SECONDS");
    const Json n = literal(l.tokens[1]);
    // (an upper bound keeps the count of frames a number)
    if (!n.is_number() || !(n.get<double>() >= 0 && n.get<double>() <= 1e9))
        throw ScenarioFailure("wait takes a number of seconds from 0 to 1e9");
    runFrames(l, l.world.framesFor(n.get<double>()));
}

std::string kindsOf(const std::vector<ArgKind>& kinds) {
    std::string out;
    for (const ArgKind k : kinds) out += (out.empty() ? "" : ", ") + std::string(argKindName(k));
    return "(" + out + ")";
}

// "takes (an integer) or (a number, true or false), not (a string)"
std::string overloadsOf(const OperationTable& table, const std::string& name, const std::vector<Argument>& given) {
    std::string takes;
    for (const OperationInfo& op : table.operations()) {
        if (op.name != name) continue;
        std::vector<ArgKind> kinds;
        for (const ParameterInfo& p : op.parameters) kinds.push_back(p.kind);
        takes += (takes.empty() ? "" : " or ") + kindsOf(kinds);
    }
    std::vector<ArgKind> kinds;
    for (const Argument& a : given) kinds.push_back(kindOf(a));
    return table.name() + "." + name + " takes " + takes + ", not " + kindsOf(kinds);
}

// Runs one operation of a static class or a component and keeps its result for `expect result`.
// The owner is looked up first, the overload is picked by the arguments, and the state changes
// only after the operation has returned, so a call that throws leaves the earlier result in place.
void call(const Line& l) {
    const char* usage = "usage: call TARGET.OPERATION [ARG ...]";
    if (l.tokens.size() < 2) throw ScenarioFailure(usage);
    const std::string& path = l.tokens[1].text;
    // The last dot splits off the operation, so the owner may have dots of its own:
    // `@Gun.Barrel.Reset` gives owner `@Gun.Barrel` and operation `Reset`.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) throw ScenarioFailure(usage);
    const std::string owner = path.substr(0, dot);
    const std::string name = path.substr(dot + 1);
    const std::vector<Argument> arguments = argumentsAt(l, 2);
    // Stays null for a static class, whose operations are invoked without an instance. Static
    // classes are tried first, so one wins over a target of the same name.
    Component* component = nullptr;
    const OperationTable* table = TypeRegistry::global().findStatic(owner);
    if (table == nullptr) {
        const Target t = target(l.world, owner);
        // A component, or a reference to one; not a property of it.
        if (!t.component || !t.property.empty() || !t.inside.empty())
            throw ScenarioFailure(owner + " is not a component or a static class");
        component = t.component;
        table = &component->type();
    }
    // A null result covers both an unknown name and a known name with no overload for these
    // arguments; hasOperation tells them apart for the message.
    const OperationInfo* op = table->operation(name, arguments);
    if (op == nullptr)
        throw ScenarioFailure(table->hasOperation(name) ? overloadsOf(*table, name, arguments)
                                                        : table->name() + " has no operation " + name +
                                                              didYouMean(name, table->operationNames()));
    Json result;
    withContent([&] { result = op->invoke(component, arguments); });
    l.state.resultOf = path;
    // Cleared before the return below, so that `expect result` after an operation without a value
    // reports nothing rather than the value of an earlier call.
    l.state.result.reset();
    if (!op->returnsValue) return;
    l.state.result = result;
    l.out << path << " returned " << show(result) << "\n";
}

// A target is a button of the HUD or a menu; a bare name, a virtual button.
void press(const Line& l) {
    if (l.tokens.size() == 2 && !namesATarget(l.tokens[1])) return pressButton(l);
    need(l.tokens, 2, "press TARGET | press BUTTON");
    auto* button = objectOf(l.world, l.tokens[1].text).getComponent<Button>();
    if (button == nullptr) throw ScenarioFailure(l.tokens[1].text + " is not a button");
    button->Press();
}

// The value of a `set` line from tokens[3]: a literal or `= TARGET`.
Json valueToSet(const Line& l) {
    // valueAt moves i past what it read, so an i short of the end means that tokens were left
    // over. `set` has already made sure that tokens[3] exists.
    std::size_t i = 3;
    const Json v = valueAt(l, i);
    if (i != l.tokens.size()) throw ScenarioFailure("unexpected " + l.tokens[i].text + " after the value");
    return v;
}

void setPref(const Line& l) {
    auto& prefs = frost::prefs(l.world);
    const std::string& key = l.tokens[2].text;
    if (l.tokens.size() == 4 && isWord(l.tokens[3], "missing")) {
        prefs.deleteKey(key);
        return;
    }
    const Json v = valueToSet(l);
    // Whole numbers are tested first because is_number holds for them too. `3` is stored as an int
    // and `3.0` as a float, and `expect pref` tells the two apart.
    if (v.is_number_integer()) {
        prefs.setInt(key, wholeOf(v, "a stored whole number"));
    } else if (v.is_number()) {
        prefs.setFloat(key, floatOf(v, "a stored number"));
    } else if (v.is_string()) {
        prefs.setString(key, v.get<std::string>());
    } else {
        throw ScenarioFailure("a preference is a whole number, a number or a \"text\", not " + show(v));
    }
}

void setSave(const Line& l) {
    SaveFile& file = saveFile(l.world);
    const std::string& tag = l.tokens[2].text;
    if (l.tokens.size() == 4 && isWord(l.tokens[3], "missing")) {
        file.deleteTag(tag);
        return;
    }
    const Json v = valueToSet(l);
    if (!v.is_number()) throw ScenarioFailure("the save file holds numbers, not " + show(v));
    file.saveFloat(tag, floatOf(v, "a saved number"));
}

void setField(const Line& l) {
    const Target t = target(l.world, l.tokens[2].text);
    if (!t.isValue()) throw ScenarioFailure(l.tokens[2].text + " is not a field or a property");
    // Parsed even when an `@Name` replaces the value below, since this is what refuses extra
    // tokens.
    Json value = valueToSet(l);
    // An object is named as the data files name it: `@Name` is `Name` there.
    if (!l.tokens[3].quoted && l.tokens[3].text.starts_with("@")) value = l.tokens[3].text.substr(1);
    SceneReader reader(l.world);
    withContent([&] { t.assign(value, reader); });
}

void set(const Line& l) {
    if (l.tokens.size() < 4)
        throw ScenarioFailure(
            "usage: set pref KEY VALUE|missing | set save TAG VALUE|missing | set field TARGET VALUE");
    const std::string& what = l.tokens[1].text;
    if (what == "pref") return setPref(l);
    if (what == "save") return setSave(l);
    if (what == "field") return setField(l);
    throw ScenarioFailure("set takes pref, save or field, not " + what);
}

void spawn(const Line& l) {
    const char* usage = "usage: spawn TEMPLATE [at X Y Z] [as NAME]";
    if (l.tokens.size() < 2) throw ScenarioFailure(usage);
    std::optional<Vec3> at;
    std::optional<std::string> name;
    // The clauses come in either order and at most once each: a second `at` or `as`, or an `as`
    // with no name after it, ends in the usage error. The loop header has no increment because
    // each branch moves i itself.
    for (std::size_t i = 2; i < l.tokens.size();) {
        if (isWord(l.tokens[i], "at") && !at) {
            // The increment skips the word `at`; pointAt then leaves i behind the point, which may
            // take more than one token.
            at = pointAt(l, ++i);
        } else if (isWord(l.tokens[i], "as") && !name && i + 1 < l.tokens.size()) {
            name = l.tokens[i + 1].text;
            i += 2;
        } else {
            throw ScenarioFailure(usage);
        }
    }
    withContent([&] {
        const Template original = content(l.world).loadTemplate(l.tokens[1].text);
        // The overload with a position wants a rotation as well, so the prototype's own is passed
        // on to keep the template's orientation.
        GameObject* made =
            at ? l.world.instantiate(original, *at, original.prototype->rotation()) : l.world.instantiate(original);
        if (name) made->setName(*name);
    });
}

void fire(const Line& l) {
    const char* usage = "usage: fire along X Y Z | fire at X Y Z | fire at TARGET";
    if (l.tokens.size() < 3) throw ScenarioFailure(usage);
    const bool along = isWord(l.tokens[1], "along");
    if (!along && !isWord(l.tokens[1], "at")) throw ScenarioFailure(usage);
    std::size_t i = 2;
    const Vec3 point = pointAt(l, i);
    if (i != l.tokens.size()) throw ScenarioFailure(usage);
    if (along && point == Vec3{}) throw ScenarioFailure("fire along takes a direction, not 0 0 0");
    auto& gun = static_cast<kits::PlayerGun&>(*target(l.world, "PlayerGun").component);
    bool fired = false;
    // Fire takes a point, so a direction is added to the muzzle position: from a muzzle at 0 1 0,
    // `along 0 0 5` aims at 0 1 5.
    withContent([&] { fired = gun.Fire(along ? gun.MuzzlePosition() + point : point); });
    // Stored like the result of a call, so `expect result true` can follow a shot.
    l.state.resultOf = "fire";
    l.state.result = fired;
}

void mark(const Line& l) {
    need(l.tokens, 1, "mark");
    // Counts from the first line logged, including lines the log has since dropped, so the mark
    // stays right when old lines go: 40 dropped and 100 held give 140.
    l.state.mark = l.world.log().dropped() + l.world.log().lines().size();
}

void expect(const Line& l) {
    if (l.tokens.size() < 2) throw ScenarioFailure(std::string("usage: expect ") + kExpectations + " ...");
    const Handler check = expectation(l.tokens[1].text);
    if (check == nullptr)
        throw ScenarioFailure("unknown expectation " + l.tokens[1].text + " (" + kExpectations + ")" +
                              didYouMean(l.tokens[1].text, expectationNames()));
    check(l);
}

void dump(const Line& l) {
    if (l.tokens.size() > 2) throw ScenarioFailure("usage: dump [TARGET]");
    Json j;
    if (l.tokens.size() == 1) {
        j = dumpScene(l.world);
    } else {
        Target t = target(l.world, l.tokens[1].text);
        // With holder, field and entry cleared, value() no longer reads the reference but the
        // object or component it led to. A path that goes further inside the field keeps them.
        if (t.field && t.inside.empty() && (t.object || t.component)) {  // a reference shows what it points at
            t.holder = nullptr;
            t.field = nullptr;
            t.entry.reset();
        }
        j = t.value();
    }
    l.out << j.dump(2, ' ', false, Json::error_handler_t::replace) << "\n";
}

}  // namespace

const char* const kCommands =
    "load, stage, frames, wait, call, press, release, axis, pointer, aim, bot, set, spawn, fire, mark, expect, dump, "
    "network, ping, web, adnet";

namespace {
const HandlerTable& commands() {
    // Built on first use and shared by command and commandNames, so lookup and suggestions cannot
    // differ.
    static const HandlerTable handlers{
        {"load", load}, {"stage", stage}, {"frames", frames}, {"wait", wait}, {"call", call},     {"press", press},
        {"set", set},   {"spawn", spawn}, {"fire", fire},     {"mark", mark}, {"expect", expect}, {"dump", dump},
        {"network", networkCommand}, {"ping", pingCommand}, {"web", webCommand}, {"adnet", adnetCommand},
        {"release", release}, {"axis", axis}, {"pointer", pointer}, {"swipe", swipe}, {"bot", botCommand},
        {"aim", aim}};
    return handlers;
}
}  // namespace

Handler command(const std::string& name) { return handlerIn(commands(), name); }

std::vector<std::string> commandNames() { return namesIn(commands()); }

}  // namespace frost::app::scenario
