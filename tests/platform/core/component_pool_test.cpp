// Components come from spans of blocks exactly their size: every one is
// aligned as its type asks and none overlaps another, across spans, for
// sizes of 8-byte and of 16-byte alignment alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

}  // namespace
}  // namespace frost::testing
