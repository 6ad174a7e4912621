#include "plain_script.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "platform/core/component.h"

namespace frost::bench {
namespace {

class PlainTicker final : public PlainScript {
public:
    void Update() override { ++ticks_; }

private:
    // The rest of a component (its slot, type, flags and owner), then the
    // script's member where the world's ticker has it.
    [[maybe_unused]] unsigned char rest_[sizeof(Component) - sizeof(PlainScript)]{};
    std::uint64_t ticks_ = 0;
};

constexpr std::size_t kLargePage = std::size_t{2} << 20;

// The scripts' block on the pages the world's components get: large ones
// where the system gives them (the components' storage asks for them for
// its spans of 1 MiB and more), so that the baseline does not pay for page
// walks the world is spared.
std::shared_ptr<void> blockOf(std::size_t count) {
    const std::size_t bytes = (count * sizeof(PlainTicker) + kLargePage - 1) / kLargePage * kLargePage;
    void* mapped = ::mmap(nullptr, bytes + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapped) + kLargePage - 1) & ~(kLargePage - 1));
    ::madvise(start, bytes, MADV_HUGEPAGE);
    auto* tickers = new (start) PlainTicker[count];
    return std::shared_ptr<void>(tickers, [mapped, bytes, count](void* p) {
        auto* made = static_cast<PlainTicker*>(p);
        for (std::size_t i = 0; i < count; ++i) made[i].~PlainTicker();
        ::munmap(mapped, bytes + kLargePage);
    });
}

}  // namespace

PlainTickers makePlainTickers(std::size_t count) {
    PlainTickers out{blockOf(count), {}};
    auto* tickers = static_cast<PlainTicker*>(out.block.get());
    out.scripts.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.scripts.push_back(&tickers[i]);
    return out;
}

}  // namespace frost::bench
