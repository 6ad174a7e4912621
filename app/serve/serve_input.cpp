#include "serve/serve_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kits/horse_controller.h"
#include "kits/player_controller.h"
#include "kits/weapons.h"
#include "platform/input/input.h"
#include "autopilot/player_actions.h"
#include "serve/serve_lines.h"

namespace frost::app::serve {
namespace {

// Where shots are aimed above the ground: the chest, or the head.
constexpr float kChestHeight = 1.1f;
constexpr float kHeadHeight = 1.7f;
// A shot without an aim flies this far ahead of the player.
constexpr float kUnaimedRange = 50;

bool living(const kits::PlayerController* controller) { return controller && !controller->isDead; }

// The player as a scenario names them: as PlayerActions finds them.
constexpr const char* kPlayer = "PlayerReferences.player";

}  // namespace

std::string InputMapping::apply(const InputCommand& input) {
    for (const auto& [name, value] : input.axes) setAxis(name, value);
    if (input.aim) aim_ = input.aim;
    if (input.swipe) {
        Input::of(world_).swipe(*input.swipe);
        note("swipe " + exactNumber(input.swipe->x) + " " + exactNumber(input.swipe->y));
    }
    std::string did;
    for (const auto& [name, down] : input.buttons) {
        const bool wasHeld = held(name);
        if (down && !wasHeld) {
            held_.push_back(name);
            const std::string result = press(name);
            if (!result.empty()) did += (did.empty() ? "" : "; ") + result;
        } else if (!down && wasHeld) {
            held_.erase(std::find(held_.begin(), held_.end(), name));
            if (name == "Throw") {
                Input::of(world_).release(name);
                note("release Throw");
            }
        }
    }
    return did;
}

void InputMapping::release() {
    for (const std::string_view name : kAxes) setAxis(std::string(name), 0);
    if (held("Throw")) {
        Input::of(world_).release("Throw");
        note("release Throw");
    }
    held_.clear();
}

void InputMapping::setAxis(const std::string& name, float value) {
    Input& stick = Input::of(world_);
    if (stick.axis(name) == value) return;
    stick.setAxis(name, value);
    note("axis " + name + " " + exactNumber(value));
}

bool InputMapping::held(const std::string& button) const {
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

std::string InputMapping::press(const std::string& button) {
    PlayerActions actions(world_);
    if (actions.player() == nullptr) return "there is no player in this scene";
    if (!living(actions.controller())) return "the player is dead";
    if (button == "Fire") return fire();
    if (button == "Mount") return mount();
    if (button == "PickUp") return pickUp();
    if (button == "Melee") return melee();
    if (button == "Throw") {
        // The kit's throw reads the runtime's own button, as the HUD's grenade button holds it.
        Input::of(world_).press(button);
        note("press Throw");
        return actions.controller()->throwableCount > 0 ? "threw a grenade" : "no grenade left to throw";
    }
    return "";  // AimHigh only changes how Fire aims
}

// The player turns toward the aim to fire.
void InputMapping::face(GameObject& player, float dx, float dz) {
    if (dx == 0 && dz == 0) return;
    const float yaw = std::atan2(dx, dz) * 180 / std::numbers::pi_v<float>;
    const Quaternion turned = Quaternion::euler({0, yaw, 0});
    if (player.rotation() == turned) return;
    player.setRotation(turned);
    note(std::string("set field ") + kPlayer + ".rotation " + exactPoint({0, yaw, 0}));
}

std::string InputMapping::fire() {
    GameObject& player = *PlayerActions(world_).player();
    auto* gun = player.getComponent<kits::PlayerGun>();
    if (gun == nullptr) return "the player carries no gun";
    const float height = player.position().y + (held("AimHigh") ? kHeadHeight : kChestHeight);
    Vec3 target;
    if (aim_) {
        face(player, aim_->x - player.position().x, aim_->y - player.position().z);
        target = {aim_->x, height, aim_->y};
    } else {
        target = gun->MuzzlePosition() + player.rotation() * Vec3{0, 0, kUnaimedRange};
    }
    note("fire at " + exactNumber(target.x) + " " + exactNumber(target.y) + " " + exactNumber(target.z));
    return gun->Fire(target) ? "fired" : "nothing to fire: no rounds for an equipped firearm";
}

std::string InputMapping::mount() {
    GameObject& player = *PlayerActions(world_).player();
    const auto horses = world_.findObjectsOfType<kits::HorseController>();
    if (horses.empty()) return "there is no horse in this scene";
    // The horse the player rides, or else the nearest one.
    const auto ridden = std::find_if(horses.begin(), horses.end(), [&](auto* h) { return h->rider.get() == &player; });
    kits::HorseController* horse =
        ridden != horses.end() ? *ridden : *std::min_element(horses.begin(), horses.end(), [&](auto* a, auto* b) {
            return distance(a->gameObject().position(), player.position()) <
                   distance(b->gameObject().position(), player.position());
        });
    const bool wasRiding = horse->rider.get() == &player;
    horse->ToggleMount(&player);
    note("call " + targetOf(world_, horse->gameObject(), ".HorseController.ToggleMount") + " = " + kPlayer);
    if (wasRiding) return "got down from " + horse->gameObject().name();
    return horse->rider.get() == &player ? "mounted " + horse->gameObject().name()
                                         : horse->gameObject().name() + " is too far away to mount";
}

std::string InputMapping::pickUp() {
    PlayerActions actions(world_);
    GameObject& player = *actions.player();
    const auto near = actions.pickupsNear(kReach);
    if (near.empty()) return "nothing to pick up within " + std::to_string(static_cast<int>(kReach)) + " m";
    GameObject* nearest = *std::min_element(near.begin(), near.end(), [&](GameObject* a, GameObject* b) {
        return distance(a->position(), player.position()) < distance(b->position(), player.position());
    });
    // Walking into a pickup is how the kit collects it.
    const Vec3 onto{nearest->position().x, player.position().y, nearest->position().z};
    player.setPosition(onto);
    note(std::string("set field ") + kPlayer + ".position " + exactPoint(onto));
    return "stepped onto " + nearest->name();
}

std::string InputMapping::melee() {
    PlayerActions actions(world_);
    GameObject* enemy = actions.nearestEnemy(kReach);
    if (enemy == nullptr) return "no enemy within reach of the knife";
    actions.stab(*enemy, [&](GameObject& blade, Vec3 at) {
        note("call " + targetOf(world_, blade, ".MeleeHitVolume.Strike") + " " + exactPoint(at));
    });
    return "swung the knife at " + enemy->name();
}

}  // namespace frost::app::serve
