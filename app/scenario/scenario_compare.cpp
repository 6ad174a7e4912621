/*
 * Decides whether a value found in the world meets an expectation. holds picks the test by
 * relation: equality, inequality and choices go through sameValue, which descends into lists and
 * objects and hands numbers to sameNumber and `@` names to sameReference, while the orderings go
 * to ordered. A mismatch is a plain false that the caller puts into words; ScenarioFailure is kept
 * for an ordering whose expected value is no number.
 */
#include "scenario/scenario_compare.h"

#include <algorithm>
#include <cmath>

#include "scenario/scenario.h"

namespace frost::app::scenario {
namespace {

constexpr double kRelativeTolerance = 1e-4;

bool sameNumber(const Json& expected, const Json& actual, Kinds kinds, std::optional<double> within) {
    if (kinds == Kinds::Strict && expected.is_number_integer() != actual.is_number_integer()) return false;
    const double e = expected.get<double>(), a = actual.get<double>();
    // A given tolerance replaces both rules below, so `100 within 1` holds for 100.5, which plain
    // `100` refuses.
    if (within) return std::abs(a - e) <= *within;
    if (expected.is_number_integer()) return expected == actual;  // exact, whatever the actual kind
    // The margin scales with the expected value: 2.5 allows 0.00025 either way, and 0.0 allows
    // nothing.
    return std::abs(a - e) <= kRelativeTolerance * std::abs(e);
}

bool sameReference(const std::string& name, const Json& actual) {
    if (!actual.is_string()) return false;
    const std::string& path = actual.get_ref<const std::string&>();
    // The slash keeps to whole path segments: `@Gun` matches `Player/Gun` but not `ShotGun`.
    return path == name || path.ends_with("/" + name);
}

bool ordered(Relation relation, const Json& expected, const Json& actual, Kinds kinds) {
    if (!expected.is_number()) throw ScenarioFailure("an ordering compares numbers, not " + show(expected));
    if (!actual.is_number()) return false;
    if (kinds == Kinds::Strict && expected.is_number_integer() != actual.is_number_integer()) return false;
    const double e = expected.get<double>(), a = actual.get<double>();
    switch (relation) {
        case Relation::Less:
            return a < e;
        case Relation::LessOrEqual:
            return a <= e;
        case Relation::Greater:
            return a > e;
        default:
            return a >= e;
    }
}

}  // namespace

bool sameValue(const Json& expected, const Json& actual, Kinds kinds, std::optional<double> within) {
    if (expected.is_number() && actual.is_number()) return sameNumber(expected, actual, kinds, within);
    if (expected.is_string() && expected.get_ref<const std::string&>().starts_with("@") && expected != actual)
        return sameReference(expected.get_ref<const std::string&>().substr(1), actual);
    if (expected.is_array() && actual.is_array()) {
        if (expected.size() != actual.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (!sameValue(expected[i], actual[i], kinds, within)) return false;
        return true;
    }
    if (expected.is_object() && actual.is_object()) {
        if (expected.size() != actual.size()) return false;
        // Equal sizes plus every expected key being present mean that the actual object has no
        // extra keys.
        for (const auto& [key, value] : expected.items())
            if (!actual.contains(key) || !sameValue(value, actual[key], kinds, within)) return false;
        return true;
    }
    return expected == actual;
}

// values must hold at least one entry, as front() is read for every relation but OneOf; OneOf over
// no values is false.
bool holds(const Expected& expected, const Json& actual, Kinds kinds) {
    switch (expected.relation) {
        case Relation::Equal:
            return sameValue(expected.values.front(), actual, kinds, expected.within);
        case Relation::NotEqual:
            return !sameValue(expected.values.front(), actual, kinds, expected.within);
        case Relation::OneOf:
            return std::any_of(expected.values.begin(), expected.values.end(),
                               [&](const Json& v) { return sameValue(v, actual, kinds, expected.within); });
        default:
            return ordered(expected.relation, expected.values.front(), actual, kinds);
    }
}

// Texts that are not UTF-8 are shown with replacement characters rather than refused.
std::string show(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace frost::app::scenario
