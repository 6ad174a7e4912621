/*
 * Places an object at a fraction of a path's length and turns it along the run there: 0.25 of an
 * 80 metre path is 20 metres along.
 */
#include "platform/paths/path_tween.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/paths/waypoint_path.h"

namespace frost {

void tweenPutOnPath(GameObject& object, const WaypointPath& path, float fraction) {
    const float along = std::clamp(fraction, 0.0f, 1.0f) * path.totalLength();
    object.setPosition(path.pointAtDistance(along));
    const Vec3 ahead = path.directionAtDistance(along);
    if (ahead.length() > 0) object.lookAt(object.position() + ahead);
}

}  // namespace frost
