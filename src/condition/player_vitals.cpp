/*
 * Runs hunger and thirst as two values that start full and fall on separate timers. Each depletion
 * sequence waits, lowers its value, calls the matching check, then starts its successor. The check
 * sets the level and the flag, and takes health through the player controller while the value is
 * low. Recovery changes the value alone, so level and flag stay as they were until the next check.
 * The display function reads the values and changes none of them.
 */
#include "condition/player_vitals.h"

#include <algorithm>

#include "kits/player_display.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace PlayerVitalsNameSpace {

using frost::TypeBuilder;
using frost::TypeInfo;

namespace {

// The bands are absolute: 100, 60, 30 and 10, whatever the maxima. Above 100
// there is no band, and the level stays as it was.
template <class Level>
void band(float value, Level& level) {
    // The comparisons are strict, so 60 falls in level 1 and 10 in level 3. The casts need a Level
    // whose values 0 to 3 run from fullest to emptiest.
    if (value > 100) return;
    if (value > 60)
        level = static_cast<Level>(0);
    else if (value > 30)
        level = static_cast<Level>(1);
    else if (value > 10)
        level = static_cast<Level>(2);
    else
        level = static_cast<Level>(3);
}

// One tick: the vital falls, never below 0.
void deplete(float& vital, float amount) {
    // With 3 left and 5 to take, the difference is -2 and 0 is stored.
    const float d = vital - amount;
    vital = d > 0 ? d : 0;
}

// Tells the caller whether there was room: a full vital returns false and is left alone. At 95 of
// 100, adding 10 stops at 100 and returns true.
bool recover(float& vital, float maximum, float amount) {
    if (vital >= maximum) return false;
    vital = std::min(vital + amount, maximum);
    return true;
}

}  // namespace

const TypeInfo& PlayerVitals::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerVitals>("PlayerVitals")
                                     .field("maxThirst", &PlayerVitals::maxThirst, frost::Range{0, 10000})
                                     .privateField("thirst", &PlayerVitals::thirst, frost::Range{0, 10000})
                                     .field("thirstDepletionRate", &PlayerVitals::thirstDepletionRate, frost::Range{0, 3600})
                                     .field("thirstDepletionValue", &PlayerVitals::thirstDepletionValue, frost::Range{0, 10000})
                                     .field("isThirsty", &PlayerVitals::isThirsty)
                                     .privateField("thirstLevel", &PlayerVitals::thirstLevel)
                                     .field("maxHunger", &PlayerVitals::maxHunger, frost::Range{0, 10000})
                                     .privateField("hunger", &PlayerVitals::hunger, frost::Range{0, 10000})
                                     .field("hungerDepletionRate", &PlayerVitals::hungerDepletionRate, frost::Range{0, 3600})
                                     .field("hungerDepletionValue", &PlayerVitals::hungerDepletionValue, frost::Range{0, 10000})
                                     .field("isHungary", &PlayerVitals::isHungary)
                                     .privateField("hungerLevel", &PlayerVitals::hungerLevel)
                                     .privateField("playerController", &PlayerVitals::playerController)
                                     .field("healthDepletionRate", &PlayerVitals::healthDepletionRate, frost::Range{0, 10000})
                                     .field("breathingHard", &PlayerVitals::breathingHard)
                                     .operation("ThirstDepletion", &PlayerVitals::ThirstDepletion)
                                     .operation("HungerDepletion", &PlayerVitals::HungerDepletion)
                                     .operation("CheckThirst", &PlayerVitals::CheckThirst)
                                     .operation("CheckHunger", &PlayerVitals::CheckHunger)
                                     .operation("ThirstEffect", &PlayerVitals::ThirstEffect)
                                     .operation("HungerEffect", &PlayerVitals::HungerEffect)
                                     .operation("ThirstRecovery", &PlayerVitals::ThirstRecovery)
                                     .operation("HungerRecovery", &PlayerVitals::HungerRecovery)
                                     .operation("SetThirst", &PlayerVitals::SetThirst)
                                     .operation("SetHunger", &PlayerVitals::SetHunger)
                                     .build();
    return type;
}

void PlayerVitals::Start() {
    // Whatever values the scene loaded for hunger and thirst are replaced by the maxima here.
    hunger = maxHunger;
    thirst = maxThirst;
    startSequence(ThirstDepletion());
    startSequence(HungerDepletion());
    // Replaces a reference loaded from the scene. If it ends up empty, the vitals still fall but
    // DecreaseHealth does nothing.
    playerController = getComponent<kits::PlayerController>();
}

// Each tick begins the next tick's sequence and ends its own, as the game
// does. That is a new coroutine that runs a frame later, not a call chain:
// clang's infinite-recursion warning does not apply.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
frost::Sequence PlayerVitals::ThirstDepletion() {
    // The rate is the number of seconds between ticks, so a larger one drains more slowly. Each
    // tick's sequence reads it anew, so a change made during a wait counts from the following
    // tick.
    co_await frost::WaitForSeconds(thirstDepletionRate);
    deplete(thirst, thirstDepletionValue);
    // Runs after the value has dropped, so the tick that brings thirst to 10 already costs health.
    CheckThirst();
    startSequence(ThirstDepletion());
}

frost::Sequence PlayerVitals::HungerDepletion() {
    co_await frost::WaitForSeconds(hungerDepletionRate);
    deplete(hunger, hungerDepletionValue);
    CheckHunger();
    startSequence(HungerDepletion());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void PlayerVitals::CheckThirst() {
    band(thirst, thirstLevel);
    // The same inclusive 10 as the lowest band, so the flag turns true exactly when the value
    // falls in level 3.
    isThirsty = thirst <= 10;
    // Each call takes health, whether it comes from a tick or from elsewhere. With
    // healthDepletionRate at 2, thirst costs 1 per check.
    if (isThirsty) DecreaseHealth(0.5f);
}

void PlayerVitals::CheckHunger() {
    band(hunger, hungerLevel);
    isHungary = hunger <= 10;
    // Hunger costs the full rate, twice what thirst does: 2 per check at a healthDepletionRate of
    // 2.
    if (isHungary) DecreaseHealth(1);
}

void PlayerVitals::DecreaseHealth(float factor) {
    // ChangeHealth takes a signed change, hence the minus for a loss.
    if (playerController) playerController->ChangeHealth(-(healthDepletionRate * factor));
}

void PlayerVitals::ThirstEffect() {
    // Goes by the flag from the last check, not by the current value: after a recovery from 5 to
    // 50 this still takes health until CheckThirst runs again.
    if (isThirsty) DecreaseHealth(0.5f);
}

void PlayerVitals::HungerEffect() {
    // Depends on the stored flag in the same way, so CheckHunger decides when this stops.
    if (isHungary) DecreaseHealth(1);
}

bool PlayerVitals::ThirstRecovery(float recoveryValue) { return recover(thirst, maxThirst, recoveryValue); }

bool PlayerVitals::HungerRecovery(float recoveryValue) { return recover(hunger, maxHunger, recoveryValue); }

namespace {

// Shows one vital on its bar: a new maximum is taken at once when the display
// starts and eased toward at each refresh, with the bar told of it.
void showOn(frost::Slider* bar, float maximum, float value, bool initialise, float fixedStep) {
    if (bar == nullptr) return;
    if (bar->maxValue != maximum) {
        // With a fixed step of 0.02 s the factor is 0.04, so a bar at 100 with a new maximum of
        // 150 goes to 102 on the first refresh. The cap at 1 keeps a step longer than half a
        // second from overshooting.
        bar->maxValue = initialise ? maximum : bar->maxValue + (maximum - bar->maxValue) * std::min(1.0f, 2 * fixedStep);
        bar->onValueChanged.invoke();
    }
    bar->SetValue(value);
}

}  // namespace

void showVitalsOnDisplay(kits::PlayerDisplay& display, bool initialise) {
    kits::PlayerController* player = display.player.get();
    // The controller's vitals may be absent or of another type; the cast then gives null and the
    // bars are left untouched.
    auto* vitals = player ? dynamic_cast<PlayerVitals*>(player->playerVitals.get()) : nullptr;
    if (vitals == nullptr) return;
    // The easing advances by one fixed step per call, so its pace depends on how often this
    // function is called.
    const float step = display.world().time().fixedDeltaTime();
    showOn(display.hungerSlider.get(), vitals->maxHunger, vitals->GetHunger(), initialise, step);
    showOn(display.thirstSlider.get(), vitals->maxThirst, vitals->GetThirst(), initialise, step);
}

}  // namespace PlayerVitalsNameSpace
