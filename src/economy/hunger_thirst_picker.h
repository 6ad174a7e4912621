#pragma once
// Food, drink and money lying in the world: walking into one restores a
// vital or adds coins, once; a money pickup also sends its coin image up the
// screen. This is the only way coins are earned during play.

#include <array>
#include <string_view>
#include <utility>

#include "platform/core/component.h"
#include "platform/data/enum_names.h"
#include "platform/core/game_object.h"

class PlayerReferences;

class HungerThirstPicker : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    enum class Type : int { Hunger = 0, Thirst = 1, Money = 2 };

    Type pickerType = Type::Hunger;
    int value = 0;
    frost::Ref<frost::GameObject> image;

    void Start() override;
    void OnTriggerEnter(frost::Collider& other) override;

private:
    frost::Ref<PlayerReferences> playerReferences;
};

// The coin image of a money pickup: it rises 400 units over 6 seconds from
// where it is when shown, and grows 0.08 a frame on each axis.
class ImageOnPickUpMover : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();
    void OnEnable() override;
    void Update() override;
};

template <>
struct frost::EnumNames<HungerThirstPicker::Type> {
    using T = HungerThirstPicker::Type;
    static constexpr std::array<std::pair<std::string_view, T>, 3> values{
        {{"Hunger", T::Hunger}, {"Thirst", T::Thirst}, {"Money", T::Money}}};
};
