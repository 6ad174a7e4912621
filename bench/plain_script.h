#pragma once
// The frame benchmark's baseline script: a plain virtual Update with no
// runtime around it. Its override lives in plain_script.cpp, out of sight of
// the loop that calls it, just as the game's scripts are out of sight of the
// world's frame loop; otherwise the compiler guesses the one override it can
// see, inlines it, and the baseline no longer makes a virtual call.

#include <memory>

namespace frost::bench {

class PlainScript {
public:
    virtual ~PlainScript() = default;
    virtual void Update() = 0;
};

// A script whose Update, like the world benchmark's, touches one member.
std::unique_ptr<PlainScript> makePlainTicker();

}  // namespace frost::bench
