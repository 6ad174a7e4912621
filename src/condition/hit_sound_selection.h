#pragma once
// Small operations that the scenes bind to controls and events: a random hit
// sound, an object switched on or off, a template cloned (a canvas a button
// opens), an object destroyed, and the screen resolution chosen from a
// drop-down of four sizes.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/display/display.h"

namespace frost {
class Dropdown;
}

class HitSoundSelection : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<std::string> hitSound;

    // One of the clips, each as likely; none (and a warning) when there are none.
    std::optional<std::string> SelectSound();
    // Switches the object on when it is off and off when it is on.
    void DeActivate(frost::GameObject* gameObject);
    // Clones the template stored under the content path `canvas` at its own
    // position; a path that names no usable template is an error naming it,
    // and nothing is cloned.
    void InstantiateObject(const std::string& canvas);
    void Destroy(frost::GameObject* gameObjectthis);
    // Full screen at the size of the drop-down's entry, at 60 Hz preferred;
    // an entry beyond the four sizes changes nothing.
    void SetResolution(frost::Dropdown* resolutionSelection);

    static constexpr std::array<frost::Resolution, 4> kResolutions{{{1280, 800}, {1024, 600}, {854, 480}, {480, 320}}};
    static constexpr int kRefreshRate = 60;
};
