#pragma once
// A loading panel's script: loads a scene in the background by itself and
// writes the load's progress into its label every frame, until the scene
// replaces the current one. Once the scene has been read (progress 0.9) it
// asks the player to continue and lets the scene in at once; no key is
// awaited.
//
// An unknown scene is reported by name and the load ends; a second load
// while one runs is ignored with a warning.

#include <string>

#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/ui/text_label.h"

class LoadingProgressText : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    static constexpr const char* kContinue = "Press the space bar to continue";

    frost::Ref<frost::TextLabel> m_Text;

    void LoadSceneAsync(const std::string& sceneToLoad);
    frost::Sequence LoadScene(std::string sceneToLoad);

    // "Loading progress: " and the progress in percent, as the label shows it.
    static std::string ProgressText(float progress);

private:
    bool flagA = false;  // activation has been allowed
    bool loading = false;
};
