// How expectations compare: whole numbers exactly, numbers with a point
// within a relative 1e-4, the typed stores strict about kinds, and the
// relations and choices.

#include "scenario/scenario_compare.h"

#include <gtest/gtest.h>

#include "scenario/scenario.h"

namespace {

using frost::Json;
using frost::app::ScenarioFailure;
using namespace frost::app::scenario;

TEST(ScenarioCompareTest, Numbers) {
    struct Case {
        const char* expected;  // as a scenario writes it
        Json actual;           // as the store or the dump holds it
        bool loose;            // a field
        bool strict;           // a preference
    };
    const Case cases[] = {
        {"1", 1, true, true},
        {"1", 1.0f, true, false},       // a stored float is not the whole number 1
        {"100", 100.5f, false, false},  // whole numbers compare exactly
        {"100", 100.00001f, false, false},
        {"1.0", 1, true, false},  // a point wants a stored float
        {"1.0", 1.0f, true, true},
        {"1.0", 1.00009, true, true},  // within 1e-4 of 1
        {"1.0", 1.00011, false, false},
        {"1000.0", 1000.09, true, true},  // relative: 1e-4 of 1000
        {"1000.0", 1000.11, false, false},
        {"0.001", 0.00100005, true, true},
        {"0.001", 0.0011, false, false},  // relative below 1 too
        {"0.0", 0.0f, true, true},
        {"0.0", 1e-9, false, false},  // 0.0 holds only for 0
        {"-2", -2.0f, true, false},
        {"0.1", 0.1f, true, true},  // a float's rounding of 0.1
        {"2147483647", 2147483647, true, true},
        {"2147483647", 2147483646, false, false},
    };
    for (const Case& c : cases) {
        const Json expected = literal({c.expected});
        EXPECT_EQ(sameValue(expected, c.actual), c.loose) << c.expected << " against " << c.actual.dump();
        EXPECT_EQ(sameValue(expected, c.actual, Kinds::Strict), c.strict)
            << c.expected << " stored " << c.actual.dump();
    }
}

TEST(ScenarioCompareTest, OtherValues) {
    EXPECT_TRUE(sameValue(Json("@FadeIn"), Json("HUD/FadeIn"))) << "a reference by the end of its path";
    EXPECT_TRUE(sameValue(Json("@UI/FadeIn"), Json("HUD/UI/FadeIn")));
    EXPECT_FALSE(sameValue(Json("@In"), Json("HUD/FadeIn"))) << "whole names only";
    EXPECT_FALSE(sameValue(Json("@FadeIn"), Json(nullptr)));
    EXPECT_TRUE(sameValue(Json("@tag"), Json("@tag"))) << "a text that begins with @";
    EXPECT_TRUE(sameValue(Json::parse(R"({"id": 2, "amount": 24.0})"), Json::parse(R"({"amount": 24, "id": 2})")));
    EXPECT_FALSE(sameValue(Json::parse(R"({"id": 2})"), Json::parse(R"({"amount": 24, "id": 2})")));
    EXPECT_FALSE(sameValue(Json(1), Json("1"))) << "a number is no text";
    EXPECT_FALSE(sameValue(Json(true), Json(1)));
}

TEST(ScenarioCompareTest, RelationsAndChoices) {
    const auto with = [](Relation r, Json v) { return Expected{r, {std::move(v)}, "", std::nullopt}; };
    EXPECT_TRUE(holds(with(Relation::Greater, 5), 5.5f));
    EXPECT_FALSE(holds(with(Relation::Greater, 5), 5));
    EXPECT_TRUE(holds(with(Relation::GreaterOrEqual, 5), 5));
    EXPECT_TRUE(holds(with(Relation::Less, 0.5), 0.25));
    EXPECT_TRUE(holds(with(Relation::LessOrEqual, 3), 3.0f));
    EXPECT_FALSE(holds(with(Relation::Less, 3), "2")) << "a text is in no order";
    EXPECT_FALSE(holds(with(Relation::NotEqual, 1), 1.0f)) << "a field at 1.0 is 1";
    EXPECT_TRUE(holds(with(Relation::NotEqual, 1), 1.0f, Kinds::Strict)) << "a stored float is not the whole number 1";
    EXPECT_FALSE(holds(with(Relation::Greater, 0), 3.0f, Kinds::Strict)) << "strict about kinds in order too";
    EXPECT_THROW(holds(with(Relation::Greater, "five"), 3), ScenarioFailure);

    const Expected choice{Relation::OneOf, {1, 2, Json("three")}, "", std::nullopt};
    EXPECT_TRUE(holds(choice, 2));
    EXPECT_TRUE(holds(choice, "three"));
    EXPECT_FALSE(holds(choice, 4));
}

// A tolerance holds every number of the value within it, whole numbers too:
// a clock built from 1/60 s steps is never a whole number exactly.
TEST(ScenarioCompareTest, WithinATolerance) {
    struct Case {
        const char* expected;
        Json actual;
        double within;
        bool holds;
    };
    const Case cases[] = {
        {"2", 2.0000002f, 0.001, true},  // exactly 2 it is not
        {"2", 2.002f, 0.001, false},
        {"2.0", 2.0009, 0.001, true},   // wider than the relative 1e-4
        {"2.0", 2.0011, 0.001, false},
        {"0.0", 1e-9, 1e-6, true},      // 0.0 alone holds only for 0
        {"5", 5, 0, true},              // none at all
        {"5", 5.0000001, 0, false},
        {"[0, 1.5, 10]", Json::parse("[0.004, 1.496, 10.0]"), 0.005, true},  // each coordinate
        {"[0, 1.5, 10]", Json::parse("[0.004, 1.494, 10.0]"), 0.005, false},
        {"[0, 1.5]", Json::parse("[0, 1.5, 0]"), 1, false},  // not the same length
        {"-3", -3.4f, 0.5, true},
    };
    for (const Case& c : cases) {
        const Expected e{Relation::Equal, {literal({c.expected})}, "", c.within};
        EXPECT_EQ(holds(e, c.actual), c.holds) << c.expected << " within " << c.within << " against " << c.actual.dump();
        const Expected differs{Relation::NotEqual, {literal({c.expected})}, "", c.within};
        EXPECT_EQ(holds(differs, c.actual), !c.holds) << "!= " << c.expected << " within " << c.within;
    }
    const Expected choice{Relation::OneOf, {1, 2}, "", 0.1};
    EXPECT_TRUE(holds(choice, 1.95f));
    EXPECT_FALSE(holds(choice, 1.5f));
    EXPECT_FALSE(sameValue(literal({"2"}), 2.0f, Kinds::Strict, 1)) << "a stored float is still not a whole number";
}

}  // namespace
