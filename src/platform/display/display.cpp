/*
 * Reads the display settings and keeps the screen state that can change at run time. configure()
 * sets the starting values, and the presets it stores are what setQualityLevel() checks an index
 * against. Each setter checks its argument before storing anything: a refused value is logged as
 * an error, returns false and leaves the state as it was. The setters log through world_, which
 * must be set before they are called.
 */
#include "platform/display/display.h"

#include <set>

namespace frost {

DisplaySettings DisplaySettings::read(const Json& section, ReadContext& context) {
    DisplaySettings settings;
    Codec<DisplaySettings>::read(settings, section, context);
    // Held to the end of the function, so that the failures below name qualityPresets, and with
    // the index step the very entry.
    auto at = context.key("qualityPresets");
    if (settings.qualityPresets.empty()) context.failWith("expected at least one quality preset, got none");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < settings.qualityPresets.size(); ++i) {
        auto entry = context.index(i);
        const std::string& name = settings.qualityPresets[i];
        if (name.empty()) context.fail("the name of a quality preset", name);
        // The later of two equal names is blamed: Low, High, Low fails at qualityPresets[2].
        if (!seen.insert(name).second) context.failWith("the quality preset \"" + name + "\" is named twice");
    }
    return settings;
}

void Display::configure(const DisplaySettings& settings) {
    // Both sizes start the same; setResolution() changes only render_.
    native_ = render_ = {settings.width, settings.height};
    fullScreen_ = true;
    presets_ = settings.qualityPresets;
    // Starts at the last preset: three presets give 2. An empty list would give -1, which read()
    // rules out.
    quality_ = static_cast<int>(presets_.size()) - 1;
}

bool Display::setResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width <= 0 || height <= 0) {
        world_->log().error("display: the screen resolution " + size + " was refused: each side needs at least 1 pixel");
        return false;
    }
    render_ = {width, height};
    fullScreen_ = fullScreen;
    // Zero and negative rates are both kept as 0, meaning no preference, and the log then leaves
    // the rate out.
    refreshRate_ = preferredRefreshRate > 0 ? preferredRefreshRate : 0;
    world_->log().info("display: screen resolution " + size + (fullScreen ? ", full screen" : ", in a window") +
                       (refreshRate_ > 0 ? ", " + std::to_string(refreshRate_) + " Hz preferred" : std::string()));
    return true;
}

bool Display::setQualityLevel(int index) {
    // The negative test comes first because the cast to an unsigned type would hide the sign.
    if (index < 0 || static_cast<std::size_t>(index) >= presets_.size()) {
        world_->log().error("display: there is no quality preset " + std::to_string(index) + " (the presets are 0 to " +
                            std::to_string(presets_.size() - 1) + ")");
        return false;
    }
    quality_ = index;
    world_->log().info("display: quality preset " + std::to_string(index) + " (" + presets_[static_cast<std::size_t>(index)] + ")");
    return true;
}

bool Display::setTextureReduction(int level) {
    // Only the lower end is checked; any level from 0 up is stored as given.
    if (level < 0) {
        world_->log().error("display: the texture size reduction " + std::to_string(level) +
                            " was refused: 0 keeps textures at full size, each level above halves them");
        return false;
    }
    textureReduction_ = level;
    world_->log().info("display: texture size reduction " + std::to_string(level));
    return true;
}

}  // namespace frost
