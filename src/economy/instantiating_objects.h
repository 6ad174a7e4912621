#pragma once
// The pickups that appear during play, cloned from nine template lists at a
// point: an enemy's reward drop, and the food and drink bought in the shop.

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/base/math.h"
#include "platform/core/template.h"

class InstantiatingObjects : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Template> paidWeapons;
    std::vector<frost::Template> freeWeapons;
    std::vector<frost::Template> freeAmo;
    std::vector<frost::Template> PaidAmo;
    std::vector<frost::Template> consumeAble;
    std::vector<frost::Template> thirstItems;
    std::vector<frost::Template> Food;
    std::vector<frost::Template> Money;
    std::vector<frost::Template> Gernades;
    float force = 2;

    void InstantiatePaidWeapon(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateFreeWeapon(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiatePaidAmo(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateFreeAmo(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateConsumeAble(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateThirstItems(int count, frost::Vec3 positionInstantiate, bool addForceFlag, int id);
    void InstantiateThirstItemsRandom(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateFood(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateMoney(int count, frost::Vec3 positionInstantiate, bool addForceFlag);
    void InstantiateGernades(int count, frost::Vec3 positionInstantiate, bool addForceFlag);

private:
    // `count` clones at one point, each template drawn at random unless `index` names one.
    void Spawn(const std::vector<frost::Template>& list, int count, frost::Vec3 at, bool push,
               std::optional<int> index = std::nullopt);
};
