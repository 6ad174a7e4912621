// The scenario's expectations: `expect pref|save|scene|active|text|field|log|nolog|timescale`.

#include <map>

#include "platform/script.h"
#include "scenario_values.h"
#include "platform/store/storage.h"

namespace frost::app::scenario {
namespace {

// Quotes make the difference: missing asks for absence, while "missing" is an ordinary text to
// compare with.
bool saysMissing(const Token& t) { return !t.quoted && t.text == "missing"; }

void pref(const Line& l) {
    need(l.tokens, 4, "expect pref KEY VALUE|missing");
    const std::string& key = l.tokens[2].text;
    const Token& wanted = l.tokens[3];
    const auto stored = prefs(l.world).value(key);
    const auto asJson = [](const auto& x) { return Json(x); };
    if (saysMissing(wanted)) {
        // fail throws and does not return, which is why the code after each of these checks can
        // rely on the condition it tested.
        if (stored) fail(key + " missing", show(std::visit(asJson, *stored)));
        return;
    }
    // Used in the failure message alone. A quoted text is shown with its quotes again, so that "3"
    // and 3 can be told apart there.
    const std::string shown = wanted.quoted ? show(wanted.text) : wanted.text;
    if (!stored) fail(key + " " + shown, "missing");
    const Json actual = std::visit(asJson, *stored);
    const Json expected = literal(wanted);
    // A number with a point wants a stored float; text wants text.
    const bool kindMatches = !(expected.is_number_float() && std::holds_alternative<int>(*stored)) &&
                             expected.is_string() == actual.is_string();
    if (!kindMatches || !sameValue(expected, actual)) fail(key + " " + shown, show(actual));
}

void save(const Line& l) {
    need(l.tokens, 4, "expect save TAG VALUE|missing");
    const std::string& tag = l.tokens[2].text;
    const SaveFile& file = saveFile(l.world);
    if (saysMissing(l.tokens[3])) {
        if (file.exists(tag)) fail(tag + " missing", show(file.loadFloat(tag)));
        return;
    }
    const Json expected = literal(l.tokens[3]);
    // A wrongly written line throws ScenarioFailure directly, while a value that differs goes
    // through fail with its expected and got wording. A quoted "5" is a text and stops here.
    if (!expected.is_number()) throw ScenarioFailure("the save file holds numbers");
    if (!file.exists(tag)) fail(tag + " " + l.tokens[3].text, "missing");
    // The existence check comes first so that an absent tag is reported as missing rather than
    // compared as a number. sameValue's tolerance absorbs float rounding, so a written 0.1 matches
    // a stored float 0.1.
    if (!sameValue(expected, file.loadFloat(tag))) fail(tag + " " + l.tokens[3].text, show(file.loadFloat(tag)));
}

void scene(const Line& l) {
    need(l.tokens, 3, "expect scene NAME");
    // Compares the token's text as written, without going through literal, so quotes around the
    // name make no difference.
    if (l.world.activeSceneName() != l.tokens[2].text) fail("scene " + l.tokens[2].text, l.world.activeSceneName());
}

void active(const Line& l) {
    need(l.tokens, 4, "expect active TARGET true|false");
    const Json flag = literal(l.tokens[3]);
    // The flag must be the bare word true or false. The numbers 0 and 1 and a quoted "true" are
    // refused as a badly written line, not reported as a mismatch.
    if (!flag.is_boolean()) throw ScenarioFailure("expect active takes true or false");
    const GameObject* o = target(l.world, l.tokens[2].text).ownerObject();
    if (o->activeSelf() != flag.get<bool>())
        fail(l.tokens[2].text + " active " + show(flag), o->activeSelf() ? "true" : "false");
}

void text(const Line& l) {
    need(l.tokens, 4, "expect text TARGET \"TEXT\"");
    const Target t = target(l.world, l.tokens[2].text);
    // A target that is itself a TextLabel is used directly. For another component, or for an
    // object, the label is looked up on the owner object, so naming the object is enough.
    auto* label = t.component ? dynamic_cast<TextLabel*>(t.component) : nullptr;
    if (!label && t.ownerObject()) label = t.ownerObject()->getComponent<TextLabel>();
    if (!label) throw ScenarioFailure(l.tokens[2].text + " carries no TextLabel");
    // The whole text must match exactly, including case and spaces. literal is not applied, so an
    // unquoted 10 is compared as the text 10 and not as a number.
    if (label->text != l.tokens[3].text)
        fail("text of " + l.tokens[2].text + " " + show(l.tokens[3].text), show(label->text));
}

void field(const Line& l) {
    need(l.tokens, 4, "expect field TARGET.FIELD VALUE");
    const Target t = target(l.world, l.tokens[2].text);
    if (!t.isValue()) throw ScenarioFailure(l.tokens[2].text + " is not a field or a property");
    const Json actual = t.value();
    // The comparison follows sameValue, so numbers have a tolerance, lists are compared item by
    // item, and @Door matches a reference written as a path that ends in Door.
    if (!sameValue(literal(l.tokens[3]), actual)) fail(l.tokens[2].text + " " + l.tokens[3].text, show(actual));
}

void log(const Line& l) {
    need(l.tokens, 3, "expect log \"TEXT\"");
    // Looks at the log as it stands when this line runs. Text that a later frame logs does not
    // count, so the frames that produce it must have run first.
    if (!l.world.log().contains(l.tokens[2].text)) fail("a log line with " + show(l.tokens[2].text), "none");
}

void nolog(const Line& l) {
    need(l.tokens, 3, "expect nolog \"TEXT\"");
    // Says nothing about later frames: the same text may still be logged after this line has
    // passed.
    if (l.world.log().contains(l.tokens[2].text)) fail("no log line with " + show(l.tokens[2].text), "one");
}

void timescale(const Line& l) {
    need(l.tokens, 3, "expect timescale VALUE");
    const Json expected = literal(l.tokens[2]);
    if (!expected.is_number()) throw ScenarioFailure("expect timescale takes a number");
    // Read as a float and compared with the tolerance of sameValue, so a written 0.1 matches
    // although the float is not exactly 0.1.
    const float scale = l.world.time().timeScale();
    if (!sameValue(expected, scale)) fail("time scale " + l.tokens[2].text, show(scale));
}

}  // namespace

// Shown by the expect command when the name is absent or unknown. It is kept by hand beside the
// map below, so the two must change together.
const char* const kExpectations = "pref, save, scene, active, text, field, log, nolog, timescale";

Handler expectation(const std::string& name) {
    static const std::map<std::string, Handler> handlers{
        {"pref", pref},   {"save", save}, {"scene", scene}, {"active", active},      {"text", text},
        {"field", field}, {"log", log},   {"nolog", nolog}, {"timescale", timescale}};
    const auto it = handlers.find(name);
    // An unknown name gives null instead of throwing. The caller must test for it before calling,
    // and can then word the failure itself.
    return it == handlers.end() ? nullptr : it->second;
}

}  // namespace frost::app::scenario
