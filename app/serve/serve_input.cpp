/*
 * Turns a page's input command into virtual input at the player's controls, noting what it does
 * there as scenario lines. apply takes axes, aim and swipe first and buttons last, so a press
 * already uses the aim sent with it. press checks the player and picks the action. held_ remembers
 * the buttons the page holds and aim_ its last aim; release lets go of axes and buttons but keeps
 * the aim.
 */
#include "serve/serve_input.h"

#include <algorithm>

#include "kits/horse_controller.h"
#include "kits/player_controller.h"
#include "kits/weapons.h"
#include "platform/input/input.h"
#include "autopilot/player_view.h"
#include "bots/seat/seat.h"
#include "serve/serve_lines.h"

namespace frost::app::serve {
namespace {

// Where shots are aimed above the ground: the chest, or the head.
constexpr float kChestHeight = 1.1f;
constexpr float kHeadHeight = 1.7f;
// The HUD's button that mounts the horse and gets down from it.
constexpr const char* kMountButton = "MountButton";

bool living(const kits::PlayerController* controller) { return controller && !controller->isDead; }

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
            // Recorded before the press, and even if the press is refused, so a repeated down does
            // nothing until the button comes up. AimHigh must come before Fire in the same command
            // to raise that shot.
            held_.push_back(name);
            const std::string result = press(name);
            if (!result.empty()) did += (did.empty() ? "" : "; ") + result;
        } else if (!down && wasHeld) {
            held_.erase(std::find(held_.begin(), held_.end(), name));
            letGo(name);
        }
    }
    return did;
}

void InputMapping::release() {
    for (const std::string_view name : kAxes) setAxis(std::string(name), 0);
    for (const std::string& name : held_) letGo(name);
    held_.clear();
}

void InputMapping::setAxis(const std::string& name, float value) {
    Input& stick = Input::of(world_);
    // An unchanged value is not noted, so a page that sends 1 twice leaves one line.
    if (stick.axis(name) == value) return;
    stick.setAxis(name, value);
    note("axis " + name + " " + exactNumber(value));
}

bool InputMapping::held(const std::string& button) const {
    return std::find(held_.begin(), held_.end(), button) != held_.end();
}

void InputMapping::hold(const std::string& button) {
    bots::Seat(world_).press(button);
    note("press " + button);
}

void InputMapping::letGo(const std::string& button) {
    // Mount, AimHigh and refused presses hold no runtime button, so for them there is nothing to
    // release or note.
    if (!Input::of(world_).held(button)) return;
    bots::Seat(world_).release(button);
    note("release " + button);
}

std::string InputMapping::press(const std::string& button) {
    PlayerView actions(world_);
    // This check lets fire, mount and melee dereference the player without one of their own.
    if (actions.player() == nullptr) return "there is no player in this scene";
    if (!living(actions.controller())) return "the player is dead";
    if (button == "Fire") return fire();
    if (button == "Mount") return mount();
    if (button == "Melee") return melee();
    if (button == "Throw") {
        hold(button);
        return actions.controller()->throwableCount > 0 ? "threw a grenade" : "no grenade left to throw";
    }
    if (button == "PickUp") return kPickUpRefusal;
    return "";  // AimHigh only changes how Fire aims
}

std::string InputMapping::fire() {
    GameObject& player = *PlayerView(world_).player();
    auto* gun = player.getComponent<kits::PlayerGun>();
    if (gun == nullptr) return "the player carries no gun";
    // The aim gives x and z, the player the height: standing at y 2, the shot is aimed at 3.1, or
    // 3.7 with AimHigh held. With no aim yet, the crosshair stays where it is.
    if (aim_) {
        // The crosshair on the page's aim, at the chest (AimHigh held: the head).
        const Vec3 at{aim_->x, player.position().y + (held("AimHigh") ? kHeadHeight : kChestHeight), aim_->y};
        if (Input::of(world_).aim() != at) {
            bots::Seat(world_).aimAt(at);
            note("aim " + exactNumber(at.x) + " " + exactNumber(at.y) + " " + exactNumber(at.z));
        }
    }
    // letGo is later given the page's own name, so this constant must be the same text, "Fire",
    // for the release to find it.
    hold(kits::PlayerController::kFireButton);
    return gun->RoundsLeft() > 0 ? "fired" : "nothing to fire: no rounds for an equipped firearm";
}

std::string InputMapping::mount() {
    GameObject& player = *PlayerView(world_).player();
    const auto horses = world_.findObjectsOfType<kits::HorseController>();
    if (horses.empty()) return "there is no horse in this scene";
    bots::Seat seat(world_);
    if (!seat.controlShown(kMountButton)) return "the HUD's mount button is not shown";
    auto riddenBy = [&]() -> const kits::HorseController* {
        for (const kits::HorseController* h : horses)
            if (h->rider.get() == &player) return h;
        return nullptr;
    };
    // The same button mounts and gets down, so the rider is read before and after the press: a
    // horse before means the player got down, one only after means mounted.
    const kits::HorseController* before = riddenBy();
    seat.pressControl(kMountButton);
    note("press @" + std::string(kMountButton));
    if (before) return "got down from " + before->gameObject().name();
    if (const kits::HorseController* now = riddenBy()) return "mounted " + now->gameObject().name();
    // The horse the button asks for, as a player reads it: the nearest one.
    const auto* nearest = *std::min_element(horses.begin(), horses.end(), [&](auto* a, auto* b) {
        // horses is not empty here, so the result can be dereferenced; of horses 4 and 9 away, the
        // one at 4 is named.
        return distance(a->gameObject().position(), player.position()) <
               distance(b->gameObject().position(), player.position());
    });
    return nearest->gameObject().name() + " is too far away to mount";
}

std::string InputMapping::melee() {
    // Checked first, so without a blade no button is held and no line is noted.
    if (!kits::PlayerController::carriesBlade(*PlayerView(world_).player())) return "the player carries no knife";
    hold(kits::PlayerController::kMeleeButton);
    return "swung the knife";
}

}  // namespace frost::app::serve
