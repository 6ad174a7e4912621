/*
 * Turns each press of the pointer into at most one chip. Start has to run before the first Update,
 * because the layer mask it computes is the ray cast's only filter and is zero until then.
 */
#include "world/chip_placer.h"

#include <limits>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/scene/camera.h"

const frost::TypeInfo& ChipPlacer::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<ChipPlacer>("ChipPlacer")
                                            .field("chipTemplate", &ChipPlacer::chipTemplate)
                                            .check([](const ChipPlacer& p, frost::ReadContext& c) {
                                                if (!p.chipTemplate)
                                                    c.failWith("chipTemplate: expected the chip's template, got none");
                                            })
                                            .build();
    return type;
}

// The layer's number becomes a single bit, so layer 8 gives the mask 256. A later change of the
// object's layer is not followed.
void ChipPlacer::Start() { layer = 1u << gameObject().layer(); }

void ChipPlacer::Update() {
    const frost::Input& input = frost::Input::of(world());
    // Holding the pointer down drops no further chips, and a missing camera is logged once per
    // press instead of every frame.
    if (!input.pointerDownThisFrame()) return;
    const frost::Camera* camera = frost::Camera::main(world());
    if (camera == nullptr) {
        world().log().warning("ChipPlacer on " + gameObject().path() + ": no main camera to cast the touch from");
        return;
    }
    const frost::Ray ray = camera->ScreenPointToRay(input.pointerPosition());
    const auto hit =
        frost::Physics::of(world()).raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), layer);
    // The chip's turn is fixed at -90 degrees about x and does not follow the surface that was
    // hit. A miss places nothing.
    if (hit) world().instantiate(chipTemplate, hit->point, frost::Quaternion::euler({-90, 0, 0}));
}
