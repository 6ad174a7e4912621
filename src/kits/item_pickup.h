#pragma once
// Stand-in for the shooter kit's pick-up of an item lying in the world: when
// an object with the collector's tag walks into it, its item goes to that
// object's inventory (if it names one) and the pick-up is gone.

#include <string>

#include "platform/core/component.h"

namespace kits {

class ItemPickup : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    int itemId = 0;  // 0: nothing goes to the inventory
    int amount = 1;
    std::string collectorTag = "Player";

    void OnTriggerEnter(frost::Collider& other) override;

private:
    bool collected = false;
};

}  // namespace kits
