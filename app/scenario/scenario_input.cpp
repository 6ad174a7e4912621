/*
 * Turns command lines into calls on the world's Input: axes, virtual buttons, pointer taps, swipes
 * and the crosshair. Each handler checks its tokens and numbers before it changes Input, so a
 * refused line leaves the controls as they were. The two expectations read the same Input back,
 * and namesATarget tells `press` whether its argument is a target or a virtual button.
 */
#include "scenario/scenario_input.h"

#include <cmath>

#include "platform/core/type_info.h"
#include "platform/input/input.h"

namespace frost::app::scenario {
namespace {

float numberAt(const Line& l, std::size_t i, const char* what) {
    const Json v = valueAt(l, i);
    if (i != l.tokens.size()) throw ScenarioFailure("unexpected " + l.tokens[i].text + " after the " + what);
    if (!v.is_number()) fail(std::string("a number for the ") + what, show(v));
    return floatOf(v, what);
}

// Two finite numbers after the command, as `what` names them.
Vec2 twoNumbers(const Line& l, const char* usage, const char* what) {
    need(l.tokens, 3, usage);
    Vec2 at;
    for (std::size_t k = 0; k < 2; ++k) {
        const Json v = literal(l.tokens[k + 1]);
        // Checked before floatOf narrows the double, so NaN and infinity are refused with the
        // wording of the command.
        if (!v.is_number() || !std::isfinite(v.get<double>())) fail(what, show(v));
        (k == 0 ? at.x : at.y) = floatOf(v, what);
    }
    return at;
}

}  // namespace

bool namesATarget(const Token& t) {
    if (t.quoted || t.text.starts_with("@") || t.text.find('.') != std::string::npos) return true;
    // A bare word can still be a registered type, so it means a button only when neither lookup
    // finds one.
    return TypeRegistry::global().find(t.text) != nullptr || TypeRegistry::global().findStatic(t.text) != nullptr;
}

void axis(const Line& l) {
    if (l.tokens.size() < 3) throw ScenarioFailure("usage: axis NAME VALUE");
    const float value = numberAt(l, 2, "axis's value");
    // Written as a negation so that NaN, which fails both comparisons, is refused as well.
    if (!(value >= -1 && value <= 1)) fail("an axis value from -1 to 1", show(value));
    Input::of(l.world).setAxis(l.tokens[1].text, value);
}

void pressButton(const Line& l) {
    need(l.tokens, 2, "press BUTTON");
    Input::of(l.world).press(l.tokens[1].text);
}

void release(const Line& l) {
    need(l.tokens, 2, "release BUTTON");
    Input::of(l.world).release(l.tokens[1].text);
}

void pointer(const Line& l) {
    const Vec2 at = twoNumbers(l, "pointer X Y", "pixels X Y");
    Input& input = Input::of(l.world);
    // Moved before it is pressed, so that the press lands on the new position; no frame runs
    // between press and release.
    input.movePointer(at);
    input.pressPointer();
    input.releasePointer();
}

void swipe(const Line& l) { Input::of(l.world).swipe(twoNumbers(l, "swipe RIGHT UP", "screen heights RIGHT UP")); }

void aim(const Line& l) {
    const char* usage = "usage: aim X Y Z | aim [X, Y, Z] | aim = TARGET";
    if (l.tokens.size() < 2) throw ScenarioFailure(usage);
    std::size_t i = 1;
    const Vec3 point = pointAt(l, i);
    if (i != l.tokens.size()) throw ScenarioFailure(usage);
    Input::of(l.world).aimAt(point);
}

void expectAxis(const Line& l) {
    if (l.tokens.size() < 4) throw ScenarioFailure("usage: expect axis NAME VALUE");
    const Expected e = expectedAt(l, 3);
    const float value = Input::of(l.world).axis(l.tokens[2].text);
    if (!holds(e, value)) fail("axis " + l.tokens[2].text + " " + e.written, show(value));
}

void expectButton(const Line& l) {
    need(l.tokens, 4, "expect button NAME held|released");
    const bool held = isWord(l.tokens[3], "held");
    // Any other word is an error, not a synonym for released.
    if (!held && !isWord(l.tokens[3], "released")) throw ScenarioFailure("expect button takes held or released");
    const bool actual = Input::of(l.world).held(l.tokens[2].text);
    if (actual != held) fail(l.tokens[2].text + " " + l.tokens[3].text, actual ? "held" : "released");
}

}  // namespace frost::app::scenario
