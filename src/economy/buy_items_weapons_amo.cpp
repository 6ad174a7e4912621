/*
 * Runs the shop's purchases against the stored coins. Each of the six handlers passes Purchase two
 * lambdas: one that names a reason to refuse, and one that hands the goods over. Purchase calls
 * the first before Pay and the second after it, so the hand-over code uses, without testing them
 * again, the pointers that the first has checked. Those pointers come from references that Start
 * looks up once, so Start has to run before any button is pressed. Goods go to the save manager,
 * the pickup spawner or the player's controller, depending on the handler.
 */
#include "economy/buy_items_weapons_amo.h"

#include <cctype>

#include "economy/instantiating_objects.h"
#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "kits/player_controller.h"
#include "platform/scene/audio_source.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "platform/store/storage.h"
#include "progress/player_pref_level_controllers.h"
#include "progress/save_scene_manager.h"

using frost::GameObject;
using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
// Item id 5 is sold by the unit; every other ammunition by the box.
constexpr int kSoldByTheUnit = 5;
}  // namespace

// The description is built on the first call and shared afterwards. The operation names matter
// elsewhere in the code: Pay schedules "DisableObjectGiven" by its string, and OrderOf compares
// against the handler names, so a rename has to be made in those places too.
const TypeInfo& BuyItemsWeaponsAmo::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<BuyItemsWeaponsAmo>("BuyItemsWeaponsAmo")
            .privateField("saveSceneManager", &BuyItemsWeaponsAmo::saveSceneManager)
            .privateField("instantiatingObjects", &BuyItemsWeaponsAmo::instantiatingObjects)
            .privateField("playerReferences", &BuyItemsWeaponsAmo::playerReferences)
            .field("successSound", &BuyItemsWeaponsAmo::successSound)
            .field("failureSound", &BuyItemsWeaponsAmo::failureSound)
            .field("doNotEnoughCoins", &BuyItemsWeaponsAmo::doNotEnoughCoins)
            .privateField("audioSource", &BuyItemsWeaponsAmo::audioSource)
            .privateField("amoMultiplyer", &BuyItemsWeaponsAmo::amoMultiplyer, frost::Range{0, 1000})
            .privateField("gernadeMultiplayer", &BuyItemsWeaponsAmo::gernadeMultiplayer, frost::Range{0, 1000})
            .field("coinsText", &BuyItemsWeaponsAmo::coinsText)
            .operation("BuyWeaponAmoHealth", &BuyItemsWeaponsAmo::BuyWeaponAmoHealth)
            .operation("BuyWeaponAmoHealthMainMenu", &BuyItemsWeaponsAmo::BuyWeaponAmoHealthMainMenu)
            .operation("BuyAmo", &BuyItemsWeaponsAmo::BuyAmo)
            .operation("BuyFoodItems", &BuyItemsWeaponsAmo::BuyFoodItems)
            .operation("BuyThirstItems", &BuyItemsWeaponsAmo::BuyThirstItems)
            .operation("BuyGernade", &BuyItemsWeaponsAmo::BuyGernade)
            .operation("DisableObjectGiven", &BuyItemsWeaponsAmo::DisableObjectGiven)
            .build();
    return type;
}

// Any of these lookups may find nothing. The handlers check for that at each purchase and refuse,
// while PlaySound simply stays silent without a source.
void BuyItemsWeaponsAmo::Start() {
    saveSceneManager = world().findObjectOfType<SaveSceneManager>();
    instantiatingObjects = world().findObjectOfType<InstantiatingObjects>();
    playerReferences = world().findObjectOfType<PlayerReferences>();
    audioSource = getComponent<frost::AudioSource>();
}

// Closing the shop's panel lets the game run again.
void BuyItemsWeaponsAmo::OnDisable() { world().time().setTimeScale(1); }

// Only the leading 9 or 7 characters are examined: a shorter argument is rejected, and anything
// after them is ignored. With an amount, "050300250" gives id 5, amount 3 and price 250; without
// one, "0300250" gives first 3 and price 250.
std::optional<BuyItemsWeaponsAmo::Order> BuyItemsWeaponsAmo::Parse(const std::string& argument, bool withAmount) {
    const std::size_t length = withAmount ? 9 : 7;
    if (argument.size() < length) return std::nullopt;
    // Checking every digit up front lets the conversion below subtract '0' blindly. The cast is
    // needed because isdigit is undefined for negative char values, which bytes outside ASCII can
    // be.
    for (std::size_t i = 0; i < length; ++i)
        if (std::isdigit(static_cast<unsigned char>(argument[i])) == 0) return std::nullopt;
    // At most five digits are read at a time, so the largest result is 99999 and the int cannot
    // overflow. No field can come out negative either.
    auto digits = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i) v = v * 10 + (argument[i] - '0');
        return v;
    };
    if (withAmount) return Order{digits(0, 2), digits(2, 2), digits(4, 5)};
    return Order{digits(0, 2), 0, digits(2, 5)};
}

std::optional<BuyItemsWeaponsAmo::Order> BuyItemsWeaponsAmo::OrderOf(std::string_view handler,
                                                                     const std::string& argument) {
    // This split has to agree with the withAmount flag each handler passes to Purchase; otherwise
    // the price shown would be cut from different digits than the price paid.
    // BuyWeaponAmoHealthMainMenu takes the 9-digit form, although its parameter is called idMoney.
    if (handler == "BuyWeaponAmoHealthMainMenu" || handler == "BuyAmo") return Parse(argument, true);
    if (handler == "BuyWeaponAmoHealth" || handler == "BuyFoodItems" || handler == "BuyThirstItems" ||
        handler == "BuyGernade")
        return Parse(argument, false);
    return std::nullopt;
}

// Parse is static and silent so that OrderOf can share it; this wrapper adds the log entry that
// tells which handler got the bad argument.
std::optional<BuyItemsWeaponsAmo::Order> BuyItemsWeaponsAmo::Read(const char* handler, const std::string& argument,
                                                                  bool withAmount) {
    const auto order = Parse(argument, withAmount);
    if (!order)
        world().log().error(std::string("BuyItemsWeaponsAmo.") + handler + ": the argument \"" + argument +
                            "\" is not " + (withAmount ? "9 digits (2 of id, 2 of amount, 5 of price)"
                                                       : "7 digits (2 of id or count, 5 of price)") +
                            "; nothing is bought");
    return order;
}

void BuyItemsWeaponsAmo::Refuse(const char* handler, const std::string& argument, const std::string& why) {
    world().log().error(std::string("BuyItemsWeaponsAmo.") + handler + "(\"" + argument + "\"): " + why +
                        "; nothing is paid");
    PlaySound(failureSound);
}

// False means the purchase must stop: the caller hands nothing over. The indicator is switched on
// here and taken down by the delayed DisableObjectGiven call.
bool BuyItemsWeaponsAmo::Pay(int price) {
    if (PlayerPrefLevelControllers::DecreaseCoinsCount(price)) return true;
    PlaySound(failureSound);
    frost::setActive(doNotEnoughCoins.get(), true);
    invoke("DisableObjectGiven", 0.02f);
    return false;
}

// The count is read back from storage after the payment, so the label shows the balance left
// rather than a figure worked out here.
void BuyItemsWeaponsAmo::Delivered(frost::TextLabel* counter) {
    frost::setText(counter, std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
    PlaySound(successSound);
}

void BuyItemsWeaponsAmo::PlaySound(const std::string& clip) {
    if (frost::AudioSource* source = audioSource.get()) {
        source->clip = clip;
        source->Play();
    }
}

void BuyItemsWeaponsAmo::DisableObjectGiven() { frost::setActive(doNotEnoughCoins.get(), false); }

// Two links can be absent, the registry itself and the player it refers to; both give null. A
// non-null result therefore also proves that playerReferences is set, which BuyGernade relies on.
GameObject* BuyItemsWeaponsAmo::Player() const { return playerReferences ? playerReferences->player.get() : nullptr; }

// The steps every purchase takes: read the argument; refuse, before paying,
// what could not be delivered (`undeliverable` says why, or nothing); pay;
// hand the goods over; show the coins left.
template <class Undeliverable, class Give>
void BuyItemsWeaponsAmo::Purchase(const char* handler, const std::string& argument, bool withAmount,
                                  frost::TextLabel* counter, Undeliverable undeliverable, Give give) {
    // Both callables run before this method returns, so handlers may let them capture locals by
    // reference.
    const auto order = Read(handler, argument, withAmount);
    if (!order) return;
    // An empty text means there is no objection. The test has to stay ahead of Pay, since no step
    // here gives coins back.
    if (const std::string why = undeliverable(*order); !why.empty()) {
        Refuse(handler, argument, why);
        return;
    }
    // Payment precedes the hand-over, so a player short of coins gets nothing. The flush comes
    // after both, so that whatever either has written to storage is covered by it.
    if (!Pay(order->price)) return;
    give(*order);
    frost::Storage::of(world()).flushThisFrame();  // paid for: never lost to a power cut
    Delivered(counter);
}

frost::TextLabel* BuyItemsWeaponsAmo::HudCoins() const {
    return playerReferences ? playerReferences->coinsText.get() : nullptr;
}

// The save manager is part of the test because the hand-over goes through it, even though the
// inventory component sits on the player.
bool BuyItemsWeaponsAmo::HasInventory() const {
    const GameObject* player = Player();
    return saveSceneManager && player && player->getComponent<kits::InventoryManager>();
}

// The empty text for a positive quantity is what Purchase reads as permission to go on.
std::string BuyItemsWeaponsAmo::NothingToGive(int quantity, const char* what) {
    return quantity > 0 ? std::string() : std::string(what) + " of 0 buys nothing";
}

// The player is required as well as the spawner because the goods are dropped at the player's
// position.
std::string BuyItemsWeaponsAmo::NoSpawnerFor(const char* goods) const {
    return instantiatingObjects && Player() ? std::string()
                                            : std::string("there is no player or no pickup spawner to hand the ") +
                                                  goods + " over";
}

void BuyItemsWeaponsAmo::BuyWeaponAmoHealth(const std::string& idMoney) {
    Purchase(
        "BuyWeaponAmoHealth", idMoney, false, HudCoins(),
        [this](const Order&) { return HasInventory() ? std::string() : "there is no inventory to take the item"; },
        [this](const Order& o) { saveSceneManager->AddItemToInventory(o.first, 1, true); });
}

void BuyItemsWeaponsAmo::BuyAmo(const std::string& idMoneyAmount) {
    Purchase(
        "BuyAmo", idMoneyAmount, true, HudCoins(),
        [this](const Order& o) {
            if (!HasInventory()) return std::string("there is no inventory to take the ammunition");
            return NothingToGive(o.amount, "an amount");
        },
        [this](const Order& o) {
            // For ids other than 5 the amount counts boxes: with the default multiplier of 30, an
            // amount of 3 adds 90, while the same amount of id 5 adds 3.
            const int amount = o.first == kSoldByTheUnit ? o.amount : o.amount * amoMultiplyer;
            saveSceneManager->AddItemToInventory(o.first, amount, true);
        });
}

void BuyItemsWeaponsAmo::BuyWeaponAmoHealthMainMenu(const std::string& idMoney) {
    Purchase(
        "BuyWeaponAmoHealthMainMenu", idMoney, true, coinsText.get(),
        [this](const Order& o) {
            // This handler needs neither a player nor an inventory component, only the save
            // manager. That test comes first because the slot test below goes through the pointer.
            if (!saveSceneManager) return std::string("there is no save manager to store the item");
            if (o.amount <= 0) return NothingToGive(o.amount, "an amount");
            if (!saveSceneManager->FirstFreeSlot()) return std::string("every inventory slot is taken");
            return std::string();
        },
        [this](const Order& o) { saveSceneManager->AddItemsToDataBase(o.first, o.amount); });
}

void BuyItemsWeaponsAmo::BuyFoodItems(const std::string& idMoney) {
    Purchase(
        "BuyFoodItems", idMoney, false, HudCoins(),
        [this](const Order& o) {
            // The spawner test must come first, since the next line reads its list. The empty-list
            // test matters because Spawn returns silently on one, after the coins would already be
            // gone.
            if (std::string why = NoSpawnerFor("food"); !why.empty()) return why;
            if (instantiatingObjects->Food.empty()) return std::string("the pickup spawner's food list is empty");
            return NothingToGive(o.first, "a count");
        },
        [this](const Order& o) { instantiatingObjects->InstantiateFood(o.first, Player()->position(), true); });
}

void BuyItemsWeaponsAmo::BuyThirstItems(const std::string& idMoney) {
    Purchase(
        "BuyThirstItems", idMoney, false, HudCoins(),
        [this](const Order& o) {
            if (std::string why = NoSpawnerFor("drink"); !why.empty()) return why;
            const std::size_t drinks = instantiatingObjects->thirstItems.size();
            // Here the first field is an index, so 0 is a valid choice, unlike in the handlers
            // that read it as a count. A list of 3 accepts 0 to 2 and refuses 3. The field is
            // never negative, so the cast keeps its value.
            if (static_cast<std::size_t>(o.first) >= drinks)
                return "there is no drink " + std::to_string(o.first) + " in the pickup spawner's drink list (it holds " +
                       std::to_string(drinks) + ")";
            return std::string();
        },
        [this](const Order& o) { instantiatingObjects->InstantiateThirstItems(1, Player()->position(), true, o.first); });
}

void BuyItemsWeaponsAmo::BuyGernade(const std::string& idMoney) {
    // Looked up afresh by both the check and the hand-over; null covers a missing registry, player
    // or controller alike.
    auto controller = [this] {
        GameObject* player = Player();
        return player ? player->getComponent<kits::PlayerController>() : nullptr;
    };
    Purchase(
        "BuyGernade", idMoney, false, HudCoins(),
        [&](const Order& o) {
            if (!controller()) return std::string("there is no player to take the grenades");
            return NothingToGive(o.first, "a count");
        },
        [&](const Order& o) {
            kits::PlayerController* c = controller();
            // The bought count is multiplied and added to what the player already holds: 2 held
            // and 3 bought with the default multiplier of 1 make 5. The label below reads the
            // field after the setter, so it shows what the controller actually holds.
            c->SetThrowableCount(c->throwableCount + o.first * gernadeMultiplayer);
            if (GameObject* counter = playerReferences->gernadeCount.get())
                frost::setText(counter->getComponentInChildren<frost::TextLabel>(), std::to_string(c->throwableCount));
        });
}
