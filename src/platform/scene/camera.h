#pragma once
// A camera, for what the game asks of the engine's main camera: where a
// world point appears on the screen, and the ray from the camera through a
// point of the screen.

#include "platform/core/component.h"
#include "platform/base/math.h"

namespace frost {

class Camera : public Component {
public:
    static const TypeInfo& typeInfo();

    float fieldOfView = 60;  // vertical, in degrees
    int pixelWidth = 1920;
    int pixelHeight = 1080;

    // Pixels from the bottom-left corner of the screen, and the depth in
    // metres in front of the camera as z (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 point) const;
    // From the camera through the pixel (x, y), counted from the bottom-left
    // corner as WorldToScreenPoint counts; the inverse of its direction.
    Ray ScreenPointToRay(Vec2 pixel) const;

    // The camera of the active object tagged "MainCamera", or null.
    static Camera* main(World& world);
};

}  // namespace frost
