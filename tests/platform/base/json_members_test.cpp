// An object's members in one sorted block behave as the library's tree of
// them: the same order, lookups, edits, comparisons and text.

#include "platform/base/json_members.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace frost {
namespace {

// The same edits on both kinds of value must give the same text.
TEST(JsonMembersTest, EditsGiveWhatTheLibrarysTreeGives) {
    Json ours = Json::parse(R"({"zeta": 1, "alpha": {"b": [1, {"y": 2, "x": 3}], "a": null}, "mid": "text"})");
    nlohmann::json theirs = nlohmann::json::parse(ours.dump());
    const auto same = [&](const char* after) {
        EXPECT_EQ(ours.dump(), theirs.dump()) << after;
        EXPECT_EQ(nlohmann::json(ours), theirs) << after;
    };
    same("parsed");
    ours["beta"] = {{"q", 1}, {"p", 2}};
    theirs["beta"] = {{"q", 1}, {"p", 2}};
    same("a member added in the middle");
    ours.erase("zeta");
    theirs.erase("zeta");
    same("the last member erased");
    ours["alpha"]["a"] = 5;
    theirs["alpha"]["a"] = 5;
    same("a member's value changed");
    ours.update(Json{{"mid", 0}, {"aa", true}});
    theirs.update(nlohmann::json{{"mid", 0}, {"aa", true}});
    same("an update");
    EXPECT_TRUE(ours.contains("aa") && !ours.contains("zeta") && ours.count("mid") == 1);
    EXPECT_EQ(ours.at("beta").at("p"), 2);
    EXPECT_THROW((void)ours.at("zeta"), nlohmann::json::out_of_range);
    std::vector<std::string> names;
    for (const auto& [name, value] : ours.items()) names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"aa", "alpha", "beta", "mid"}));
}

TEST(JsonMembersTest, ComparisonsFollowTheNamesInOrder) {
    const Json a = Json::parse(R"({"b": 1, "a": 2})");
    const Json b = Json::parse(R"({"a": 2, "b": 1})");
    const Json c = Json::parse(R"({"a": 2, "b": 2})");
    EXPECT_EQ(a, b) << "the order given does not matter";
    EXPECT_NE(a, c);
    EXPECT_LT(a, c);
    EXPECT_EQ(a < c, nlohmann::json(a) < nlohmann::json(c));
}

// As a reader gives them: any order, a name given twice keeping its last
// value, whether few (sorted in place) or many (sorted in one go).
TEST(JsonMembersTest, MembersGivenAtOnceAreSortedAndKeepTheirLastValue) {
    using Members = Json::object_t;
    for (const int count : {0, 1, 5, 32, 33, 200}) {
        SCOPED_TRACE(count);
        std::vector<Members::value_type> given;
        for (int i = count - 1; i >= 0; --i)
            given.emplace_back("k" + std::to_string(i % 7) + std::to_string(i), Json(i));
        if (count > 0) given.emplace_back(given.front().first, Json("last"));
        Members members;
        members.assignMembers(given);
        EXPECT_TRUE(given.empty());
        EXPECT_EQ(members.size(), static_cast<std::size_t>(count));
        for (auto it = members.begin(); it != members.end() && std::next(it) != members.end(); ++it)
            EXPECT_LT(it->first, std::next(it)->first);
        if (count > 0) {
            const std::string first = "k" + std::to_string((count - 1) % 7) + std::to_string(count - 1);
            EXPECT_EQ(members.at(first), "last");
        }
    }
}

}  // namespace
}  // namespace frost
