/*
 * Takes the store options that GoogleTest leaves in argv, then runs the tests, or exits with 2
 * when no frostline path was given.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "store_check.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) frost::testing::setStoreCheckOption(argv[i]);
    if (frost::testing::storeCheckOptions().frostline.empty()) {
        std::cerr << "usage: store_tests --frostline=PATH [--kills=N] [--seed=N] [gtest options]\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}
