#pragma once
// The display and the renderer's settings, a service of the world:
//
// - the screen's own resolution (`currentResolution`), which is what the
//   display reports whatever the game renders at;
// - the render size that `setResolution` chooses (width, height, full
//   screen, a preferred refresh rate): it never changes the screen's own resolution, so a resolution
//   recorded from the display is always the full one and choosing it again
//   restores full size;
// - the quality presets, chosen by index into their ordered, named list;
// - the renderer's texture-size reduction level (0 keeps textures at full
//   size, each further level halves them in each direction).
//
// A request the display cannot carry out (a side of 0 or less, a preset
// outside the list, a negative texture level) is refused with a logged
// error and changes nothing.
//
// Settings, in content/settings.json:
//   "display": {"width": 1080, "height": 2340, "qualityPresets": ["Low", ...]}

#include <string>
#include <tuple>
#include <vector>

#include "platform/core/world.h"
#include "platform/data/codecs.h"

namespace frost {

struct Resolution {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution&) const = default;
};

struct DisplaySettings {
    // A phone held upright.
    int width = 1080;
    int height = 2340;
    std::vector<std::string> qualityPresets{"Low", "Lower Medium", "Medium", "Upper Medium", "High"};

    static constexpr auto fields() {
        return std::tuple{StructField{"width", &DisplaySettings::width, Range{1, 16384}},
                          StructField{"height", &DisplaySettings::height, Range{1, 16384}},
                          StructField{"qualityPresets", &DisplaySettings::qualityPresets}};
    }
    // Reads the "display" settings; a bad one throws ContentError naming the
    // file, the setting and what was expected.
    static DisplaySettings read(const Json& section, ReadContext& context);
};

class Display final : public WorldService {
public:
    static Display& of(World& world) { return world.service<Display>(); }
    void attach(World& world) override { world_ = &world; }

    // The screen and the presets; the render size becomes the full screen and
    // the quality the last (best) preset.
    void configure(const DisplaySettings& settings);

    // The screen's own resolution, in pixels.
    Resolution currentResolution() const { return native_; }
    Resolution renderSize() const { return render_; }
    bool fullScreen() const { return fullScreen_; }
    // Renders at `width` by `height`; false (refused) when a side is 0 or less.
    // A preferred refresh rate in hertz is noted (0: the display's own).
    bool setResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    int preferredRefreshRate() const { return refreshRate_; }

    const std::vector<std::string>& qualityPresets() const { return presets_; }
    int qualityLevel() const { return quality_; }
    // Applies every setting of preset `index` at once; false when there is no such preset.
    bool setQualityLevel(int index);

    int textureReduction() const { return textureReduction_; }
    bool setTextureReduction(int level);

private:
    World* world_ = nullptr;
    Resolution native_{1080, 2340};
    Resolution render_{1080, 2340};
    bool fullScreen_ = true;
    int refreshRate_ = 0;
    std::vector<std::string> presets_ = DisplaySettings{}.qualityPresets;
    int quality_ = static_cast<int>(presets_.size()) - 1;
    int textureReduction_ = 0;
};

}  // namespace frost
