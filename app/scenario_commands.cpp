// The scenario commands other than `expect`.

#include <map>

#include "platform/data/content_error.h"
#include "platform/data/dump.h"
#include "platform/script.h"
#include "scenario_values.h"
#include "platform/store/storage.h"

namespace frost::app::scenario {
namespace {

// Content faults of a scene that a command loads end the scenario with their message.
template <class Run>
void withContent(Run run) {
    // Only ContentError becomes a ScenarioFailure here, with its message unchanged. Any other
    // exception leaves as it is, so a ScenarioFailure thrown inside run keeps its own text.
    try {
        run();
    } catch (const ContentError& e) {
        throw ScenarioFailure(e.what());
    }
}

// Asks the world for the scene, then takes one step with the request pending. The pending check
// has to come before that step: a request that left nothing pending is reported as an unknown
// scene name, while faults in the scene's content surface through withContent.
void load(const Line& l) {
    need(l.tokens, 2, "load SCENE");
    l.world.loadScene(l.tokens[1].text);
    if (!l.world.sceneLoadPending()) throw ScenarioFailure("no scene named " + l.tokens[1].text);
    withContent([&] { l.world.step(); });
}

void frames(const Line& l) {
    need(l.tokens, 2, "frames N");
    const Json n = literal(l.tokens[1]);
    // The literal must be written as an integer: 0 and 12 pass, while 2.0 is a float and "12" in
    // quotes is a text, so both are refused.
    if (!n.is_number_integer() || n.get<std::int64_t>() < 0) throw ScenarioFailure("frames takes a whole number of at least 0");
    withContent([&] { l.world.runFrames(n.get<std::int64_t>()); });
}

void wait(const Line& l) {
    need(l.tokens, 2, "wait SECONDS");
    const Json n = literal(l.tokens[1]);
    // Whole and fractional seconds both pass, so 2 and 0.25 are accepted. A quoted number is a
    // text and is refused.
    if (!n.is_number() || n.get<double>() < 0) throw ScenarioFailure("wait takes a number of seconds of at least 0");
    withContent([&] { l.world.advance(n.get<double>()); });
}

void call(const Line& l) {
    const auto& tokens = l.tokens;
    const char* usage = "usage: call TARGET.OPERATION [ARG]";
    if (tokens.size() < 2 || tokens.size() > 3) throw ScenarioFailure(usage);
    const std::string& path = tokens[1].text;
    // The last dot splits the path, so a target may hold dots itself: A.B.Run names the operation
    // Run on the target A.B.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) throw ScenarioFailure(usage);
    const Target t = target(l.world, path.substr(0, dot));
    if (!t.component) throw ScenarioFailure(path.substr(0, dot) + " is not a component");
    const std::string name = path.substr(dot + 1);
    // Without a third token the operation is looked up and called with a default Argument. The
    // lookup takes the argument as well as the name, so both are needed before an operation can be
    // chosen.
    const Argument argument = tokens.size() == 3 ? toArgument(l.world, tokens[2]) : Argument{};
    const TypeInfo& type = t.component->type();
    const OperationInfo* op = type.operation(name, argument);
    // Two mistakes end here. If the type has an operation of that name, the argument's kind is at
    // fault and is named; otherwise the name itself is unknown.
    if (op == nullptr)
        throw ScenarioFailure(type.hasOperation(name)
                                  ? type.name() + "." + name + " takes no " + std::string(argKindName(kindOf(argument)))
                                  : type.name() + " has no operation " + name);
    op->call(*t.component, argument);
}

void press(const Line& l) {
    need(l.tokens, 2, "press TARGET");
    // The target may be the object or something that belongs to it, since the button is looked up
    // on the owner object. A target without an owner gives the same failure as an object without a
    // button.
    GameObject* o = target(l.world, l.tokens[1].text).ownerObject();
    auto* button = o ? o->getComponent<Button>() : nullptr;
    if (button == nullptr) throw ScenarioFailure(l.tokens[1].text + " is not a button");
    button->Press();
}

void set(const Line& l) {
    const auto& tokens = l.tokens;
    const char* usage = "usage: set pref KEY VALUE | set field TARGET.FIELD VALUE";
    if (tokens.size() != 4) throw ScenarioFailure(usage);
    const Json v = literal(tokens[3]);
    if (tokens[1].text == "pref") {
        auto& prefs = frost::prefs(l.world);
        // The integer test must come first, because is_number is true for integers too. So 3 is
        // stored as an int, 3.0 as a float, and "3" in quotes as a string. true, null and lists
        // are refused.
        if (v.is_number_integer())
            prefs.setInt(tokens[2].text, v.get<int>());
        else if (v.is_number())
            prefs.setFloat(tokens[2].text, v.get<float>());
        else if (v.is_string())
            prefs.setString(tokens[2].text, v.get<std::string>());
        else
            throw ScenarioFailure("a preference is a whole number, a number or a \"text\"");
        return;
    }
    if (tokens[1].text != "field") throw ScenarioFailure(usage);
    const Target t = target(l.world, tokens[2].text);
    if (!t.isValue()) throw ScenarioFailure(tokens[2].text + " is not a field or a property");
    Json value = v;
    // The @ is dropped because SceneReader::resolveObject puts it back: @Door is handed over as
    // Door and looked up as @Door. A quoted "@Door" is plain text and keeps its sign.
    if (value.is_string() && !tokens[3].quoted && value.get<std::string>().starts_with("@"))
        value = value.get<std::string>().substr(1);
    SceneReader reader(l.world);
    // The isValue check above has ruled out targets that hold no value, so the branches go from a
    // component's field to a component's enabled flag, and what remains is a property of the
    // object itself.
    withContent([&] {
        if (t.field) {
            t.field->read(*t.component, value, reader);
        } else if (t.component) {  // its enabled flag
            bool enabled = true;
            Codec<bool>::read(enabled, value, reader);
            t.component->setEnabled(enabled);
        } else {
            setProperty(*t.object, t.property, value, reader);
        }
    });
}

void expect(const Line& l) {
    if (l.tokens.size() < 2) throw ScenarioFailure(std::string("usage: expect ") + kExpectations + " ...");
    // The second token picks the check, and the whole line is passed on. The token counts in the
    // checks therefore include the word expect and the expectation's name: `expect pref KEY VALUE`
    // counts as 4.
    const Handler check = expectation(l.tokens[1].text);
    if (check == nullptr)
        throw ScenarioFailure("unknown expectation " + l.tokens[1].text + " (" + kExpectations + ")");
    check(l);
}

void dump(const Line& l) {
    if (l.tokens.size() > 2) throw ScenarioFailure("usage: dump [TARGET]");
    // With no target the whole scene is printed, otherwise the one value the target stands for.
    // Both are indented by two spaces.
    const Json j = l.tokens.size() == 1 ? dumpScene(l.world) : target(l.world, l.tokens[1].text).value();
    l.out << j.dump(2) << "\n";
}

}  // namespace

const char* const kCommands = "load, frames, wait, call, press, set, expect, dump";

Handler command(const std::string& name) {
    // Built on the first call and kept for later ones. kCommands is a separate list of the same
    // names, so a new command has to be added in both places.
    static const std::map<std::string, Handler> handlers{{"load", load}, {"frames", frames}, {"wait", wait},
                                                          {"call", call}, {"press", press}, {"set", set},
                                                          {"expect", expect}, {"dump", dump}};
    const auto it = handlers.find(name);
    return it == handlers.end() ? nullptr : it->second;
}

}  // namespace frost::app::scenario
