// The copies a walk takes of a list its steps may change: each walk sees the
// list as it was when it began, however deep the walks nest and whatever
// they change.

#include "platform/base/kept_copies.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Copies = frost::KeptCopies<int>;

std::vector<int> walked(const Copies::Copy& copy) { return {copy.begin(), copy.end()}; }

TEST(KeptCopiesTest, AWalkSeesItsListAsItBeganThroughNestedWalksAndChanges) {
    Copies copies;
    std::vector<int> list{1, 2, 3};
    for (int round = 0; round < 2; ++round) {  // the second round reuses the kept buffers
        const Copies::Copy outer(copies, list);
        list.push_back(4);  // a step changes the list being walked
        {
            const Copies::Copy middle(copies, list);
            std::vector<int> other(100, 7);  // deeper walks, of a longer list, make more copies
            const Copies::Copy inner(copies, other);
            const Copies::Copy innermost(copies, other);
            EXPECT_EQ(walked(middle), (std::vector<int>{1, 2, 3, 4}));
            EXPECT_EQ(walked(inner).size(), 100u);
        }
        EXPECT_EQ(walked(outer), (std::vector<int>{1, 2, 3})) << "round " << round;
        list = {1, 2, 3};
    }
}

}  // namespace
