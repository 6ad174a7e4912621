#pragma once
// The frame benchmark's baseline script: a plain virtual Update with no
// runtime around it. Its override lives in plain_script.cpp, out of sight of
// the loop that calls it, just as the game's scripts are out of sight of the
// world's frame loop; otherwise the compiler guesses the one override it can
// see, inlines it, and the baseline no longer makes a virtual call.

#include <cstddef>
#include <memory>
#include <vector>

namespace frost::bench {

class PlainScript {
public:
    virtual ~PlainScript() = default;
    virtual void Update() = 0;
};

// `count` scripts whose Update, like the world benchmark's, touches one
// member, each as large as a component with that member, side by side in
// one block as the world's storage keeps its components: the loop over
// them is the least a frame of as many scripts can cost.
struct PlainTickers {
    std::shared_ptr<void> block;
    std::vector<PlainScript*> scripts;
};
PlainTickers makePlainTickers(std::size_t count);

}  // namespace frost::bench
