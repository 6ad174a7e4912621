/*
 * Applies a pickup's effect when the player's collider enters its trigger, then retires the
 * pickup. The effect and the sound come first, the colliders are switched off next, and the object
 * itself goes a little later. For money, the coin counter is refreshed and the coin image is
 * shown; the second component then makes that image grow every frame.
 */
#include "economy/hunger_thirst_picker.h"

#include "condition/player_vitals.h"
#include "flow/player_references.h"
#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/physics/collider.h"
#include "platform/scene/tween.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/player_pref_level_controllers.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& HungerThirstPicker::typeInfo() {
    static const TypeInfo type = TypeBuilder<HungerThirstPicker>("HungerThirstPicker")
                                     .field("pickerType", &HungerThirstPicker::pickerType)
                                     .field("value", &HungerThirstPicker::value, frost::Range{0, 100000})
                                     .field("image", &HungerThirstPicker::image)
                                     .privateField("playerReferences", &HungerThirstPicker::playerReferences)
                                     .build();
    return type;
}

void HungerThirstPicker::Start() { playerReferences = world().findObjectOfType<PlayerReferences>(); }

void HungerThirstPicker::OnTriggerEnter(frost::Collider& other) {
    frost::GameObject& picker = other.gameObject();
    if (picker.tag() != "Player") return;
    auto* vitals = picker.getComponent<PlayerVitalsNameSpace::PlayerVitals>();
    // Vitals are required for every kind, so a money pickup also ignores a "Player" object that
    // has none.
    if (vitals == nullptr) return;
    frost::GameObject& self = gameObject();
    // The sound plays from the pickup's own source, which is why the removals below are delayed
    // instead of immediate.
    auto play = [this] {
        if (auto* sound = getComponent<frost::AudioSource>()) sound->Play();
    };
    switch (pickerType) {
        case Type::Hunger:
            vitals->HungerRecovery(static_cast<float>(value));
            play();
            world().destroy(self, 1);
            break;
        case Type::Thirst:
            vitals->ThirstRecovery(static_cast<float>(value));
            play();
            world().destroy(self, 1.5f);
            break;
        case Type::Money:
            PlayerPrefLevelControllers::IncreaseCoinsCount(value);
            play();
            world().destroy(self, 1);
            break;
    }
    // The object outlives its pickup by a second or more, so this is what keeps a second entry
    // from paying again. The loop covers all of its colliders, not just the first.
    for (const auto& c : self.components())
        if (auto* collider = dynamic_cast<frost::Collider*>(c.get())) collider->setEnabled(false);
    world().destroy(self, 2);  // the earlier removal above is the one that happens
    if (pickerType != Type::Money) return;
    // Runs after the coins were added above, so the counter shows the new total.
    if (playerReferences)
        frost::setText(playerReferences->coinsText.get(), std::to_string(PlayerPrefLevelControllers::GetCoinsCount()));
    if (frost::GameObject* coin = image.get()) {
        coin->setActive(true);
        if (frost::Camera* camera = frost::Camera::main(world())) coin->setPosition(camera->WorldToScreenPoint(self.position()));
        // ImageOnPickUpMover adds to whatever scale it finds, so the small starting size is set
        // here: from 0.1, ten frames bring it to 0.9.
        coin->setLocalScale({0.1f, 0.1f, 0.1f});
    }
}

const TypeInfo& ImageOnPickUpMover::typeInfo() {
    static const TypeInfo type = TypeBuilder<ImageOnPickUpMover>("ImageOnPickUpMover").build();
    return type;
}

void ImageOnPickUpMover::OnEnable() {
    frost::tweenMoveTo(gameObject(), gameObject().position() + frost::Vec3{0, 400, 0}, 6);
}

// The step is per frame and takes no account of elapsed time: at 60 frames a second the scale
// gains 4.8 each second.
void ImageOnPickUpMover::Update() {
    const frost::Vec3 s = gameObject().localScale();
    gameObject().setLocalScale({s.x + 0.08f, s.y + 0.08f, s.z + 0.08f});
}
