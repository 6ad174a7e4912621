/*
 * Runs a background scene load as a sequence spread over frames and shows its progress on a text
 * label. LoadSceneAsync starts LoadScene, which waits a frame, asks the scene loader for the load
 * and then polls it once a frame until it is done, passing the progress through ProgressText to
 * the label. The loading member turns away a second load while one runs.
 */
#include "flow/loading_progress_text.h"

#include <charconv>
#include <memory>

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/scene/scene_loader.h"

using frost::TypeBuilder;
using frost::TypeInfo;

const TypeInfo& LoadingProgressText::typeInfo() {
    static const TypeInfo type = TypeBuilder<LoadingProgressText>("LoadingProgressText")
                                     .field("m_Text", &LoadingProgressText::m_Text)
                                     .privateField("flagA", &LoadingProgressText::flagA)
                                     .operation("LoadSceneAsync", &LoadingProgressText::LoadSceneAsync)
                                     .operation("LoadScene", &LoadingProgressText::LoadScene)
                                     .build();
    return type;
}

namespace {
// A 32-bit float in its shortest decimal form that reads back as the same
// float: 50, 12.5, 33.333332.
std::string decimal(float value) {
    // to_chars writes no terminating zero, so the string is cut at the returned end; 32 characters
    // are more than a float's shortest form needs.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
}  // namespace

std::string LoadingProgressText::ProgressText(float progress) {
    return "Loading progress: " + decimal(progress * 100) + "%";
}

void LoadingProgressText::LoadSceneAsync(const std::string& sceneToLoad) { startSequence(LoadScene(sceneToLoad)); }

// The name is taken by value because the sequence outlives the call that started it; a reference
// could dangle after the first co_await.
frost::Sequence LoadingProgressText::LoadScene(std::string sceneToLoad) {
    if (loading) {
        world().log().warning("LoadingProgressText: \"" + sceneToLoad + "\" ignored, a scene is loading already");
        co_return;
    }
    // Set before the first co_await, so a call made during that wait already finds it true.
    loading = true;
    // Cleared however the load ends, stopped sequences included.
    const std::unique_ptr<bool, void (*)(bool*)> done(&loading, [](bool* flag) { *flag = false; });
    co_await frost::NextFrame();
    const std::shared_ptr<frost::SceneLoad> load = frost::SceneLoader::of(world()).loadInBackground(sceneToLoad);
    if (!load) {
        world().log().error("LoadingProgressText: there is no scene \"" + sceneToLoad + "\" to load");
        co_return;
    }
    world().log().info("Pro :" + decimal(load->progress()));
    while (!load->isDone()) {
        frost::setText(m_Text.get(), ProgressText(load->progress()));
        if (load->progress() >= 0.9f && !flagA) {
            frost::setText(m_Text.get(), kContinue);
            load->setAllowSceneActivation(true);
            flagA = true;
        }
        co_await frost::NextFrame();
    }
}
