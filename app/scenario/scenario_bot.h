#pragma once
// `bot goto POINT`, `bot kill TARGET` and `bot win`: the bots play as a
// player would, through the player's controls alone, for as many frames as
// it takes, within a budget of real (unscaled) time.

#include "scenario/scenario_values.h"

namespace frost::app::scenario {

void botCommand(const Line& l);

}  // namespace frost::app::scenario
