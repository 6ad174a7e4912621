#include "plain_script.h"

#include <cstdint>

#include "platform/core/component.h"

namespace frost::bench {
namespace {

class PlainTicker final : public PlainScript {
public:
    void Update() override { ++ticks_; }

private:
    std::uint64_t ticks_ = 0;
    // The rest of a component: its place in the world, flags and links.
    [[maybe_unused]] unsigned char rest_[sizeof(Component) - sizeof(PlainScript)]{};
};

}  // namespace

PlainTickers makePlainTickers(std::size_t count) {
    auto block = std::shared_ptr<PlainTicker[]>(new PlainTicker[count]);
    PlainTickers out{block, {}};
    out.scripts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.scripts.push_back(&block[i]);
    return out;
}

}  // namespace frost::bench
