/*
 * Enters the runtime's component types in the global type registry, from labels and sliders to
 * colliders, cameras and audio sources. The list is written out by hand, so a new component needs
 * both its header included above and its own line in the function.
 */
#include "platform/platform_types.h"

#include "platform/scene/audio_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/particle_system.h"
#include "platform/scene/text_mesh.h"
#include "platform/input/on_screen_button.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/paths/path_mover.h"
#include "platform/paths/waypoint_path.h"
#include "platform/scene/tween.h"
#include "platform/core/type_info.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/panel.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"

namespace frost {

// Call this before reading data that names these components. Each collider shape is entered as a
// type of its own, for 3D and 2D alike, since data picks the concrete shape.
void registerPlatformTypes() {
    auto& r = TypeRegistry::global();
    r.add<TextLabel>();
    r.add<Button>();
    r.add<Panel>();
    r.add<RawImage>();
    r.add<Slider>();
    r.add<Animator>();
    r.add<BoxCollider>();
    r.add<SphereCollider>();
    r.add<CapsuleCollider>();
    r.add<BoxCollider2D>();
    r.add<CircleCollider2D>();
    r.add<Rigidbody>();
    r.add<NavMeshSurface>();
    r.add<AudioSource>();
    r.add<Camera>();
    r.add<Tweener>();
    r.add<Dropdown>();
    r.add<WaypointPath>();
    r.add<PathMover>();
    r.add<NavMeshAgent>();
    r.add<ParticleSystem>();
    r.add<TextMesh>();
    r.add<OnScreenButton>();
}

}  // namespace frost
