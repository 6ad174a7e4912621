#include "scenario.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/codecs.h"
#include "platform/content_error.h"
#include "platform/dump.h"
#include "platform/read_context.h"
#include "platform/script.h"
#include "target_path.h"

namespace frost::app {
namespace {

using Json = nlohmann::json;

struct Token {
    std::string text;
    bool quoted = false;
};

std::vector<Token> tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size() || line[i] == '#') break;
        Token t;
        if (line[i] == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\' && i < line.size()) {
                    const char next = line[i++];
                    t.text += next == 'n' ? '\n' : next;
                } else {
                    t.text += ch;
                }
            }
            if (!closed) throw ScenarioFailure("a quoted text is not closed");
        } else {
            // A bracketed value ([1, 2, 3]) is one token, spaces and all.
            int depth = 0;
            while (i < line.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
                if (line[i] == '[' || line[i] == '{') ++depth;
                if (line[i] == ']' || line[i] == '}') --depth;
                t.text += line[i++];
            }
        }
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// A literal of the language as JSON: numbers, true/false/null, "text",
// [lists], and @Object (kept as its "@Name" text).
Json literal(const Token& t) {
    if (t.quoted) return t.text;
    const std::string& s = t.text;
    if (s == "true") return true;
    if (s == "false") return false;
    if (s == "null") return nullptr;
    if (!s.empty() && (s[0] == '[' || s[0] == '{' || s[0] == '-' || std::isdigit(static_cast<unsigned char>(s[0])) ||
                       s[0] == '.')) {
        Json j = Json::parse(s, nullptr, false);
        if (!j.is_discarded()) return j;
    }
    return s;
}

std::string show(const Json& j) { return j.dump(); }

bool sameValue(const Json& expected, const Json& actual) {
    if (expected.is_number() && actual.is_number()) {
        const double e = expected.get<double>(), a = actual.get<double>();
        return std::abs(e - a) <= 1e-4 * std::max(1.0, std::abs(e));
    }
    if (expected.is_string() && expected.get<std::string>().starts_with("@") && (actual.is_string() || actual.is_null())) {
        if (actual.is_null()) return false;
        const std::string name = expected.get<std::string>().substr(1);
        const std::string path = actual.get<std::string>();
        return path == name || path.ends_with("/" + name);
    }
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!sameValue(expected[i], actual[i])) return false;
        return true;
    }
    return expected == actual;
}

Target target(World& world, const std::string& path) {
    try {
        return resolveTarget(world, path);
    } catch (const TargetError& e) {
        throw ScenarioFailure(std::string("cannot find ") + path + ": " + e.what());
    }
}

Argument toArgument(World& world, const Token& t) {
    const Json v = literal(t);
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (!t.quoted && s.starts_with("@")) {
            Target o = target(world, s);
            return Ref<GameObject>(o.ownerObject());
        }
        return s;
    }
    if (v.is_null()) return Ref<GameObject>();
    throw ScenarioFailure("an argument is a number, a \"text\" or an @Object, not " + t.text);
}

void need(const std::vector<Token>& tokens, std::size_t count, const char* usage) {
    if (tokens.size() != count) throw ScenarioFailure(std::string("usage: ") + usage);
}

// Parses a reader for `set field`: resolves names in the live scene.
class SceneReader final : public ReadContext {
public:
    explicit SceneReader(World& world) : world_(world) {}
    std::string source() const override { return "the scenario"; }
    GameObject* resolveObject(std::string_view name, std::string& whyNot) override {
        try {
            return resolveTarget(world_, "@" + std::string(name)).ownerObject();
        } catch (const TargetError& e) {
            whyNot = e.what();
            return nullptr;
        }
    }
    Template loadTemplate(const std::string& path) override { return world_.content().loadTemplate(path); }

private:
    World& world_;
};

void setProperty(GameObject& o, const std::string& property, const Json& value, ReadContext& reader) {
    if (property == "position") {
        Vec3 p;
        Codec<Vec3>::read(p, value, reader);
        o.setPosition(p);
    } else if (property == "active") {
        bool active = true;
        Codec<bool>::read(active, value, reader);
        o.setActive(active);
    } else if (property == "tag") {
        std::string tag;
        Codec<std::string>::read(tag, value, reader);
        o.setTag(tag);
    } else if (property == "layer") {
        int layer = 0;
        Codec<int>::read(layer, value, reader);
        o.setLayer(layer);
    } else {
        throw ScenarioFailure("the " + property + " of an object is not set by scenarios");
    }
}

}  // namespace

void Scenario::execute(std::string_view line) {
    const std::vector<Token> tokens = tokenize(line);
    if (tokens.empty()) return;
    const std::string& command = tokens[0].text;
    World& w = world_;

    if (command == "load") {
        need(tokens, 2, "load SCENE");
        w.loadScene(tokens[1].text);
        if (!w.sceneLoadPending()) throw ScenarioFailure("no scene named " + tokens[1].text);
        try {
            w.step();
        } catch (const ContentError& e) {
            throw ScenarioFailure(e.what());
        }
    } else if (command == "frames" || command == "wait") {
        need(tokens, 2, command == "frames" ? "frames N" : "wait SECONDS");
        const Json n = literal(tokens[1]);
        if (!n.is_number() || n.get<double>() < 0) throw ScenarioFailure(command + " takes a number of at least 0");
        try {
            if (command == "frames")
                w.runFrames(n.get<std::int64_t>());
            else
                w.advance(n.get<double>());
        } catch (const ContentError& e) {
            throw ScenarioFailure(e.what());
        }
    } else if (command == "call") {
        if (tokens.size() < 2 || tokens.size() > 3) throw ScenarioFailure("usage: call TARGET.OPERATION [ARG]");
        const std::string& path = tokens[1].text;
        const auto dot = path.rfind('.');
        if (dot == std::string::npos) throw ScenarioFailure("usage: call TARGET.OPERATION [ARG]");
        const Target t = target(w, path.substr(0, dot));
        if (!t.component) throw ScenarioFailure(path.substr(0, dot) + " is not a component");
        const std::string name = path.substr(dot + 1);
        const Argument argument = tokens.size() == 3 ? toArgument(w, tokens[2]) : Argument{};
        const OperationInfo* op = t.component->type().operation(name, argument);
        if (op == nullptr)
            throw ScenarioFailure(t.component->type().hasOperation(name)
                                      ? t.component->type().name() + "." + name + " takes no " +
                                            std::string(argKindName(kindOf(argument)))
                                      : t.component->type().name() + " has no operation " + name);
        op->call(*t.component, argument);
    } else if (command == "press") {
        need(tokens, 2, "press TARGET");
        const Target t = target(w, tokens[1].text);
        GameObject* o = t.ownerObject();
        auto* button = o ? o->getComponent<Button>() : nullptr;
        if (button == nullptr) throw ScenarioFailure(tokens[1].text + " is not a button");
        button->Press();
    } else if (command == "set") {
        if (tokens.size() != 4) throw ScenarioFailure("usage: set pref KEY VALUE | set field TARGET.FIELD VALUE");
        const Json v = literal(tokens[3]);
        if (tokens[1].text == "pref") {
            if (v.is_number_integer())
                w.prefs().setInt(tokens[2].text, v.get<int>());
            else if (v.is_number())
                w.prefs().setFloat(tokens[2].text, v.get<float>());
            else if (v.is_string())
                w.prefs().setString(tokens[2].text, v.get<std::string>());
            else
                throw ScenarioFailure("a preference is a whole number, a number or a \"text\"");
        } else if (tokens[1].text == "field") {
            const Target t = target(w, tokens[2].text);
            if (!t.isValue()) throw ScenarioFailure(tokens[2].text + " is not a field or a property");
            Json value = v;
            if (value.is_string() && !tokens[3].quoted && value.get<std::string>().starts_with("@"))
                value = value.get<std::string>().substr(1);
            SceneReader reader(w);
            try {
                if (t.field)
                    t.field->read(*t.component, value, reader);
                else
                    setProperty(*t.object, t.property, value, reader);
            } catch (const ContentError& e) {
                throw ScenarioFailure(e.what());
            }
        } else {
            throw ScenarioFailure("usage: set pref KEY VALUE | set field TARGET.FIELD VALUE");
        }
    } else if (command == "expect") {
        if (tokens.size() < 2) throw ScenarioFailure("usage: expect pref|save|scene|active|text|field|log|nolog|timescale ...");
        const std::string& what = tokens[1].text;
        auto fail = [](const std::string& expected, const std::string& got) {
            throw ScenarioFailure("expected " + expected + ", got " + got);
        };
        if (what == "pref") {
            need(tokens, 4, "expect pref KEY VALUE|missing");
            const std::string& key = tokens[2].text;
            const auto stored = w.prefs().value(key);
            const std::string wanted = tokens[3].quoted ? show(tokens[3].text) : tokens[3].text;
            if (!tokens[3].quoted && tokens[3].text == "missing") {
                if (stored) fail(key + " missing", std::visit([](const auto& x) { return show(Json(x)); }, *stored));
                return;
            }
            if (!stored) fail(key + " " + wanted, "missing");
            const Json actual = std::visit([](const auto& x) { return Json(x); }, *stored);
            const Json expected = literal(tokens[3]);
            const bool typeOk = !(expected.is_number_float() && std::holds_alternative<int>(*stored)) &&
                                expected.is_string() == actual.is_string();
            if (!typeOk || !sameValue(expected, actual)) fail(key + " " + wanted, show(actual));
        } else if (what == "save") {
            need(tokens, 4, "expect save TAG VALUE|missing");
            const std::string& tag = tokens[2].text;
            const bool stored = w.saveFile().exists(tag);
            if (!tokens[3].quoted && tokens[3].text == "missing") {
                if (stored) fail(tag + " missing", show(w.saveFile().loadFloat(tag)));
                return;
            }
            const Json expected = literal(tokens[3]);
            if (!expected.is_number()) throw ScenarioFailure("the save file holds numbers");
            if (!stored) fail(tag + " " + tokens[3].text, "missing");
            if (!sameValue(expected, w.saveFile().loadFloat(tag))) fail(tag + " " + tokens[3].text, show(w.saveFile().loadFloat(tag)));
        } else if (what == "scene") {
            need(tokens, 3, "expect scene NAME");
            if (w.activeSceneName() != tokens[2].text) fail("scene " + tokens[2].text, w.activeSceneName());
        } else if (what == "active") {
            need(tokens, 4, "expect active TARGET true|false");
            const Json flag = literal(tokens[3]);
            if (!flag.is_boolean()) throw ScenarioFailure("expect active takes true or false");
            GameObject* o = target(w, tokens[2].text).ownerObject();
            if (o->activeSelf() != flag.get<bool>())
                fail(tokens[2].text + " active " + show(flag), o->activeSelf() ? "true" : "false");
        } else if (what == "text") {
            need(tokens, 4, "expect text TARGET \"TEXT\"");
            const Target t = target(w, tokens[2].text);
            auto* label = t.component ? dynamic_cast<TextLabel*>(t.component) : nullptr;
            if (!label && t.ownerObject()) label = t.ownerObject()->getComponent<TextLabel>();
            if (!label) throw ScenarioFailure(tokens[2].text + " carries no TextLabel");
            if (label->text != tokens[3].text) fail("text of " + tokens[2].text + " " + show(tokens[3].text), show(label->text));
        } else if (what == "field") {
            need(tokens, 4, "expect field TARGET.FIELD VALUE");
            const Target t = target(w, tokens[2].text);
            if (!t.isValue()) throw ScenarioFailure(tokens[2].text + " is not a field or a property");
            const Json actual = t.value();
            const Json expected = literal(tokens[3]);
            if (!sameValue(expected, actual)) fail(tokens[2].text + " " + tokens[3].text, show(actual));
        } else if (what == "log" || what == "nolog") {
            need(tokens, 3, "expect log \"TEXT\"");
            const bool found = w.log().contains(tokens[2].text);
            if (what == "log" && !found) fail("a log line with " + show(tokens[2].text), "none");
            if (what == "nolog" && found) fail("no log line with " + show(tokens[2].text), "one");
        } else if (what == "timescale") {
            need(tokens, 3, "expect timescale VALUE");
            const Json expected = literal(tokens[2]);
            if (!expected.is_number()) throw ScenarioFailure("expect timescale takes a number");
            if (!sameValue(expected, w.time().timeScale())) fail("time scale " + tokens[2].text, show(w.time().timeScale()));
        } else {
            throw ScenarioFailure("unknown expectation " + what +
                                  " (pref, save, scene, active, text, field, log, nolog, timescale)");
        }
    } else if (command == "dump") {
        if (tokens.size() > 2) throw ScenarioFailure("usage: dump [TARGET]");
        const Json j = tokens.size() == 1 ? dumpScene(w) : target(w, tokens[1].text).value();
        out_ << j.dump(2) << "\n";
    } else {
        throw ScenarioFailure("unknown command " + command +
                              " (load, frames, wait, call, press, set, expect, dump)");
    }
}

int Scenario::runFile(const std::string& path, std::ostream& err) {
    std::ifstream in(path);
    if (!in) {
        err << path << ": cannot be read\n";
        return 1;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        try {
            execute(line);
        } catch (const ScenarioFailure& e) {
            err << path << ":" << number << ": " << e.what() << "\n";
            return 1;
        }
    }
    return 0;
}

int Scenario::runShell(std::istream& in, bool interactive) {
    std::string line;
    while (true) {
        if (interactive) out_ << "> " << std::flush;
        if (!std::getline(in, line)) break;
        if (line == "quit" || line == "exit") break;
        try {
            execute(line);
            if (interactive && !line.empty() && line[0] != '#') out_ << "ok\n";
        } catch (const ScenarioFailure& e) {
            out_ << e.what() << "\n";
        }
    }
    return 0;
}

}  // namespace frost::app
