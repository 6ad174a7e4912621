#pragma once
// The shop: each button calls a purchase handler with a fixed-width digit
// string naming the goods and the price. A purchase pays from the stored
// coins and hands over the goods, or plays the failure sound and flashes the
// not-enough-coins indicator.
//
// A purchase that could not be delivered is refused before anything is
// paid: a malformed argument, a gameplay purchase with no inventory or
// player to take the goods, a menu purchase with every inventory slot taken,
// an amount or count of 0, a drink the spawner's list does not hold, an
// empty food list.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/text_label.h"

namespace frost {
class AudioSource;
}
class SaveSceneManager;
class InstantiatingObjects;
class PlayerReferences;

class BuyItemsWeaponsAmo : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::string successSound;  // audio clips, by name
    std::string failureSound;
    frost::Ref<frost::GameObject> doNotEnoughCoins;
    frost::Ref<frost::TextLabel> coinsText;  // the main menu shop's counter

    void Start() override;
    void OnDisable() override;

    void BuyWeaponAmoHealth(const std::string& idMoney);
    void BuyWeaponAmoHealthMainMenu(const std::string& idMoney);
    void BuyAmo(const std::string& idMoneyAmount);
    void BuyFoodItems(const std::string& idMoney);
    void BuyThirstItems(const std::string& idMoney);
    void BuyGernade(const std::string& idMoney);
    void DisableObjectGiven();

    // The fields of a purchase argument: "IIPPPPP" or "IIAAPPPPP".
    struct Order {
        int first;   // the item id, the count or the drink's index, as the handler takes it
        int amount;  // 0 where the argument carries none
        int price;
    };
    // What the handler of that name reads from `argument`, as a purchase
    // reads it (what a shop's button shows for its price); none for a
    // malformed argument or a name that is no handler.
    static std::optional<Order> OrderOf(std::string_view handler, const std::string& argument);

private:
    static std::optional<Order> Parse(const std::string& argument, bool withAmount);
    std::optional<Order> Read(const char* handler, const std::string& argument, bool withAmount);
    template <class Undeliverable, class Give>
    void Purchase(const char* handler, const std::string& argument, bool withAmount, frost::TextLabel* counter,
                  Undeliverable undeliverable, Give give);
    bool HasInventory() const;
    frost::TextLabel* HudCoins() const;
    void Refuse(const char* handler, const std::string& argument, const std::string& why);
    // Why a purchase would give nothing, or an empty text.
    static std::string NothingToGive(int quantity, const char* what);
    std::string NoSpawnerFor(const char* goods) const;
    bool Pay(int price);
    void Delivered(frost::TextLabel* counter);
    void PlaySound(const std::string& clip);
    frost::GameObject* Player() const;

    frost::Ref<SaveSceneManager> saveSceneManager;
    frost::Ref<InstantiatingObjects> instantiatingObjects;
    frost::Ref<PlayerReferences> playerReferences;
    frost::Ref<frost::AudioSource> audioSource;
    int amoMultiplyer = 30;
    int gernadeMultiplayer = 1;
};
