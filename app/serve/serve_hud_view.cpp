// The HUD and the menus as the page's controls.

#include <string_view>

#include "platform/base/json.h"
#include "platform/core/type_info.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/panel.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "serve/serve_view.h"

namespace frost::app::serve {
namespace {

// A role that a script's field gives the UI objects it names (all of them,
// for a list).
struct Role {
    // Both names are looked up as text in the type registry; uiRoles passes over a row whose type
    // or field is not found there.
    std::string_view type;
    std::string_view field;
    std::string_view role;
};

// The order counts when two rows name the same object: uiRoles keeps the first role an object
// gets.
constexpr Role kRoles[] = {
    {"PlayerReferences", "coinsText", "coins"},
    {"MainMenuQualityController", "coinsText", "coins"},
    {"BuyItemsWeaponsAmo", "coinsText", "coins"},
    {"MainMenuQualityController", "levelCards", "card"},
    {"PlayerDisplay", "healthSlider", "bar"},
    {"PlayerDisplay", "staminaSlider", "bar"},
    {"PlayerDisplay", "hungerSlider", "bar"},
    {"PlayerDisplay", "thirstSlider", "bar"},
    {"GamePlayHud", "wasted", "wasted"},
    {"GamePlayHud", "freePlayModeLevelFail", "death"},
    {"GamePlayHud", "fadeIn", "fade"},
    {"GamePlayHud", "fadeOut", "fade"},
    {"PlayerReferences", "DialoguePanelChat", "dialogue"},
    {"PlayerReferences", "DialoguePanelCutSceneChat", "dialogue"},
};

// A field may point at an object or at one of its components; both lead to the object. A null
// target fails both casts and gives null.
const GameObject* objectOf(const Object* target) {
    if (const auto* o = dynamic_cast<const GameObject*>(target)) return o;
    if (const auto* c = dynamic_cast<const Component*>(target)) return &c->gameObject();
    return nullptr;
}

// A text label does not count, so hudView leaves out a tree made of labels alone.
bool isControl(const Component& c) {
    return dynamic_cast<const Button*>(&c) || dynamic_cast<const Slider*>(&c) || dynamic_cast<const Dropdown*>(&c) ||
           dynamic_cast<const Panel*>(&c);
}

// Writes the object's own entry, then recurses into its active children; an inactive child takes
// its whole subtree out. The components of one object share one entry, so with two enabled labels
// the later one's text stands.
Json node(const World& world, const GameObject& o, ObjectIds& ids,
          const std::unordered_map<const GameObject*, std::string>& roles) {
    Json out{{"id", ids.idOf(o)}, {"name", o.name()}};
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (const auto* label = dynamic_cast<const TextLabel*>(c.get())) out["text"] = label->text;
        if (const auto* button = dynamic_cast<const Button*>(c.get())) {
            out["button"] = {{"interactable", button->interactable}};
            if (Json buy = purchaseView(world, *button); !buy.is_null()) out["buy"] = std::move(buy);
        }
        if (const auto* slider = dynamic_cast<const Slider*>(c.get()))
            out["slider"] = {{"min", slider->minValue}, {"max", slider->maxValue}, {"value", slider->value}};
        if (const auto* dropdown = dynamic_cast<const Dropdown*>(c.get()))
            out["dropdown"] = {{"options", dropdown->options}, {"value", dropdown->value}};
        if (dynamic_cast<const Panel*>(c.get())) out["panel"] = true;
    }
    if (const auto it = roles.find(&o); it != roles.end()) out["role"] = it->second;
    Json children = Json::array();
    for (const GameObject* child : o.children())
        if (child->activeSelf()) children.push_back(node(world, *child, ids, roles));
    if (!children.empty()) out["children"] = std::move(children);
    return out;
}

}  // namespace

// Searches depth first and stops at the first control. It does not ask whether components are
// enabled or children active, so a tree whose only control is hidden still counts; node then
// leaves the hidden parts out.
bool isUiTree(const GameObject& root) {
    for (const auto& c : root.components())
        if (isControl(*c)) return true;
    for (const GameObject* child : root.children())
        if (isUiTree(*child)) return true;
    return false;
}

// The map is keyed by address, so it holds good only while the objects live; hudView makes a new
// one for each view.
std::unordered_map<const GameObject*, std::string> uiRoles(const World& world) {
    std::unordered_map<const GameObject*, std::string> roles;
    for (const Role& r : kRoles) {
        const TypeInfo* type = TypeRegistry::global().find(r.type);
        const FieldInfo* field = type ? type->field(r.field) : nullptr;
        if (field == nullptr) continue;
        for (const Component* c : world.findObjectsOfType(*type)) {
            std::vector<const Object*> targets;
            // A list gives one target per entry, so three level cards give three targets, each
            // with the role "card", and an empty list gives none. A field without a length gives
            // its single target.
            if (const auto length = field->length(*c)) {
                for (std::size_t i = 0; i < *length; ++i) targets.push_back(field->entryTarget(*c, i));
            } else {
                targets.push_back(field->target(*c));
            }
            for (const Object* t : targets)
                if (const GameObject* o = objectOf(t)) roles.emplace(o, r.role);
        }
    }
    return roles;
}

// Roles are gathered once for the whole world before the trees are built, since a script in one
// tree may name objects in another.
Json hudView(const World& world, ObjectIds& ids) {
    const auto roles = uiRoles(world);
    Json trees = Json::array();
    for (const GameObject* root : world.roots())
        if (root->activeSelf() && isUiTree(*root)) trees.push_back(node(world, *root, ids, roles));
    return trees;
}

}  // namespace frost::app::serve
