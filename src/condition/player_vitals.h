#pragma once
// Hunger and thirst: two vitals that fall at their own intervals, pass
// through their bands, and cost health at 10 or below; food and drink raise
// them again. Both start full whenever the player character is made.

#include <array>
#include <string_view>
#include <utility>

#include "kits/player_controller.h"
#include "kits/player_display.h"
#include "platform/scene/audio_source.h"
#include "platform/core/component.h"
#include "platform/data/enum_names.h"
#include "platform/core/sequence.h"

namespace PlayerVitalsNameSpace {

enum class HungerLevel : int { Normal = 0, FeelingHunger = 1, Hungary = 2, Critical = 3 };
enum class ThirstLevel : int { Normal = 0, FeelingThirst = 1, Thirsty = 2, Crictal = 3 };

class PlayerVitals : public frost::Component, public kits::VitalsComponent {
public:
    static const frost::TypeInfo& typeInfo();

    float maxThirst = 100;
    float thirstDepletionRate = 0;  // seconds between two thirst ticks
    float thirstDepletionValue = 0;
    bool isThirsty = false;
    float maxHunger = 100;
    float hungerDepletionRate = 0;  // seconds between two hunger ticks
    float hungerDepletionValue = 0;
    bool isHungary = false;
    float healthDepletionRate = 0;
    frost::Ref<frost::AudioSource> breathingHard;

    void Start() override;
    frost::Sequence ThirstDepletion();
    frost::Sequence HungerDepletion();
    void CheckThirst();
    void CheckHunger();
    void ThirstEffect();
    void HungerEffect();
    bool ThirstRecovery(float recoveryValue);
    bool HungerRecovery(float recoveryValue);
    // Store the value as given: no clamping, no check.
    void SetThirst(float value) { thirst = value; }
    void SetHunger(float value) { hunger = value; }
    float GetThirst() const { return thirst; }
    float GetHunger() const { return hunger; }
    HungerLevel GetHungerLevel() const { return hungerLevel; }
    ThirstLevel GetThirstLevel() const { return thirstLevel; }

private:
    void DecreaseHealth(float factor);

    float thirst = 0;
    ThirstLevel thirstLevel = ThirstLevel::Normal;
    float hunger = 0;
    HungerLevel hungerLevel = HungerLevel::Normal;
    frost::Ref<kits::PlayerController> playerController;
};

// Shows the vitals on the player display's hunger and thirst bars.
void showVitalsOnDisplay(kits::PlayerDisplay& display, bool initialise);

}  // namespace PlayerVitalsNameSpace

template <>
struct frost::EnumNames<PlayerVitalsNameSpace::HungerLevel> {
    using L = PlayerVitalsNameSpace::HungerLevel;
    static constexpr std::array<std::pair<std::string_view, L>, 4> values{
        {{"Normal", L::Normal}, {"FeelingHunger", L::FeelingHunger}, {"Hungary", L::Hungary}, {"Critical", L::Critical}}};
};

template <>
struct frost::EnumNames<PlayerVitalsNameSpace::ThirstLevel> {
    using L = PlayerVitalsNameSpace::ThirstLevel;
    static constexpr std::array<std::pair<std::string_view, L>, 4> values{
        {{"Normal", L::Normal}, {"FeelingThirst", L::FeelingThirst}, {"Thirsty", L::Thirsty}, {"Crictal", L::Crictal}}};
};
