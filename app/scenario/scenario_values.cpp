/*
 * Reads what follows a command word in a scenario line: values, points, call arguments and
 * expectations. The readers start at a token index, and valueAt and pointAt move it past what they
 * used, so that callers can read one item after another. A `= TARGET` is resolved in the line's
 * world at that moment, through target, which also turns lookup errors into ScenarioFailure.
 * expectedAt is built on valueAt, and argumentsAt tries objects and references before it. The
 * number helpers refuse what would not fit a float or an int instead of cutting it off.
 */
#include "scenario/scenario_values.h"

#include <cfloat>
#include <climits>
#include <cmath>

namespace frost::app::scenario {
namespace {

// A quoted "5" is not a number here, so pointAt does not take it for a coordinate.
bool isNumber(const Token& t) { return !t.quoted && literal(t).is_number(); }

// Gives nothing for a value of another shape, so that each caller can word its own error. Three
// numbers of which one is too large for a float throw instead, from floatOf.
std::optional<Vec3> asPoint(const Json& j) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        return std::nullopt;
    return Vec3{floatOf(j[0], "a coordinate"), floatOf(j[1], "a coordinate"), floatOf(j[2], "a coordinate")};
}

Argument argumentOf(const Json& v, const std::string& written) {
    // Whole numbers are asked for first because JSON counts them as numbers too; in the other
    // order 5 would be passed as a float. As it stands, 5 becomes an int and 5.0 a float.
    if (v.is_number_integer()) return wholeOf(v, "an argument");
    if (v.is_number()) return floatOf(v, "an argument");
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_null()) return Ref<GameObject>();
    if (const auto p = asPoint(v)) return *p;
    throw ScenarioFailure(
        "an argument is a number, a \"text\", true or false, a point [x, y, z], an @Object or null, not " + written);
}

bool isRelation(const Token& t, Relation& relation) {
    // `=` is missing here because it introduces a TARGET. When no sign matches, `relation` is left
    // as it was, so the default of Expected stands.
    static const std::pair<const char*, Relation> relations[] = {{"!=", Relation::NotEqual},
                                                                 {"<", Relation::Less},
                                                                 {"<=", Relation::LessOrEqual},
                                                                 {">", Relation::Greater},
                                                                 {">=", Relation::GreaterOrEqual}};
    for (const auto& [word, r] : relations)
        if (isWord(t, word)) {
            relation = r;
            return true;
        }
    return false;
}

// What `= TARGET` at tokens[i] points at when TARGET is a reference (or an
// object or a component); null otherwise.
GameObject* referenceAt(const Line& l, std::size_t i) {
    if (!isWord(l.tokens[i], "=") || i + 1 >= l.tokens.size()) return nullptr;
    const Target from = target(l.world, l.tokens[i + 1].text);
    // A plain value gives null, which sends argumentsAt on to valueAt. An empty reference gives
    // null as well and takes the same way.
    return !from.isValue() || from.field ? from.ownerObject() : nullptr;
}

std::string written(const Token& t) { return t.quoted ? show(Json(t.text)) : t.text; }

// A number, or a list of them (a point).
bool isNumbers(const Json& v) {
    return v.is_number() ||
           (v.is_array() && std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); }));
}

}  // namespace

Target target(World& world, const std::string& path) {
    try {
        return resolveTarget(world, path);
    } catch (const TargetError& e) {
        throw ScenarioFailure("cannot find " + path + ": " + e.what());
    }
}

// Never gives a null: a path that resolves but has no object behind it, such as an empty
// reference, throws, so callers can use the result at once.
GameObject& objectOf(World& world, const std::string& path) {
    GameObject* o = target(world, path).ownerObject();
    if (o == nullptr) throw ScenarioFailure(path + " is empty (null)");
    return *o;
}

// Moves `i` by one token for a literal and by two for `= TARGET`. A quoted "=" is a literal, since
// isWord refuses quoted tokens.
Json valueAt(const Line& l, std::size_t& i) {
    const Tokens& t = l.tokens;
    if (i >= t.size()) throw ScenarioFailure("a value is missing at the end of the line");
    if (!isWord(t[i], "=")) return literal(t[i++]);
    if (i + 1 >= t.size()) throw ScenarioFailure("= takes a TARGET whose value is taken (= @Trigger.position)");
    const std::string& path = t[i + 1].text;
    const Target from = target(l.world, path);
    if (!from.isValue())
        throw ScenarioFailure("= " + path +
                              " names an object or a component, not a value (an object is written @Name)");
    i += 2;
    return from.value();
}

Expected expectedAt(const Line& l, std::size_t i) {
    const Tokens& t = l.tokens;
    Expected e;
    // `within T` ends the line; the values stand before it.
    std::size_t end = t.size();
    // `within` counts only with at least one token before it to be the value. For `0.5 within 0.1`
    // starting at i = 4, end is 7; the tolerance is token 6, and end drops to 5, leaving the value
    // alone.
    if (end >= i + 3 && isWord(t[end - 2], "within")) {
        const Json tolerance = literal(t[end - 1]);
        if (!tolerance.is_number() || !(tolerance.get<double>() >= 0) || !std::isfinite(tolerance.get<double>()))
            throw ScenarioFailure("within takes a tolerance, a number of at least 0, not " + written(t[end - 1]));
        e.within = tolerance.get<double>();
        end -= 2;
    }
    for (std::size_t k = i; k < end; ++k) e.written += (k == i ? "" : " ") + written(t[k]);
    // A value is read up to `end` only.
    const Line values{l.world, l.out, Tokens(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(end)), l.state};
    if (i + 1 < end && isWord(t[i], "one") && isWord(t[i + 1], "of")) {
        e.relation = Relation::OneOf;
        // This loop uses up the tokens to `end`, so the check for leftovers below can only fail
        // for a single value, as in `1 2`.
        for (i += 2; i < end;) e.values.push_back(valueAt(values, i));
        if (e.values.empty()) throw ScenarioFailure("one of takes the values to choose from");
    } else {
        if (i < end && isRelation(t[i], e.relation)) ++i;
        const bool fromGame = i < end && isWord(t[i], "=");
        e.values.push_back(valueAt(values, i));
        // The value found in the game is added to the text of the expectation, so that a failure
        // shows what the TARGET held as well as its name.
        if (fromGame) e.written += " (" + show(e.values.back()) + ")";
    }
    if (i != end) throw ScenarioFailure("unexpected " + written(t[i]) + " after the value");
    if (e.within) {
        e.written += " within " + written(t.back());
        // With a tolerance, each value must also be a number or a list of numbers, because a text
        // or a truth value has no distance to measure.
        const bool ordering = e.relation != Relation::Equal && e.relation != Relation::NotEqual &&
                              e.relation != Relation::OneOf;
        if (ordering) throw ScenarioFailure("within goes with a value, != VALUE or one of VALUE ..., not an ordering");
        for (const Json& v : e.values)
            if (!isNumbers(v)) throw ScenarioFailure("within compares numbers and points, not " + show(v));
    }
    return e;
}

Vec3 pointAt(const Line& l, std::size_t& i) {
    const Tokens& t = l.tokens;
    // Three bare numbers are tried first, as they take three tokens and the other forms one or
    // two. Coordinates written apart must be literals; `= TARGET` stands for a whole point only.
    if (i + 3 <= t.size() && isNumber(t[i]) && isNumber(t[i + 1]) && isNumber(t[i + 2])) {
        const Vec3 p{floatOf(literal(t[i]), "a coordinate"), floatOf(literal(t[i + 1]), "a coordinate"),
                     floatOf(literal(t[i + 2]), "a coordinate")};
        i += 3;
        return p;
    }
    if (i < t.size() && !t[i].quoted && t[i].text.starts_with("[")) {
        const auto p = asPoint(literal(t[i]));
        if (!p) throw ScenarioFailure("a point is [x, y, z], not " + t[i].text);
        ++i;
        return *p;
    }
    // The `=` may be left out here: `@Door.position` and `= @Door.position` give the same point.
    if (i < t.size() && isWord(t[i], "=")) ++i;
    if (i >= t.size()) throw ScenarioFailure("a point is missing: X Y Z, [x, y, z], a TARGET or = TARGET");
    const std::string& path = t[i++].text;
    const Target from = target(l.world, path);
    // An object or a component stands for its object's position, so `@Door` works where a point is
    // wanted.
    if (!from.isValue()) return objectOf(l.world, path).position();
    const auto p = asPoint(from.value());
    if (!p) throw ScenarioFailure(path + " is not a point: " + show(from.value()));
    return *p;
}

std::vector<Argument> argumentsAt(const Line& l, std::size_t i) {
    std::vector<Argument> arguments;
    while (i < l.tokens.size()) {
        const Token& t = l.tokens[i];
        // This has to come before valueAt, which would keep `@Door` as a text and pass the call a
        // string instead of the object. Quoting the name is the way to pass that text.
        if (!t.quoted && t.text.starts_with("@")) {
            arguments.emplace_back(Ref<GameObject>(&objectOf(l.world, t.text)));
            ++i;
        } else if (GameObject* o = referenceAt(l, i)) {
            arguments.emplace_back(Ref<GameObject>(o));
            i += 2;
        } else {
            const std::size_t from = i;
            const Json v = valueAt(l, i);
            // One token used means a literal, which the error message repeats as written. Two mean
            // a `= TARGET`, for which the value it gave is shown.
            arguments.push_back(argumentOf(v, i - from == 1 ? written(t) : show(v)));
        }
    }
    return arguments;
}

float floatOf(const Json& number, const std::string& what) {
    const double d = number.get<double>();
    // Testing for what is allowed and negating it refuses NaN along with numbers that are too
    // large, such as 1e39.
    if (!(std::abs(d) <= FLT_MAX))
        throw ScenarioFailure(what + " is a number within the range of a 32-bit float, not " + show(number));
    return static_cast<float>(d);
}

int wholeOf(const Json& number, const std::string& what) {
    // The number must already be known to be whole. Unsigned ones are compared as unsigned because
    // 18446744073709551615 read as a long long would turn into -1 and pass.
    if (number.is_number_unsigned() ? number.get<unsigned long long>() > INT_MAX
                                    : number.get<long long>() < INT_MIN || number.get<long long>() > INT_MAX)
        throw ScenarioFailure(what + " is a whole number that fits 32 bits, not " + show(number));
    return static_cast<int>(number.get<long long>());
}

// The count is exact and includes the command word itself. Commands call this before they index
// the tokens.
void need(const Tokens& tokens, std::size_t count, const char* usage) {
    if (tokens.size() != count) throw ScenarioFailure(std::string("usage: ") + usage);
}

// Always throws; enumAt relies on that, having no return after its call.
void fail(const std::string& expected, const std::string& got) {
    throw ScenarioFailure("expected " + expected + ", got " + got);
}

// Reports a failed lookup by a null and a reason in `whyNot`, not by an exception as objectOf
// does. `whyNot` is left alone when the object is found.
GameObject* SceneReader::resolveObject(std::string_view name, std::string& whyNot) {
    // `"@Name With Spaces"`, quoted, is a name as `@Name` is.
    if (name.starts_with('@')) name.remove_prefix(1);
    try {
        return findObject(world_, name);
    } catch (const TargetError& e) {
        whyNot = e.what();
        return nullptr;
    }
}

// An unknown name gives null, so the caller has to test the handler before calling it.
Handler handlerIn(const HandlerTable& table, const std::string& name) {
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

std::vector<std::string> namesIn(const HandlerTable& table) {
    std::vector<std::string> names;
    for (const auto& [name, handler] : table) names.push_back(name);
    return names;
}

}  // namespace frost::app::scenario
