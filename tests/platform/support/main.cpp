/*
 * Registers the platform's and the tests' component types, then runs the tests.
 */
#include <gtest/gtest.h>

#include "platform/platform_types.h"
#include "test_support.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    frost::registerPlatformTypes();
    frost::testing::registerTestTypes();
    return RUN_ALL_TESTS();
}
