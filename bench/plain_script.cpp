#include "plain_script.h"

#include <cstdint>

namespace frost::bench {
namespace {

class PlainTicker final : public PlainScript {
public:
    void Update() override { ++ticks_; }

private:
    std::uint64_t ticks_ = 0;
};

}  // namespace

std::unique_ptr<PlainScript> makePlainTicker() { return std::make_unique<PlainTicker>(); }

}  // namespace frost::bench
