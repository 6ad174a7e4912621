#pragma once
// The tween that puts an object on a path at a fraction of its length,
// facing along it, as a mover that keeps its own count of how far it has
// come asks each frame. A fraction past 1 (or below 0) is held to the path's
// end (or start): an object that has come all the way stays at the end.

namespace frost {

class GameObject;
class WaypointPath;

void tweenPutOnPath(GameObject& object, const WaypointPath& path, float fraction);

}  // namespace frost
