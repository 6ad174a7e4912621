// The scene from above: what the page's canvas draws.

#include <array>
#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/base/json.h"
#include "platform/core/type_info.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/collider.h"
#include "platform/scene/camera.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/text_label.h"
#include "serve/serve_view.h"

namespace frost::app::serve {
namespace {

// Something to draw, by the declared name of a component that marks it and
// the declared fields it carries to the page; the first row that an
// object's components match wins. `points` names a field of points in the
// object's own space, drawn through the world as a line.
struct Kind {
    std::string_view type;
    std::string_view kind;
    std::vector<std::string_view> fields;
    std::string_view points = {};
};

const std::vector<Kind>& kinds() {
    static const std::vector<Kind> table{
        {"PlayerController", "player", {"health", "maxHealth", "isDead", "throwableCount"}},
        {"HorseController", "horse", {"rider", "mountDistance"}},
        {"CarraigeItemsSelector", "carriage", {}},
        {"SquadAgent", "enemy", {"health", "isDead"}},
        {"MeleeEnemyController", "enemy", {"health", "maxHealth"}},
        {"FollowPlayerLion", "companion", {}},
        {"HungerThirstPicker", "pickup", {"pickerType", "value"}},
        {"ItemPickup", "pickup", {"itemId", "amount"}},
        {"ThrowablePickup", "pickup", {"amount"}},
        {"FinalPointAndOtherConditions", "final", {"horseCondition"}},
        {"DistanceIdentifier", "marker", {"DestinationPoint"}},
        {"Projectile", "shot", {"velocity"}},
        {"AIGroup", "group", {"m_GroupRadius", "m_MaxCount"}},
        {"OffScreenEnemyPointer", "pointer", {"targetEnemy"}},
        {"BreakBottle", "bottle", {}},
        {"TrainController", "train", {}},
        {"PathMover", "train", {"isMoving"}},
        {"PercentPathMover", "carriage", {}},
        {"WaypointPath", "path", {"closed"}, "waypoints"},
    };
    return table;
}

Json point2(Vec3 p) { return Json::array({rounded(p.x), rounded(p.z)}); }
Json point3(Vec3 p) { return Json::array({rounded(p.x), rounded(p.y), rounded(p.z)}); }
// A rotation to the ten-thousandth, as [x, y, z, w].
Json turn(Quaternion q) {
    auto r = [](double v) { return std::round(v * 10000) / 10000; };
    return Json::array({r(q.x), r(q.y), r(q.z), r(q.w)});
}

float yawOf(const GameObject& o) { return o.rotation().toEuler().y; }

// An object of the world with its place, its facing and the fields its kind carries.
Json item(const GameObject& o, const Component& marker, const Kind& kind, ObjectIds& ids) {
    const Vec3 p = o.position();
    Json out{{"id", ids.idOf(o)}, {"name", o.name()},         {"kind", kind.kind}, {"x", rounded(p.x)},
             {"y", rounded(p.y)}, {"z", rounded(p.z)}, {"yaw", rounded(yawOf(o))}};
    for (std::string_view name : kind.fields)
        if (const FieldInfo* f = marker.type().field(name)) out[std::string(name)] = f->write(marker);
    // The size a script gives it (the destination marker shrinks as the player nears it).
    if (const Vec3 s = o.lossyScale(); s != Vec3{1, 1, 1}) out["scale"] = rounded(s.x);
    if (const auto* label = o.getComponent<TextLabel>(); label && label->enabled()) out["text"] = label->text;
    if (!kind.points.empty())
        if (const FieldInfo* f = marker.type().field(kind.points)) {
            Json points = Json::array();
            for (const Json& local : f->write(marker))
                if (local.is_array() && local.size() == 3) {
                    const Vec3 l{local[0].get<float>(), local[1].get<float>(), local[2].get<float>()};
                    const Vec3 s = o.lossyScale();
                    points.push_back(point2(p + o.rotation() * Vec3{l.x * s.x, l.y * s.y, l.z * s.z}));
                }
            out["points"] = std::move(points);
        }
    return out;
}

const Kind* kindOf(const GameObject& o, const Component** marker) {
    for (const Kind& k : kinds())
        for (const auto& c : o.components())
            if (c->enabled() && c->type().name() == k.type) {
                *marker = c.get();
                return &k;
            }
    return nullptr;
}

// A trigger's footprint on the ground: a box's four corners, or a circle.
Json volume(const GameObject& o, const Collider& collider, ObjectIds& ids) {
    const physics::Shape shape = collider.worldShape();
    Json out{{"id", ids.idOf(o)}, {"name", o.name()}};
    if (shape.kind == physics::Shape::Kind::Box) {
        const Vec3 x = shape.axes[0] * shape.halfExtents.x, z = shape.axes[2] * shape.halfExtents.z;
        out["box"] = Json::array({point2(shape.center - x - z), point2(shape.center + x - z),
                                  point2(shape.center + x + z), point2(shape.center - x + z)});
    } else {
        const Vec3 mid = (shape.a + shape.b) * 0.5f;
        const float run = std::hypot(shape.b.x - shape.a.x, shape.b.z - shape.a.z) / 2;
        out["circle"] = Json::array({rounded(mid.x), rounded(mid.z), rounded(shape.radius + run)});
    }
    return out;
}

// A solid collider in the world, as the shape it is: a box (its centre,
// size and rotation) or a capsule (its segment and radius; a sphere is one
// of no length).
Json solid(const GameObject& o, const Collider& collider, ObjectIds& ids) {
    const physics::Shape shape = collider.worldShape();
    Json out{{"id", ids.idOf(o)}, {"name", o.name()}};
    if (shape.kind == physics::Shape::Kind::Box)
        out["box"] = {{"center", point3(shape.center)},
                      {"size", point3(shape.halfExtents * 2)},
                      {"rotation", turn(shape.rotation)}};
    else
        out["capsule"] = {{"a", point3(shape.a)}, {"b", point3(shape.b)}, {"radius", rounded(shape.radius)}};
    return out;
}

// What stands in the world by itself: the ground's own collider is drawn as
// the ground, and what moves or is drawn as an item carries its own look.
bool isStatic(const GameObject& o, bool drawnAsItem) {
    return !drawnAsItem && o.getComponent<NavMeshSurface>() == nullptr && o.getComponent<Rigidbody>() == nullptr;
}

void visit(const GameObject& o, ObjectIds& ids, Json& view) {
    if (!o.activeInHierarchy()) return;
    const Component* marker = nullptr;
    const Kind* k = kindOf(o, &marker);
    if (k) (k->points.empty() ? view["items"] : view["paths"]).push_back(item(o, *marker, *k, ids));
    const bool standing = isStatic(o, k != nullptr);
    for (const auto& c : o.components()) {
        const auto* collider = dynamic_cast<const Collider*>(c.get());
        if (collider && collider->enabled() && collider->isTrigger && !collider->is2D())
            view["volumes"].push_back(volume(o, *collider, ids));
        if (collider && collider->enabled() && !collider->isTrigger && !collider->is2D() && standing)
            view["solids"].push_back(solid(o, *collider, ids));
        if (const auto* surface = dynamic_cast<const NavMeshSurface*>(c.get()); surface && surface->enabled()) {
            const Vec3 middle = o.position() + surface->center, half = surface->size * 0.5f;
            view["ground"].push_back({{"min", Json::array({middle.x - half.x, middle.z - half.z})},
                                      {"max", Json::array({middle.x + half.x, middle.z + half.z})},
                                      {"height", middle.y}});
        }
    }
    for (const GameObject* child : o.children()) visit(*child, ids, view);
}

Json cameraView(World& world, ObjectIds& ids) {
    const Camera* camera = Camera::main(world);
    if (camera == nullptr || !camera->isActiveAndEnabled()) return nullptr;
    const GameObject& o = camera->gameObject();
    const Vec3 p = o.position();
    // The view's width on the ground follows the screen's shape.
    const float aspect = camera->pixelHeight > 0 ? static_cast<float>(camera->pixelWidth) / camera->pixelHeight : 1;
    constexpr float degrees = 180 / std::numbers::pi_v<float>;
    const float across = 2 * std::atan(std::tan(camera->fieldOfView / degrees / 2) * aspect) * degrees;
    return {{"id", ids.idOf(o)},
            {"name", o.name()},
            {"x", rounded(p.x)},
            {"y", rounded(p.y)},
            {"z", rounded(p.z)},
            {"yaw", rounded(yawOf(o))},
            {"rotation", turn(o.rotation())},
            {"fov", rounded(across)},
            {"fieldOfView", rounded(camera->fieldOfView)},
            {"aspect", rounded(aspect)}};
}

}  // namespace

double rounded(double value) { return std::round(value * 100) / 100; }

Json sceneView(World& world, ObjectIds& ids) {
    Json view{{"ground", Json::array()}, {"volumes", Json::array()}, {"solids", Json::array()},
              {"paths", Json::array()},  {"items", Json::array()}};
    for (const GameObject* root : world.roots())
        if (!isUiTree(*root)) visit(*root, ids, view);
    view["camera"] = cameraView(world, ids);
    view["level"] = levelView(world, ids);
    return view;
}

}  // namespace frost::app::serve
