/*
 * Offers independent operations registered by name in typeInfo, so that scene data can refer to
 * them. The only state of the component they use is the clip list, read by SelectSound; the others
 * act on their argument, the world or the display. Each checks its input first and, when that is
 * unusable, logs a message and changes nothing.
 */
#include "condition/hit_sound_selection.h"

#include "platform/core/world.h"
#include "platform/data/content_error.h"
#include "platform/data/content_library.h"
#include "platform/data/type_builder.h"
#include "platform/ui/dropdown.h"

const frost::TypeInfo& HitSoundSelection::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<HitSoundSelection>("HitSoundSelection")
                                            .field("hitSound", &HitSoundSelection::hitSound)
                                            .operation("SelectSound", &HitSoundSelection::SelectSound)
                                            .operation("DeActivate", &HitSoundSelection::DeActivate)
                                            .operation("InstantiateObject", &HitSoundSelection::InstantiateObject)
                                            .operation("Destroy", &HitSoundSelection::Destroy)
                                            .operation("SetResolution", &HitSoundSelection::SetResolution)
                                            .build();
    return type;
}

std::optional<std::string> HitSoundSelection::SelectSound() {
    if (hitSound.empty()) {
        world().log().warning("HitSoundSelection.SelectSound on " + gameObject().path() +
                              ": hitSound holds no clip; no sound is chosen");
        return std::nullopt;
    }
    // The index is valid only because the upper bound is left out of the draw: three clips give 0,
    // 1 or 2. An empty list has no valid index, hence the return above.
    const int at = world().random().range(0, static_cast<int>(hitSound.size()));
    return hitSound[static_cast<std::size_t>(at)];
}

void HitSoundSelection::DeActivate(frost::GameObject* gameObject) {
    if (gameObject == nullptr) {
        world().log().warning("HitSoundSelection.DeActivate: no object given; nothing is switched");
        return;
    }
    // Here gameObject is the parameter, which hides the component's accessor of the same name; the
    // component's own object is not touched unless it is the one passed in.
    gameObject->setActive(!gameObject->activeSelf());
}

void HitSoundSelection::InstantiateObject(const std::string& canvas) {
    // Declared outside the try block so that only loading is covered by the catch. An exception
    // thrown by instantiate would pass on to the caller, not be reported as a template that could
    // not be loaded.
    frost::Template original;
    try {
        original = content(world()).loadTemplate(canvas);
    } catch (const frost::ContentError& e) {
        world().log().error("HitSoundSelection.InstantiateObject: cannot clone the template \"" + canvas +
                            "\"; nothing is cloned: " + e.what());
        return;
    }
    world().instantiate(original);
}

void HitSoundSelection::Destroy(frost::GameObject* gameObjectthis) {
    if (gameObjectthis == nullptr) {
        world().log().warning("HitSoundSelection.Destroy: no object given; nothing is destroyed");
        return;
    }
    world().destroy(*gameObjectthis);
}

void HitSoundSelection::SetResolution(frost::Dropdown* resolutionSelection) {
    if (resolutionSelection == nullptr) {
        world().log().warning("HitSoundSelection.SetResolution: no drop-down given; the resolution is unchanged");
        return;
    }
    const int entry = resolutionSelection->value;
    // Tested while still signed, since -1 converted to std::size_t would become a huge index.
    // Entry 0 gives 1280 by 800 and entry 3 gives 480 by 320; -1 and 4 both end here.
    if (entry < 0 || entry >= static_cast<int>(kResolutions.size())) {
        world().log().info("HitSoundSelection.SetResolution: the drop-down's entry " + std::to_string(entry) +
                           " is none of the four sizes; the resolution is unchanged");
        return;
    }
    const frost::Resolution size = kResolutions[static_cast<std::size_t>(entry)];
    frost::Display::of(world()).setResolution(size.width, size.height, true, kRefreshRate);
}
