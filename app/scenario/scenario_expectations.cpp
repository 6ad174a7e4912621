// The scenario's expectations: `expect pref|save|scene|active|text|field|gone|count|length|result|log|nolog|timescale`,
// `expect axis|button` of the on-screen controls, and `expect state` (state_hash.h).

#include <algorithm>
#include <map>
#include <span>

#include "platform/script.h"
#include "scenario/scenario_input.h"
#include "scenario/scenario_values.h"
#include "scenario/state_hash.h"
#include "platform/store/storage.h"

namespace frost::app::scenario {
namespace {

// Used where a value follows, since that may take several tokens, as in `5 within 1`; the handlers
// with a fixed form use need instead.
void needAtLeast(const Tokens& tokens, std::size_t count, const char* usage) {
    if (tokens.size() < count) throw ScenarioFailure(std::string("usage: ") + usage);
}

bool saysMissing(const Line& l) { return l.tokens.size() == 4 && isWord(l.tokens[3], "missing"); }

void pref(const Line& l) {
    needAtLeast(l.tokens, 4, "expect pref KEY VALUE|missing");
    const std::string& key = l.tokens[2].text;
    const auto stored = prefs(l.world).value(key);
    // The stored kind carries over into the Json, which the strict comparison below depends on. A
    // missing key becomes null.
    const Json actual = stored ? std::visit([](const auto& x) { return Json(x); }, *stored) : Json();
    if (saysMissing(l)) {
        if (stored) fail(key + " missing", show(actual));
        return;
    }
    const Expected e = expectedAt(l, 3);
    // A missing key fails whatever the relation, so even an inequality needs a stored value.
    if (!stored) fail(key + " " + e.written, "missing");
    // Strict, so `3` does not hold for a stored 3.0.
    if (!holds(e, actual, Kinds::Strict)) fail(key + " " + e.written, show(actual));
}

void save(const Line& l) {
    needAtLeast(l.tokens, 4, "expect save TAG VALUE|missing");
    const std::string& tag = l.tokens[2].text;
    const SaveFile& file = saveFile(l.world);
    if (saysMissing(l)) {
        if (file.exists(tag)) fail(tag + " missing", show(file.loadFloat(tag)));
        return;
    }
    const Expected e = expectedAt(l, 3);
    // Every choice of a `one of` list is checked, and a wrong kind is an error in the scenario
    // rather than a failed expectation; it is thrown before the tag is looked up.
    if (!std::all_of(e.values.begin(), e.values.end(), [](const Json& v) { return v.is_number(); }))
        throw ScenarioFailure("the save file holds numbers");
    if (!file.exists(tag)) fail(tag + " " + e.written, "missing");
    if (!holds(e, file.loadFloat(tag))) fail(tag + " " + e.written, show(file.loadFloat(tag)));
}

void scene(const Line& l) {
    need(l.tokens, 3, "expect scene NAME");
    if (l.world.activeSceneName() != l.tokens[2].text) fail("scene " + l.tokens[2].text, l.world.activeSceneName());
}

void active(const Line& l) {
    need(l.tokens, 4, "expect active TARGET true|false");
    const Json flag = literal(l.tokens[3]);
    if (!flag.is_boolean()) throw ScenarioFailure("expect active takes true or false");
    const GameObject& o = objectOf(l.world, l.tokens[2].text);
    if (o.activeSelf() != flag.get<bool>())
        fail(l.tokens[2].text + " active " + show(flag), o.activeSelf() ? "true" : "false");
}

void text(const Line& l) {
    need(l.tokens, 4, "expect text TARGET \"TEXT\"");
    const Target t = target(l.world, l.tokens[2].text);
    // The target may be the label itself or an object that carries one, so the component is tried
    // before its object is searched.
    auto* label = t.component ? dynamic_cast<TextLabel*>(t.component) : nullptr;
    if (!label) label = objectOf(l.world, l.tokens[2].text).getComponent<TextLabel>();
    if (!label) throw ScenarioFailure(l.tokens[2].text + " carries no TextLabel");
    if (label->text != l.tokens[3].text)
        fail("text of " + l.tokens[2].text + " " + show(l.tokens[3].text), show(label->text));
}

void field(const Line& l) {
    needAtLeast(l.tokens, 4, "expect field TARGET.FIELD VALUE");
    const Target t = target(l.world, l.tokens[2].text);
    if (!t.isValue()) throw ScenarioFailure(l.tokens[2].text + " is not a field or a property");
    const Expected e = expectedAt(l, 3);
    const Json actual = t.value();
    if (!holds(e, actual))
        fail(l.tokens[2].text + " " + e.written,
             show(actual) + (t.field && t.field->isPrivate() ? " (private to " + t.holder->type().name() + ")" : ""));
}

void gone(const Line& l) {
    need(l.tokens, 3, "expect gone TARGET");
    const std::string& path = l.tokens[2].text;
    Target t;
    // Resolved here rather than through target, because a missing path is a pass for this
    // expectation, while any other reason for not resolving is still an error.
    try {
        t = resolveTarget(l.world, path);
    } catch (const TargetError& e) {
        if (e.reason() == TargetError::Reason::Missing) return;
        throw ScenarioFailure("cannot find " + path + ": " + e.what());
    }
    const GameObject* o = t.ownerObject();
    if (o == nullptr && t.field && t.value().is_null()) return;  // an empty reference
    // Refuses plain values: a property, or a field that leads to no object and is not null, has
    // nothing that could be destroyed.
    if (o == nullptr || (t.isValue() && !t.field))
        throw ScenarioFailure("expect gone takes an object, a component or a reference, and " + path + " is a value");
    // An object marked for destruction still resolves, but already counts as gone.
    if (!o->markedForDestruction()) fail(path + " gone", o->path());
}

void count(const Line& l) {
    needAtLeast(l.tokens, 4, "expect count Type|@Name N");
    const Expected e = expectedAt(l, 3);
    std::size_t n = 0;
    try {
        // A TargetError is reworded as the scenario's own error, so a type that cannot be resolved
        // is not taken for a count of 0.
        n = countTargets(l.world, l.tokens[2].text);
    } catch (const TargetError& error) {
        throw ScenarioFailure(error.what());
    }
    if (!holds(e, n)) fail("count of " + l.tokens[2].text + " " + e.written, std::to_string(n));
}

void length(const Line& l) {
    needAtLeast(l.tokens, 4, "expect length TARGET.FIELD N");
    const Target t = target(l.world, l.tokens[2].text);
    const Json list = t.isValue() ? t.value() : Json();
    if (!list.is_array()) throw ScenarioFailure(l.tokens[2].text + " is not a list");
    const Expected e = expectedAt(l, 3);
    if (!holds(e, list.size())) fail("length of " + l.tokens[2].text + " " + e.written, std::to_string(list.size()));
}

void result(const Line& l) {
    needAtLeast(l.tokens, 3, "expect result VALUE");
    const State& s = l.state;
    // resultOf and result together give three states: no call yet, which is an error; a call that
    // returned nothing, which fails the expectation; and a value to compare. fail has to throw,
    // since the last line dereferences result.
    if (s.resultOf.empty()) throw ScenarioFailure("expect result follows a call (or fire)");
    const Expected e = expectedAt(l, 2);
    if (!s.result) fail("result of " + s.resultOf + " " + e.written, "nothing (it returns nothing)");
    if (!holds(e, *s.result)) fail("result of " + s.resultOf + " " + e.written, show(*s.result));
}

// The log lines to search, and the text: `"TEXT"`, `"TEXT" since mark`.
struct LogQuery {
    // A view into the log, not a copy, so a query has to be used before the log changes.
    std::span<const LogLine> lines;
    std::string text;
    std::string since;  // " since the mark", for messages
};

// Takes the optional `since mark` off the end first, so that exactly one token, the text at
// textAt, must remain. textAt is 2 for the plain forms and 4 after `count N`.
LogQuery logQuery(const Line& l, std::size_t textAt, const char* usage) {
    std::size_t end = l.tokens.size();
    const bool sinceMark = end >= 2 && isWord(l.tokens[end - 2], "since") && isWord(l.tokens[end - 1], "mark");
    if (sinceMark) end -= 2;
    if (end != textAt + 1) throw ScenarioFailure(std::string("usage: ") + usage);
    const Log& log = l.world.log();
    std::span<const LogLine> lines(log.lines());
    if (sinceMark) {
        if (!l.state.mark) throw ScenarioFailure("since mark, but no mark has been set (mark)");
        // The mark counts dropped lines too, so those dropped by now are subtracted to get an
        // index into the held ones. With a mark of 120, 50 dropped and 100 held, 70 are skipped
        // and 30 searched. With 200 dropped the inner min makes the skip 0, as all held lines are
        // newer; the outer min keeps the skip within the span.
        lines = lines.subspan(std::min(lines.size(), *l.state.mark - std::min(*l.state.mark, log.dropped())));
    }
    return {lines, l.tokens[textAt].text, sinceMark ? " since the mark" : ""};
}

std::size_t countLines(const LogQuery& q) {
    // Counts lines, not occurrences: a line with the text twice counts once, and the text may
    // stand anywhere in the message.
    return static_cast<std::size_t>(std::count_if(q.lines.begin(), q.lines.end(), [&](const LogLine& line) {
        return line.message.find(q.text) != std::string::npos;
    }));
}

void log(const Line& l) {
    if (l.tokens.size() >= 3 && isWord(l.tokens[2], "count")) {
        const char* usage = "expect log count N \"TEXT\" [since mark]";
        if (l.tokens.size() < 5) throw ScenarioFailure(std::string("usage: ") + usage);
        const Json n = literal(l.tokens[3]);
        if (!n.is_number_integer() || n.get<long long>() < 0)
            throw ScenarioFailure("expect log count takes a whole number of at least 0");
        const LogQuery q = logQuery(l, 4, usage);
        const std::size_t found = countLines(q);
        // Exact, unlike the plain form, for which one line is enough. A count of 0 says the same
        // as `nolog`.
        if (Json(found) != n) fail(show(n) + " log lines with " + show(q.text) + q.since, std::to_string(found));
        return;
    }
    const LogQuery q = logQuery(l, 2, "expect log \"TEXT\" [since mark]");
    if (countLines(q) == 0) fail("a log line with " + show(q.text) + q.since, "none");
}

void nolog(const Line& l) {
    const LogQuery q = logQuery(l, 2, "expect nolog \"TEXT\" [since mark]");
    if (const std::size_t found = countLines(q); found > 0)
        fail("no log line with " + show(q.text) + q.since, std::to_string(found));
}

void timescale(const Line& l) {
    needAtLeast(l.tokens, 3, "expect timescale VALUE");
    const Expected e = expectedAt(l, 2);
    if (!std::all_of(e.values.begin(), e.values.end(), [](const Json& v) { return v.is_number(); }))
        throw ScenarioFailure("expect timescale takes a number");
    const float scale = l.world.time().timeScale();
    // The float is widened for the comparison, where the relative margin absorbs the rounding:
    // 0.1f is about 0.1000000015, well within 0.00001 of `0.1`.
    if (!holds(e, scale)) fail("time scale " + e.written, show(scale));
}

}  // namespace

// Shown in the messages of `expect`. The handler table below is separate, so a new expectation has
// to be entered in both.
const char* const kExpectations =
    "pref, save, scene, active, text, field, gone, count, length, result, log, nolog, timescale, analytics, ads, image, "
    "axis, button, state";

namespace {
const HandlerTable& expectations() {
    static const HandlerTable handlers{
        {"pref", pref},   {"save", save},   {"scene", scene},        {"active", active}, {"text", text},
        {"field", field}, {"gone", gone},   {"count", count},        {"length", length}, {"result", result},
        {"log", log},     {"nolog", nolog}, {"timescale", timescale}, {"analytics", analyticsExpectation},
        {"ads", adsExpectation}, {"image", imageExpectation}, {"axis", expectAxis}, {"button", expectButton},
        {"state", stateExpectation}};
    return handlers;
}
}  // namespace

Handler expectation(const std::string& name) { return handlerIn(expectations(), name); }

std::vector<std::string> expectationNames() { return namesIn(expectations()); }

}  // namespace frost::app::scenario
