// The progress accessors and their arithmetic on the stored keys.

#include "progress/player_pref_level_controllers.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/core/world.h"
#include "progress/constants.h"
#include "support/game_content.h"
#include "platform/store/storage.h"

namespace {

using P = PlayerPrefLevelControllers;

// The calls on P name no World, yet the tests find their results in the preferences of this one.
// Each test gets a new World and so starts with no stored progress.
class ProgressTest : public ::testing::Test {
protected:
    int logged(const std::string& text) const { return testing_support::logged(world, text); }
    frost::World world;
};

TEST_F(ProgressTest, IncreaseLevelOnAFreshStore) {
    P::IncreaseLevel();
    // The default -9 is a value the game does not store here, so a missing key cannot pass for a
    // right answer. Level 0 was played: it becomes the last level, and the current level and the
    // maximum both go from 0 to 1.
    EXPECT_EQ(prefs(world).getInt("CurrentLevel", -9), 1);
    EXPECT_EQ(prefs(world).getInt("LastLevel", -9), 0);
    EXPECT_EQ(prefs(world).getInt("MaximumLevelCompleted", -9), 1);
}

TEST_F(ProgressTest, MaximumRisesOnEveryCompletionWhateverThePlayedLevel) {
    P::SetMaximumLevelCompleted(10);
    P::SetCurrentLevel(2);
    // The maximum goes from 10 to 11 although the level completed is only 2: it is raised by one,
    // not compared with the level played.
    P::IncreaseLevel();
    EXPECT_EQ(P::GetMaximumLevelCompleted(), 11);
    EXPECT_EQ(P::GetCurrentLevel(), 3);
}

// `paid` is the expected return value and `after` the balance that must remain, whether or not the
// payment went through.
struct Payment {
    const char* name;
    int balance;
    int price;
    bool paid;
    int after;
};

class PaymentTest : public ProgressTest, public ::testing::WithParamInterface<Payment> {};

TEST_P(PaymentTest, DecreaseCoinsCount) {
    const Payment& p = GetParam();
    P::SetCoinsCount(p.balance);
    EXPECT_EQ(P::DecreaseCoinsCount(p.price), p.paid);
    EXPECT_EQ(P::GetCoinsCount(), p.after);
}

// A payment may use up the balance exactly but not go below 0. A negative price adds coins:
// 2147483600 plus 100 would pass the limit of 2147483647, and negating INT_MIN does not even fit
// an int, so both end at INT_MAX. The case names become part of the test names, which allow only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Balances, PaymentTest,
                         ::testing::Values(Payment{"exactly_the_price", 50, 50, true, 0},
                                           Payment{"one_short_leaves_it_unchanged", 49, 50, false, 49},
                                           Payment{"a_negative_price_pays_out", 10, -5, true, 15},
                                           Payment{"nothing_for_nothing", 0, 0, true, 0},
                                           // past the limit the balance stays at it
                                           Payment{"a_payout_past_the_limit", 2147483600, -100, true, INT_MAX},
                                           Payment{"the_most_negative_price", 5, INT_MIN, true, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressTest, CoinsAndKillsAdd) {
    P::IncreaseCoinsCount(1000);
    // A negative increase is subtracted: 1000 less 30 leaves 970.
    P::IncreaseCoinsCount(-30);
    EXPECT_EQ(P::GetCoinsCount(), 970);
    P::IncreaseTotalKills();
    P::IncreaseTotalKills();
    EXPECT_EQ(P::GetTotalKills(), 2);
    EXPECT_EQ(prefs(world).getInt("TotalKills"), 2);
}

// A pickup worth 2147483647 coins, or a long enough game, must not wrap the
// balance round into a debt (nor overflow, which is undefined).
TEST_F(ProgressTest, SumsStopAtThe32BitLimitsWithOneWarning) {
    P::IncreaseCoinsCount(1000);
    P::IncreaseCoinsCount(INT_MAX);
    EXPECT_EQ(P::GetCoinsCount(), INT_MAX);
    P::IncreaseCoinsCount(1);
    EXPECT_EQ(P::GetCoinsCount(), INT_MAX);
    // Both of the last two increases ran into the limit, yet the warning is logged once.
    EXPECT_EQ(logged("Coins would pass 2147483647; it stays at 2147483647"), 1);
    EXPECT_TRUE(P::DecreaseCoinsCount(47));
    EXPECT_EQ(P::GetCoinsCount(), INT_MAX - 47) << "spending goes on from the limit";

    P::SetTotalKills(INT_MAX);
    P::IncreaseTotalKills();
    EXPECT_EQ(P::GetTotalKills(), INT_MAX);
    P::SetCurrentLevel(INT_MAX);
    // The level has the same limit as the coins and kills: one more than INT_MAX leaves it where
    // it is.
    P::IncreaseLevel();
    EXPECT_EQ(P::GetCurrentLevel(), INT_MAX);
}

TEST_F(ProgressTest, ANegativeStoredBalanceOrCountReadsAsNoneWithOneWarning) {
    // Written straight into the preferences, past the accessors, as a store from outside might
    // hold it.
    prefs(world).setInt("Coins", -5);
    prefs(world).setInt("TotalKills", -2);
    EXPECT_EQ(P::GetCoinsCount(), 0);
    EXPECT_EQ(P::GetCoinsCount(), 0);
    EXPECT_EQ(logged("Coins holds -5, which is below 0; it counts as 0"), 1);
    EXPECT_FALSE(P::DecreaseCoinsCount(1)) << "nothing to pay with";
    P::IncreaseCoinsCount(10);
    // The sum starts from the 0 that the negative balance counts as. Starting from the stored -5
    // would give 5.
    EXPECT_EQ(prefs(world).getInt("Coins"), 10);
    P::IncreaseTotalKills();
    EXPECT_EQ(P::GetTotalKills(), 1);
    // The count was read by IncreaseTotalKills, which then stored 1, so the later getter finds
    // nothing to warn about.
    EXPECT_EQ(logged("TotalKills holds -2"), 1);
}

TEST_F(ProgressTest, EveryGetterReadsItsDefaultAfterAllKeysAreDeleted) {
    // Gives the last level a stored 0 and the current and maximum levels a 1, so the defaults
    // checked below differ from what was stored.
    P::IncreaseLevel();
    P::SetCoinsCount(5);
    P::SetHeadShots(3);
    P::SetHeadShotsStoryMode(2);
    P::SetTotalKillsStoryMode(4);
    P::SetTotalKills(8);
    prefs(world).deleteAll();
    // The default is -1 because 0 is a real level: finishing the first one stores 0 here.
    EXPECT_EQ(P::GetLastLevel(), -1);
    for (const int value : {P::GetCurrentLevel(), P::GetMaximumLevelCompleted(), P::GetCoinsCount(), P::GetHeadShots(),
                            P::GetHeadShotsStoryMode(), P::GetTotalKillsStoryMode(), P::GetTotalKills()})
        EXPECT_EQ(value, 0);
}

TEST_F(ProgressTest, StoredStringsAreTheGameOnes) {
    P::SetHeadShots(1);
    P::SetHeadShotsStoryMode(1);
    P::SetTotalKillsStoryMode(1);
    P::SetMaximumLevelCompleted(1);
    for (const char* key : {"HeadShots", "HeadShotsStoryMode", "TotalKillsStoryMode", "MaximumLevelCompleted"})
        EXPECT_TRUE(prefs(world).hasKey(key)) << key;
    // The spelling is part of the stored data. Correcting the text would leave healths saved under
    // this tag unread.
    EXPECT_EQ(Constants::PlayerCurrentHealth, "PlayerCurrentHalth");
    EXPECT_EQ(Constants::ItemIdKey(12), "ItemId12");
    EXPECT_EQ(Constants::ItemAmountKey(12), "ItemAmount12");
    EXPECT_EQ(Constants::ItemIdKey(0), "ItemId0");
}

}  // namespace
