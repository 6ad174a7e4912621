// The shop's purchases: payment, goods, counters, sounds and refusals.

#include "economy_fixture.h"
#include "progress/constants.h"
#include "platform/store/storage.h"

namespace {

using P = PlayerPrefLevelControllers;
using ShopTest = EconomyTest;

// The argument is a string of fixed-width digits: here two for the item and five for the price, so
// 0700100 is item 7 for 100 coins. The balance is put back to 100 between the two purchases, so
// they differ by a single coin in the price.
TEST_F(ShopTest, APriceAtTheBalanceIsPaidAndOneAboveIsRefused) {
    BuyItemsWeaponsAmo& shop = openShop();
    P::SetCoinsCount(100);
    shop.BuyWeaponAmoHealth("0700100");
    EXPECT_EQ(P::GetCoinsCount(), 0);
    EXPECT_EQ(inventory().amountOf(7), 1);
    EXPECT_EQ(registry().coinsText->text, "0");
    EXPECT_EQ(named("ShopPanel").getComponent<frost::AudioSource>()->lastPlayed, "cash_register");

    P::SetCoinsCount(100);
    shop.BuyWeaponAmoHealth("0700101");
    EXPECT_EQ(P::GetCoinsCount(), 100);
    EXPECT_EQ(inventory().amountOf(7), 1);
    EXPECT_EQ(named("ShopPanel").getComponent<frost::AudioSource>()->lastPlayed, "wrong");
    EXPECT_TRUE(named("NotEnoughCoins").activeSelf());
    // SetCoinsCount changes the stored balance but not the label. The label still reads 0 from the
    // first purchase because a refusal does not refresh it.
    EXPECT_EQ(registry().coinsText->text, "0") << "a refused purchase leaves the counter";
}

TEST_F(ShopTest, AmmunitionComesByTheBoxExceptItemFiveByTheUnit) {
    BuyItemsWeaponsAmo& shop = openShop();
    P::SetCoinsCount(1000);
    // Ammunition has two more digits for the amount: item 12, amount 02, price 00010. Two boxes of
    // 30 give 60 rounds, while item 5 below gets exactly 2. Each purchase costs 10 whatever the
    // amount, hence 1000 - 20 = 980.
    shop.BuyAmo("120200010");
    EXPECT_EQ(inventory().amountOf(12), 60);
    shop.BuyAmo("050200010");
    EXPECT_EQ(inventory().amountOf(5), 2);
    EXPECT_EQ(P::GetCoinsCount(), 980);
}

TEST_F(ShopTest, FoodAppearsAtThePlayersFeetAndGrenadesOnTheCounter) {
    BuyItemsWeaponsAmo& shop = openShop();
    P::SetCoinsCount(1000);
    const std::size_t before = world.roots().size();
    // For food the first two digits are a count, so this buys three items for 30 in all, and each
    // becomes a root object of its own.
    shop.BuyFoodItems("0300030");
    ASSERT_EQ(world.roots().size(), before + 3);
    for (std::size_t i = before; i < before + 3; ++i) {
        EXPECT_NE(world.roots()[i]->getComponent<HungerThirstPicker>(), nullptr);
        EXPECT_EQ(world.roots()[i]->position(), player().gameObject().position());
    }
    // Grenades spawn no object to pick up; the purchase of two goes straight to the player's
    // count, and the label must follow it.
    shop.BuyGernade("0200150");
    EXPECT_EQ(player().throwableCount, 5);
    EXPECT_EQ(registry().gernadeCount->getComponent<frost::TextLabel>()->text, "5");
}

TEST_F(ShopTest, TheIndicatorStaysUpWhileThePauseLasts) {
    BuyItemsWeaponsAmo& shop = openShop();
    // The shop is used with the game paused. Hiding the indicator waits on game time, so 5 s
    // advanced at scale 0 leave it up, and a short advance at normal speed takes it down.
    world.time().setTimeScale(0);
    P::SetCoinsCount(0);
    shop.BuyThirstItems("0000025");
    world.advance(5);
    EXPECT_TRUE(named("NotEnoughCoins").activeSelf());
    world.time().setTimeScale(1);
    world.advance(0.05);
    EXPECT_FALSE(named("NotEnoughCoins").activeSelf());
}

TEST_F(ShopTest, ClosingTheShopLetsTheGameRunAgain) {
    openShop();
    world.time().setTimeScale(0);
    // Deactivating the panel is all that closing takes. The time scale is checked without a step
    // in between, so it must be restored during the deactivation itself.
    named("ShopPanel").setActive(false);
    EXPECT_EQ(world.time().timeScale(), 1);
}

// One row of the table: the shop operation to call by name and the text it is given.
struct Malformed {
    const char* handler;
    const char* argument;
};

TEST_F(ShopTest, AMalformedArgumentBuysNothingAndSaysWhy) {
    BuyItemsWeaponsAmo& shop = openShop();
    P::SetCoinsCount(500);
    // One kind of fault to each row: too short for the ammunition layout, a letter among the
    // digits, empty, a space inside and a minus sign. The last two have the right length, so a
    // check of the length alone would let them through.
    const Malformed cases[] = {{"BuyAmo", "0201001"}, {"BuyAmo", "02a100010"}, {"BuyWeaponAmoHealth", ""},
                               {"BuyFoodItems", "12 0030"}, {"BuyGernade", "-100150"}};
    for (const Malformed& c : cases) {
        // Looks the operation up by its name, so one loop can drive different handlers from the
        // table.
        shop.type().operation(c.handler, frost::Argument{std::string(c.argument)})->call(shop, std::string(c.argument));
        // The searched text holds both handler and argument, so the two BuyAmo rows are counted
        // apart and each must log exactly once.
        EXPECT_EQ(logged(std::string("BuyItemsWeaponsAmo.") + c.handler + ": the argument \"" + c.argument + "\""), 1)
            << c.handler << " " << c.argument;
    }
    EXPECT_EQ(P::GetCoinsCount(), 500);
}

TEST_F(ShopTest, APurchaseWithNoInventoryToTakeItIsRefusedBeforePaying) {
    BuyItemsWeaponsAmo& shop = openShop();
    world.destroy(*player().getComponent<kits::InventoryManager>());
    // The step lets the removal of the component take effect before the shop looks for an
    // inventory.
    world.step();
    // Enough for both purchases, at 100 and 60, so neither refusal can come from the price.
    P::SetCoinsCount(500);
    shop.BuyWeaponAmoHealth("0300100");
    shop.BuyAmo("020100060");
    EXPECT_EQ(P::GetCoinsCount(), 500);
    EXPECT_EQ(logged("there is no inventory to take"), 2);
    EXPECT_EQ(named("ShopPanel").getComponent<frost::AudioSource>()->lastPlayed, "wrong");
}

// A well-formed purchase that would hand over nothing, with the reason the log must give.
// emptyFoodList asks the loop to clear the spawner's food list for that row only.
struct GivesNothing {
    const char* handler;
    const char* argument;
    const char* why;
    bool emptyFoodList = false;
};

TEST_F(ShopTest, APurchaseThatWouldGiveNothingIsRefusedBeforePaying) {
    BuyItemsWeaponsAmo& shop = openShop();
    auto& sound = *named("ShopPanel").getComponent<frost::AudioSource>();
    const GivesNothing cases[] = {
        {"BuyThirstItems", "0900025", "there is no drink 9 in the pickup spawner's drink list"},
        {"BuyFoodItems", "0200030", "the pickup spawner's food list is empty", true},
        {"BuyFoodItems", "0000030", "a count of 0 buys nothing"},
        {"BuyAmo", "120000010", "an amount of 0 buys nothing"},
        {"BuyGernade", "0000150", "a count of 0 buys nothing"},
    };
    for (const GivesNothing& c : cases) {
        SCOPED_TRACE(std::string(c.handler) + " " + c.argument);
        // The spawner is shared by all rows, so its list is copied here and put back at the end of
        // the loop. Otherwise the later food row would fail for the empty list instead of its
        // count of 0.
        const std::vector<frost::Template> food = spawner().Food;
        if (c.emptyFoodList) spawner().Food.clear();
        // More than the dearest row costs, which is 150, so a refusal is never for want of coins.
        P::SetCoinsCount(500);
        // Each refusal plays the same sound. Without clearing it, the sound of the previous row
        // would satisfy the check.
        sound.lastPlayed.clear();
        const std::size_t objects = world.roots().size();
        const int grenades = player().throwableCount;
        shop.type().operation(c.handler, frost::Argument{std::string(c.argument)})->call(shop, std::string(c.argument));
        EXPECT_EQ(P::GetCoinsCount(), 500);
        EXPECT_EQ(sound.lastPlayed, "wrong");
        EXPECT_EQ(logged(std::string("BuyItemsWeaponsAmo.") + c.handler + "(\"" + c.argument + "\"): " + c.why), 1);
        EXPECT_EQ(world.roots().size(), objects);
        EXPECT_EQ(player().throwableCount, grenades);
        spawner().Food = food;
    }
    EXPECT_EQ(inventory().amountOf(12), 0);
}

TEST_F(ShopTest, ADrinkOfTheListIsBoughtAndAppearsAtThePlayersFeet) {
    BuyItemsWeaponsAmo& shop = openShop();
    // The purchase below asks for index 1, so the list needs at least two entries.
    ASSERT_GE(spawner().thirstItems.size(), 2u);
    P::SetCoinsCount(100);
    const std::size_t before = world.roots().size();
    shop.BuyThirstItems("0100025");
    EXPECT_EQ(P::GetCoinsCount(), 75);
    ASSERT_EQ(world.roots().size(), before + 1);
    // The newest root is the last one, and the size check above has shown that exactly one was
    // added.
    const frost::GameObject& drink = *world.roots().back();
    EXPECT_EQ(drink.name(), spawner().thirstItems[1].prototype->name()) << "the template at the index, not a random one";
    EXPECT_EQ(drink.position(), player().gameObject().position());
    EXPECT_EQ(registry().coinsText->text, "75");
}

// In the main menu a purchase is written to the stored item records instead of a carried
// inventory, so these tests check preference keys.
class MenuShopTest : public StoryTest {
protected:
    BuyItemsWeaponsAmo& menuShop() {
        world.loadScene("MainMenu");
        world.step();
        return *named("MenuShop").getComponent<BuyItemsWeaponsAmo>();
    }
};

TEST_F(MenuShopTest, AMenuPurchaseBecomesAStoredRecordInTheFirstFreeSlot) {
    // Slot 0 is taken before the menu loads, so the purchase has to go on to slot 1 and leave this
    // record alone.
    prefs(world).setInt("ItemId0", 1);
    BuyItemsWeaponsAmo& shop = menuShop();
    P::SetCoinsCount(100);
    // Item 7, amount 1, price 50: the record gets the item and the amount, and the menu label
    // shows 100 - 50 = 50.
    shop.BuyWeaponAmoHealthMainMenu("070100050");
    EXPECT_EQ(prefs(world).getInt("ItemId1"), 7);
    EXPECT_EQ(prefs(world).getInt("ItemAmount1"), 1);
    EXPECT_EQ(named("MenuCoins").getComponent<frost::TextLabel>()->text, "50");
}

TEST_F(MenuShopTest, AMenuPurchaseOfNoneIsRefusedBeforePaying) {
    BuyItemsWeaponsAmo& shop = menuShop();
    P::SetCoinsCount(100);
    shop.BuyWeaponAmoHealthMainMenu("070000050");
    EXPECT_EQ(P::GetCoinsCount(), 100);
    // Slot 0 was free here, so a key in it would mean that the refused purchase had still been
    // recorded.
    EXPECT_FALSE(prefs(world).hasKey("ItemId0"));
    EXPECT_EQ(logged("BuyItemsWeaponsAmo.BuyWeaponAmoHealthMainMenu(\"070000050\"): an amount of 0 buys nothing"), 1);
}

TEST_F(MenuShopTest, WithEverySlotTakenAMenuPurchaseIsRefusedBeforePaying) {
    // Fills slots 0 to 260, all 261 of them. The key ItemId261 checked below is the one a search
    // running past the end would write.
    for (int n = 0; n < 261; ++n) prefs(world).setInt(Constants::ItemIdKey(n), 9);
    BuyItemsWeaponsAmo& shop = menuShop();
    P::SetCoinsCount(100);
    shop.BuyWeaponAmoHealthMainMenu("070100050");
    EXPECT_EQ(P::GetCoinsCount(), 100);
    EXPECT_FALSE(prefs(world).hasKey("ItemId261"));
    EXPECT_EQ(logged("every inventory slot is taken; nothing is paid"), 1);
}

}  // namespace
