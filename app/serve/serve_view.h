#pragma once
// What a page is shown of the running game, as compact JSON: the scene from
// above (ground, characters, pickups, final points, trigger volumes, paths
// and trains, the camera's view) and the HUD's objects as controls. Both
// only read the world, so that showing the game never changes what it does.
//
// The view knows the runtime's own pieces (UI stand-ins, colliders, walkable
// ground, the camera) by their types, and the game and its kits by their
// declared names and fields, as the scenario language does: a script that
// is added or grows needs no change here to be drawn, only a line in the
// table of kinds when it is something new to draw.

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "platform/base/json.h"
#include "platform/core/world.h"
#include "serve/serve_ids.h"

namespace frost {
class Button;
}

namespace frost::app::serve {

// "ground", "volumes", "solids", "paths", "items", "camera" and "level" of
// the active scene.
Json sceneView(World& world, ObjectIds& ids);

// The story level's goal and how far it has come, or null outside a level.
Json levelView(World& world, ObjectIds& ids);

// Whether a root object's tree (shown or not) holds a button, slider,
// drop-down or panel: the HUD's and the menus' trees, drawn as controls
// rather than on the ground.
bool isUiTree(const GameObject& root);

// The shown UI objects, tree by tree: every root object whose tree holds a
// button, slider, drop-down or panel, with its active descendants.
Json hudView(const World& world, ObjectIds& ids);

// A shop's button's goods: {"price", "owned"} ("owned" only for what the
// player carries: items, rounds, grenades), or null for another button.
Json purchaseView(const World& world, const Button& button);

// Roles that the game's scripts give UI objects through their fields (the
// coin counter, the level cards, the display's bars, the wasted banner, the
// death panel, the dialogue panels, the fades), for the page's look and for
// the server: a bar of the display is shown, not dragged.
std::unordered_map<const GameObject*, std::string> uiRoles(const World& world);

// A number as the page needs it: to the centimetre, or the hundredth.
double rounded(double value);

}  // namespace frost::app::serve
