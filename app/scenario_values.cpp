/*
 * Turns the text of a scenario line into tokens and typed values, and compares such values with
 * what the game holds. A line is split by tokenize, its length is checked by need, and its tokens
 * then become JSON, targets or arguments. Whether a token was quoted travels with it and decides
 * later whether it is plain text or may be a number, a keyword or an @ reference. Problems are
 * raised as ScenarioFailure, except in SceneReader, which hands its reason back to the caller.
 * Nothing is remembered between calls.
 */
#include "scenario_values.h"

#include <cmath>

#include "platform/data/codecs.h"
#include "platform/script.h"

namespace frost::app::scenario {

Tokens tokenize(std::string_view line) {
    Tokens tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // A # starts a comment only where a token could begin. In a#b it is part of the token, and
        // inside quotes it is text.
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
                // A backslash followed by n gives a line break; before any other character it
                // gives that character, which is how a quote or a backslash is written inside a
                // text.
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
            // Spaces end the token only at depth 0, so [1, 2, 3] stays whole. A bracket that is
            // not closed takes in the rest of the line.
            while (i < line.size() && (depth > 0 || !std::isspace(static_cast<unsigned char>(line[i])))) {
                if (line[i] == '[' || line[i] == '{') ++depth;
                if (line[i] == ']' || line[i] == '}') --depth;
                t.text += line[i++];
            }
        }
        // Pushed even when the text is empty, so "" counts as a token. No space is needed after a
        // closing quote: "a"b gives two tokens.
        tokens.push_back(std::move(t));
    }
    return tokens;
}

Json literal(const Token& t) {
    if (t.quoted) return t.text;
    const std::string& s = t.text;
    if (s == "true") return true;
    if (s == "false") return false;
    if (s == "null") return nullptr;
    if (!s.empty() && (s[0] == '[' || s[0] == '{' || s[0] == '-' || std::isdigit(static_cast<unsigned char>(s[0])) ||
                       s[0] == '.')) {
        // The false argument makes parse return a discarded value instead of throwing. A word that
        // merely begins like a number, such as 3rd, then falls through and stays text.
        Json j = Json::parse(s, nullptr, false);
        if (!j.is_discarded()) return j;
    }
    return s;
}

std::string show(const Json& j) { return j.dump(); }

bool sameValue(const Json& expected, const Json& actual) {
    if (expected.is_number() && actual.is_number()) {
        const double e = expected.get<double>(), a = actual.get<double>();
        // The allowed difference grows with the expected value above 1: 0.0001 for an expected
        // 0.5, but 0.2 for an expected 2000.
        return std::abs(e - a) <= 1e-4 * std::max(1.0, std::abs(e));
    }
    if (expected.is_string() && expected.get<std::string>().starts_with("@") && (actual.is_string() || actual.is_null())) {
        if (actual.is_null()) return false;
        const std::string name = expected.get<std::string>().substr(1);
        const std::string path = actual.get<std::string>();
        // The slash keeps the match to whole names: @Door fits Door and Room/Door, but not
        // BackDoor.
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
    // Integers are tested first because is_number accepts them too: 3 becomes an int and 3.5 a
    // float. A bool fits none of the cases and ends in the failure below.
    if (v.is_number_integer()) return v.get<int>();
    if (v.is_number()) return v.get<float>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (!t.quoted && s.starts_with("@")) {
            Target o = target(world, s);
            // The reference is to the owner object, even when the path names something on it. A
            // quoted "@Name" does not come here and is passed as text.
            return Ref<GameObject>(o.ownerObject());
        }
        return s;
    }
    if (v.is_null()) return Ref<GameObject>();
    throw ScenarioFailure("an argument is a number, a \"text\" or an @Object, not " + t.text);
}

void need(const Tokens& tokens, std::size_t count, const char* usage) {
    if (tokens.size() != count) throw ScenarioFailure(std::string("usage: ") + usage);
}

// Each value is read into a local first and applied afterwards, so a read that throws leaves the
// object as it was.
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

void fail(const std::string& expected, const std::string& got) {
    throw ScenarioFailure("expected " + expected + ", got " + got);
}

// Puts back the @ that target paths carry and names do not. A failed lookup does not throw: the
// result is null and whyNot holds the reason.
GameObject* SceneReader::resolveObject(std::string_view name, std::string& whyNot) {
    try {
        return resolveTarget(world_, "@" + std::string(name)).ownerObject();
    } catch (const TargetError& e) {
        whyNot = e.what();
        return nullptr;
    }
}

}  // namespace frost::app::scenario
