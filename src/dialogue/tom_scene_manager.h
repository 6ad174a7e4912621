#pragma once
// Directs the scripted cut scene of the father's rescue by switching its four
// stage objects on a fixed timetable of game time: the zombies come in, the
// player enters 45 s later, helps the father from 55 s, and leaves from 72 s.
// Exactly one stage is on after the first wait; the last stays on. A slowed
// game stretches the timetable and a paused one holds it. The later stages
// must be laid out switched off: the director only switches each on in its
// turn.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/sequence.h"

class TomSceneManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::GameObject> zombiesToEnterScene;
    frost::Ref<frost::GameObject> playerEnter;
    frost::Ref<frost::GameObject> playerHelpFather;
    frost::Ref<frost::GameObject> playerExit;

    void Start() override;
    frost::Sequence CutSceneWorkingTomScene();
};
