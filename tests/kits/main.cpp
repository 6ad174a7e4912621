/*
 * Runs the kits' tests after registering the game's types once.
 */
#include <gtest/gtest.h>

#include "game/game_types.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    registerGameTypes();
    return RUN_ALL_TESTS();
}
