/*
 * Takes input changes in two stages: a press, release or swipe is stored as pending, and
 * beginFrame moves it into the fields the this-frame queries read, clearing the pending ones. Held
 * states and axes skip that step and change at once. A press and release that both come between
 * two frame starts therefore leave the button not held, yet the next frame reads it as both down
 * and up.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace frost {

void Input::ButtonState::press() {
    // A repeated press while held is no new edge, so down is not reported again until a release
    // has come between.
    if (held) return;
    held = true;
    pendingDown = true;
}

void Input::ButtonState::release() {
    if (!held) return;
    held = false;
    pendingUp = true;
}

void Input::ButtonState::beginFrame() {
    down = std::exchange(pendingDown, false);
    up = std::exchange(pendingUp, false);
}

void Input::beginFrame() {
    for (auto& [name, state] : buttons_) state.beginFrame();
    pointerState_.beginFrame();
    swipe_ = std::exchange(pendingSwipe_, Vec2{});
}

void Input::swipe(Vec2 screenHeights) {
    if (!std::isfinite(screenHeights.x) || !std::isfinite(screenHeights.y)) return;
    pendingSwipe_.x += screenHeights.x;
    pendingSwipe_.y += screenHeights.y;
}

bool Input::setAxis(std::string_view name, float value) {
    // NaN has to be turned away before std::clamp, which would pass it through; infinities simply
    // become -1 or 1.
    if (std::isnan(value)) return false;
    const float held = std::clamp(value, -1.0f, 1.0f);
    if (const auto it = axes_.find(name); it != axes_.end())
        it->second = held;
    else
        axes_.emplace(std::string(name), held);
    return true;
}

float Input::axis(std::string_view name) const {
    const auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::press(std::string_view button) {
    auto it = buttons_.find(button);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(button), ButtonState{}).first;
    it->second.press();
}

void Input::release(std::string_view button) {
    if (const auto it = buttons_.find(button); it != buttons_.end()) it->second.release();
}

const Input::ButtonState* Input::find(std::string_view button) const {
    const auto it = buttons_.find(button);
    return it == buttons_.end() ? nullptr : &it->second;
}

bool Input::held(std::string_view button) const {
    const ButtonState* s = find(button);
    return s && s->held;
}

bool Input::downThisFrame(std::string_view button) const {
    const ButtonState* s = find(button);
    return s && s->down;
}

bool Input::upThisFrame(std::string_view button) const {
    const ButtonState* s = find(button);
    return s && s->up;
}

}  // namespace frost
