/*
 * Start finds the hud and launches a polling sequence that reads isHorseMounted and sets both
 * routes on every look, changed or not. The sequence runs even without a hud or with too short a
 * path; it then only waits again.
 */
#include "world/path_selector.h"

#include "flow/game_play_hud.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

const frost::TypeInfo& PathSelector::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<PathSelector>("PathSelector")
            .field("gamePlayHud", &PathSelector::gamePlayHud)
            .field("path", &PathSelector::path)
            .check([](const PathSelector& s, frost::ReadContext& c) {
                // Entries past the second are accepted here, but CheckPath uses only the first
                // two.
                if (s.path.size() < 2)
                    c.failWith("path: expected two routes, [0] on foot and [1] on horseback, got " +
                               std::to_string(s.path.size()));
            })
            .build();
    return type;
}

void PathSelector::Start() {
    gamePlayHud = world().findObjectOfType<GamePlayHud>();
    if (!gamePlayHud)
        world().log().warning("PathSelector on " + gameObject().path() +
                              ": the scene has no GamePlayHud to tell whether the player rides; no route is switched");
    startSequence(CheckPath());
}

frost::Sequence PathSelector::CheckPath() {
    for (;;) {
        co_await frost::WaitForSeconds(kCheckSeconds);
        if (!gamePlayHud || path.size() < 2) continue;
        const bool riding = gamePlayHud->isHorseMounted;
        // Riding puts path[0] off and path[1] on; on foot it is the reverse. Off comes first, so
        // one object listed as both routes ends up on.
        frost::setActive(path[riding ? 0 : 1].get(), false);
        frost::setActive(path[riding ? 1 : 0].get(), true);
    }
}
