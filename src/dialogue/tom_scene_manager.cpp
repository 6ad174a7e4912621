/*
 * Start makes sure the first stage object is showing and launches a sequence that waits, swaps one
 * stage for the next and waits again. Three cuts join the four stages, and no per-frame work is
 * involved. After the last cut the sequence simply ends, leaving the final stage for the scene to
 * carry on with.
 */
#include "dialogue/tom_scene_manager.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace {
// Lengths of stages, not points on a clock: each wait begins after the cut before it, so the cuts
// fall at 45, 45 + 10 = 55 and 55 + 17 = 72 s. Changing one moves the cuts after it.
constexpr float kZombiesEnter = 45;
constexpr float kPlayerEnters = 10;
constexpr float kPlayerHelpsFather = 17;

// The next stage comes on in the frame the previous one goes.
void cut(const frost::Ref<frost::GameObject>& from, const frost::Ref<frost::GameObject>& to) {
    frost::setActive(from.get(), false);
    frost::setActive(to.get(), true);
}
}  // namespace

const frost::TypeInfo& TomSceneManager::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<TomSceneManager>("TomSceneManager")
                                            .field("zombiesToEnterScene", &TomSceneManager::zombiesToEnterScene)
                                            .field("playerEnter", &TomSceneManager::playerEnter)
                                            .field("playerHelpFather", &TomSceneManager::playerHelpFather)
                                            .field("playerExit", &TomSceneManager::playerExit)
                                            .operation("CutSceneWorkingTomScene", &TomSceneManager::CutSceneWorkingTomScene)
                                            .build();
    return type;
}

void TomSceneManager::Start() {
    // An unset first stage is tolerated and one already active is left alone; the timetable starts
    // either way.
    if (zombiesToEnterScene && !zombiesToEnterScene->activeInHierarchy()) zombiesToEnterScene->setActive(true);
    startSequence(CutSceneWorkingTomScene());
}

frost::Sequence TomSceneManager::CutSceneWorkingTomScene() {
    co_await frost::WaitForSeconds(kZombiesEnter);
    cut(zombiesToEnterScene, playerEnter);
    co_await frost::WaitForSeconds(kPlayerEnters);
    cut(playerEnter, playerHelpFather);
    co_await frost::WaitForSeconds(kPlayerHelpsFather);
    cut(playerHelpFather, playerExit);
}
