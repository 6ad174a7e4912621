/*
 * Turns a request's text into a typed Request, or throws a Refusal that says what was wrong with
 * it. decodeRequest checks the size, parses, walks the text once more with PlainText, and then
 * gives the object to command(), which picks the checks by the operation's name. Each operation
 * has onlyKeys turn down unknown keys before its values are read. Nothing here touches the game: a
 * token is only required to be a text that is not empty, and an id is not looked up.
 */
#include "serve/serve_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/data/content_error.h"
#include "platform/data/json_text.h"

namespace frost::app::serve {
namespace {

// Being [[noreturn]], it lets the code after a check use the value without an else, and lets
// command() end without a return.
[[noreturn]] void refuse(const std::string& reason) { throw Refusal(400, reason); }

// What the JSON reader would take without a word: a key named twice in one
// object, of which the last would win, and a NUL in a text, which would
// cut it short wherever it is shown. Run over a text already read whole.
class PlainText final : public nlohmann::json_sax<Json> {
public:
    // True tells the parser to go on; plain values need no check of their own.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_array(std::size_t) override {
        // Arrays get an entry too, so that each end pops what its start pushed and where() can
        // tell the two apart.
        objects_.push_back({true, {}, {}});
        return true;
    }
    bool end_array() override { return end(); }
    bool start_object(std::size_t) override {
        objects_.push_back({false, {}, {}});
        return true;
    }
    bool end_object() override { return end(); }
    // The message names the key that the text stands under: for a text in the array of "line",
    // that is "line".
    bool string(string_t& text) override {
        if (text.find('\0') != std::string::npos)
            refuse("a text holds a NUL (\\u0000)" + (where().empty() ? std::string() : " in \"" + where() + "\""));
        return true;
    }
    bool key(string_t& name) override {
        if (name.find('\0') != std::string::npos) refuse("a key holds a NUL (\\u0000)");
        // Whatever was opened inside has been popped again when a key comes, so the last entry is
        // the object that the key belongs to.
        Object& object = objects_.back();
        // insert reports false in `second` when the name is already there. Each object has its own
        // set, so a nested object may use a name of the outer one again.
        if (!object.keys.insert(name).second)
            refuse("the key \"" + name.substr(0, 40) + "\" is named twice in one object");
        // Kept for where(), in case the value that follows holds a NUL.
        object.last = name;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Object {
        bool array;
        std::set<std::string> keys;
        std::string last;
    };
    bool end() {
        objects_.pop_back();
        return true;
    }
    std::string where() const {
        // Goes from the innermost level outwards past the arrays, which have no key to name. A
        // text outside any object gives an empty name, and the message then leaves the place out.
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            if (!it->array) return it->last.substr(0, 40);
        return {};
    }
    std::vector<Object> objects_;
};

// The names come from the same array that declared() searches, so the message lists just what is
// accepted.
template <std::size_t N>
std::string listOf(const std::string_view (&names)[N]) {
    std::string out;
    for (std::string_view n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

template <std::size_t N>
bool declared(const std::string_view (&names)[N], const std::string& name) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Every key of `object` must be one the operation takes: a misspelt key
// would otherwise be ignored without a word.
void onlyKeys(const Json& object, const std::string& op, std::initializer_list<std::string_view> allowed) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        // These two belong to the request itself, so the operations leave them out of their lists.
        if (key == "token" || key == "op") continue;
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            std::string takes;
            for (std::string_view a : allowed) takes += (takes.empty() ? "" : ", ") + std::string(a);
            refuse("\"" + op + "\" takes " + (takes.empty() ? "no other key" : takes) + ", not \"" + key + "\"");
        }
    }
}

std::string shortNumber(double v) {
    char text[32];
    // %g keeps the limits short in a message: 1 stays 1, and 1e6 is shown as 1e+06.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

float finiteNumber(const Json& value, const std::string& what, double low, double high) {
    if (!value.is_number()) refuse(what + " must be a number");
    const double v = value.get<double>();
    // The range is checked on the double, before the cast: a value too large for a float is
    // refused, not turned into something else.
    if (!std::isfinite(v) || v < low || v > high)
        refuse(what + " must be a number from " + shortNumber(low) + " to " + shortNumber(high));
    return static_cast<float>(v);
}

ObjectId objectId(const Json& object, const std::string& op) {
    // Indexing a const Json with a key it does not have is undefined, so contains() must come
    // first, here and for the other keys.
    if (!object.contains("target")) refuse("\"" + op + "\" needs a \"target\": the id of an object");
    const Json& t = object["target"];
    // The parser stores a whole number as unsigned only when it is written without a minus sign or
    // a fraction, so -1 and 2.0 are both refused.
    if (!t.is_number_unsigned()) refuse("\"target\" must be the id of an object (a whole number from 0)");
    return t.get<ObjectId>();
}

// Each part may be missing, and an input with none of them is accepted as a command that sets
// nothing.
InputCommand input(const Json& body) {
    onlyKeys(body, "input", {"axes", "buttons", "aim", "swipe"});
    InputCommand in;
    if (body.contains("axes")) {
        if (!body["axes"].is_object()) refuse("\"axes\" must be an object of axis names and values");
        for (const auto& [name, value] : body["axes"].items()) {
            // The name is checked before the value, so a misspelt axis is answered with the list
            // of axes and not with a complaint about its number.
            if (!declared(kAxes, name)) refuse("no axis named \"" + name + "\" (the axes: " + listOf(kAxes) + ")");
            in.axes.emplace_back(name, finiteNumber(value, "the axis " + name, -1, 1));
        }
    }
    if (body.contains("buttons")) {
        if (!body["buttons"].is_object()) refuse("\"buttons\" must be an object of button names and true or false");
        for (const auto& [name, value] : body["buttons"].items()) {
            if (!declared(kButtons, name))
                refuse("no input button named \"" + name + "\" (the buttons: " + listOf(kButtons) + ")");
            if (!value.is_boolean()) refuse("the button " + name + " must be true (held) or false (let go)");
            in.buttons.emplace_back(name, value.get<bool>());
        }
    }
    if (body.contains("aim")) {
        const Json& aim = body["aim"];
        if (!aim.is_array() || aim.size() != 2) refuse("\"aim\" must be a point on the ground, [x, z]");
        // The order is x, then z: the second number goes into the Vec2's second place, though it
        // is a depth on the ground and not a height.
        in.aim = Vec2{finiteNumber(aim[0], "the aim's x", -1e6, 1e6), finiteNumber(aim[1], "the aim's z", -1e6, 1e6)};
    }
    if (body.contains("swipe")) {
        const Json& swipe = body["swipe"];
        if (!swipe.is_array() || swipe.size() != 2) refuse("\"swipe\" must be a drag across the screen, [right, up]");
        // A drag is within the screen; a few heights allow for a wide one.
        in.swipe = Vec2{finiteNumber(swipe[0], "the swipe's right", -10, 10), finiteNumber(swipe[1], "the swipe's up", -10, 10)};
    }
    return in;
}

TimeCommand time(const Json& body) {
    onlyKeys(body, "time", {"paused", "speed"});
    TimeCommand t;
    if (body.contains("paused")) {
        if (!body["paused"].is_boolean()) refuse("\"paused\" must be true or false");
        t.paused = body["paused"].get<bool>();
    }
    if (body.contains("speed")) {
        const Json& s = body["speed"];
        // The type is checked before get, which throws for a text. A plain 0 is refused because 0
        // is what "max" is turned into below; a page has to ask for it by name.
        const bool known = s == "max" || (s.is_number_integer() && std::find(std::begin(kSpeeds), std::end(kSpeeds),
                                                                             s.get<std::int64_t>()) != std::end(kSpeeds) &&
                                          s.get<std::int64_t>() != 0);
        if (!known) refuse("\"speed\" must be 1, 4, 16 or \"max\"");
        // runGame takes a speed of 0 as frames without pacing.
        t.speed = s == "max" ? 0 : s.get<int>();
    }
    if (!t.paused && !t.speed) refuse("\"time\" needs \"paused\" or \"speed\"");
    return t;
}

Command command(const std::string& op, const Json& body) {
    if (op == "input") return input(body);
    if (op == "press") {
        onlyKeys(body, op, {"target"});
        return PressCommand{objectId(body, op)};
    }
    if (op == "slide") {
        onlyKeys(body, op, {"target", "value"});
        if (!body.contains("value")) refuse("\"slide\" needs a \"value\"");
        // Values in braces are worked out from left to right, so a bad target is reported before a
        // number out of range.
        return SlideCommand{objectId(body, op), finiteNumber(body["value"], "\"value\"", -1e9, 1e9)};
    }
    if (op == "choose") {
        onlyKeys(body, op, {"target", "value"});
        // Compared as 64 bits, before the value is narrowed to int: 4294967296 is refused here,
        // where a 32-bit int could have made it 0, a valid index.
        if (!body.contains("value") || !body["value"].is_number_integer() || body["value"].get<std::int64_t>() < 0 ||
            body["value"].get<std::int64_t>() > 1000)
            refuse("\"choose\" needs a \"value\": the index of an entry, from 0 to 1000");
        return ChooseCommand{objectId(body, op), body["value"].get<int>()};
    }
    if (op == "time") return time(body);
    if (op == "step") {
        onlyKeys(body, op, {});
        return StepCommand{};
    }
    if (op == "drive") {
        onlyKeys(body, op, {});
        return DriveCommand{};
    }
    if (op == "scenario") {
        onlyKeys(body, op, {"line"});
        // This check also guards the get_ref below, which throws when the value is not a text.
        if (!body.contains("line") || !body["line"].is_string()) refuse("\"scenario\" needs a \"line\" of text");
        // One line, as a recording keeps it: a page sends several one by one.
        if (body["line"].get_ref<const std::string&>().find_first_of("\r\n") != std::string::npos)
            refuse("a scenario \"line\" holds no line break: send each line by itself");
        return ScenarioCommand{body["line"].get<std::string>()};
    }
    if (op == "start") {
        onlyKeys(body, op, {});
        return StartCommand{};
    }
    if (op == "seek") {
        onlyKeys(body, op, {"frame"});
        // A missing frame becomes a null, which is no unsigned number, so missing and malformed
        // frames share one message.
        const Json& frame = body.contains("frame") ? body["frame"] : Json();
        if (!frame.is_number_unsigned() || frame.get<std::uint64_t>() > kMaxSeekFrame)
            refuse("\"seek\" needs a \"frame\": a whole number from 0 to " + std::to_string(kMaxSeekFrame));
        return SeekCommand{frame.get<std::int64_t>()};
    }
    // A new operation needs a branch above and its name in this list. The name sent is cut to 40
    // bytes, so that a long one is not echoed whole.
    refuse("unknown operation \"" + op.substr(0, 40) +
           "\" (the operations: input, press, slide, choose, time, step, drive, scenario, start, seek)");
}

}  // namespace

Request decodeRequest(std::string_view body) {
    // Checked before the body is copied and parsed, and answered with 413, not the 400 that
    // refuse() gives.
    if (body.size() > kMaxRequestBytes)
        throw Refusal(413, "the request holds " + std::to_string(body.size()) + " bytes; at most " +
                               std::to_string(kMaxRequestBytes) + " are read");
    Json j;
    try {
        j = parseJsonText(std::string(body), "the request");
    } catch (const ContentError& e) {
        refuse(e.what());
    } catch (const Json::exception& e) {  // what the streaming check lets through, the parser still refuses
        refuse(std::string("the request is not valid JSON: ") + e.what());
    }
    PlainText plain;
    // A repeated key leaves only one value in `j`, so it can be found in the text alone. The
    // walk's result is not needed, since the text has parsed once already; what PlainText objects
    // to leaves as a Refusal thrown from its callbacks.
    Json::sax_parse(body, &plain);
    // Comes before the lookups by name below, which need an object.
    if (!j.is_object()) refuse("a request is a JSON object with \"token\" and \"op\"");
    if (!j.contains("token") || !j["token"].is_string() || j["token"].get<std::string>().empty())
        refuse("a request needs the \"token\" that the page's stream gave it");
    if (!j.contains("op") || !j["op"].is_string()) refuse("a request needs an \"op\": the operation's name");
    return Request{j["token"].get<std::string>(), command(j["op"].get<std::string>(), j)};
}

ObjectId decodeObjectId(std::string_view text) {
    ObjectId id = 0;
    // from_chars stops at the first character that does not fit: "12a" reads as 12 with `end` at
    // the a, so only an `end` at the end of the text is accepted. A number too large for an
    // ObjectId sets `error`.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Refusal(400, "\"id\" must be the id of an object (a whole number from 0), not \"" +
                               std::string(text.substr(0, 40)) + "\"");
    return id;
}

}  // namespace frost::app::serve
