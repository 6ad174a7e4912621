// Components come from spans of blocks exactly their size: every one is
// aligned as its type asks and none overlaps another, across spans, for
// sizes of 8-byte and of 16-byte alignment alike. A world's teardown gives
// back every block its objects, components and sequences took, and a
// large scene's pages past what the storage keeps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/component_pool.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace frost::testing {
namespace {

template <std::size_t Bytes, std::size_t Align>
class Sized final : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Sized>("Sized" + std::to_string(Bytes) + "_" + std::to_string(Align)).build();
        return type;
    }
    alignas(Align) unsigned char payload[Bytes]{};
};

template <typename T>
void expectAlignedApart(const char* what) {
    World world;
    std::vector<std::uintptr_t> at;
    for (int i = 0; i < 3000; ++i)  // several spans' worth
        at.push_back(reinterpret_cast<std::uintptr_t>(world.createObject("o").addComponent<T>()));
    std::sort(at.begin(), at.end());
    for (std::size_t i = 0; i < at.size(); ++i) {
        EXPECT_EQ(at[i] % alignof(T), 0u) << what << ", component " << i;
        if (i > 0) {
            EXPECT_GE(at[i] - at[i - 1], sizeof(T)) << what << ", components " << i - 1 << " and " << i;
        }
    }
}

TEST(ComponentPoolTest, EveryComponentIsAlignedAndApart) {
    expectAlignedApart<Sized<8, 8>>("one word past a component (72 bytes)");
    expectAlignedApart<Sized<24, 8>>("88 bytes");
    expectAlignedApart<Sized<16, 16>>("aligned to 16");
    expectAlignedApart<Sized<48, 16>>("aligned to 16, larger");
}

// A script that waits as it starts.
class Waiter final : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Waiter>("Waiter").build();
        return type;
    }
    void Start() override {
        startSequence([]() -> Sequence { co_await WaitForSeconds(100); }());
    }
};

// A level's worth of objects, each with a script, a child and a waiting
// sequence.
void buildLevel(World& world, int groups) {
    for (int i = 0; i < groups; ++i) {
        GameObject& group = world.createObject("group");
        group.addComponent<Waiter>();
        world.createObject("part", &group);
    }
    world.step();
}

TEST(ComponentPoolTest, AWorldsTeardownGivesBackEveryBlock) {
    const std::size_t before = detail::componentStorageUse().live;
    {
        World world;
        buildLevel(world, 500);
        EXPECT_GT(detail::componentStorageUse().live, before + 500 * sizeof(GameObject));
    }
    EXPECT_EQ(detail::componentStorageUse().live, before);
}

// The storage keeps 8 MiB of emptied spans; a scene of some 60 MB gives
// the rest back as it goes.
TEST(ComponentPoolTest, ALargeScenesTeardownGivesItsPagesBack) {
    const BlockPool::Use before = detail::componentStorageUse();
    {
        World world;
        buildLevel(world, 100000);
        EXPECT_GT(detail::componentStorageUse().held, before.held + 48 * (std::size_t{1} << 20));
    }
    const BlockPool::Use after = detail::componentStorageUse();
    EXPECT_EQ(after.live, before.live);
    EXPECT_LE(after.kept, std::size_t{8} << 20);
    EXPECT_LE(after.held, before.held + (std::size_t{10} << 20));
}

}  // namespace
}  // namespace frost::testing
