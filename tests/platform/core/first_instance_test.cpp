// The keep-first rule of the ads object's scripts: the first instance of a
// type lives across scene loads, a later copy is switched off at creation
// and destroyed before it starts; each world keeps its own record.

#include <gtest/gtest.h>

#include "platform/core/first_instance.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Keeps only its first instance, and notes its start.
class Keeper : public Component {
public:
    static const TypeInfo& typeInfo() {
        static const TypeInfo type = TypeBuilder<Keeper>("Keeper").build();
        return type;
    }
    void OnCreate() override { kept = keepFirstInstance(*this); }
    void Start() override { started = true; }
    bool kept = false;
    bool started = false;
};

TEST(FirstInstanceTest, TheFirstLivesOnALaterCopyNeverStarts) {
    World world;
    GameObject& first = world.createObject("Ads");
    auto* one = first.addComponent<Keeper>();
    GameObject& second = world.createObject("Ads copy");
    auto* two = second.addComponent<Keeper>();
    EXPECT_TRUE(one->kept);
    EXPECT_FALSE(two->kept);
    EXPECT_TRUE(first.isPersistent());
    EXPECT_FALSE(second.activeSelf());
    EXPECT_EQ(world.findObjectOfType<Keeper>(), one) << "the copy is never found";
    const Ref<GameObject> copy(&second);
    world.step();
    EXPECT_TRUE(one->started);
    EXPECT_FALSE(copy) << "destroyed at the end of its first frame, unstarted";
}

TEST(FirstInstanceTest, EachWorldStartsWithNone) {
    for (int i = 0; i < 2; ++i) {
        World world;
        auto* k = world.createObject("Ads").addComponent<Keeper>();
        EXPECT_TRUE(k->kept) << "world " << i;
    }
}

}  // namespace
}  // namespace frost::testing
