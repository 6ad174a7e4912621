#pragma once
// A world with the stick at rest, for the camera rigs.

#include <gtest/gtest.h>

#include "platform/script.h"

class CameraRigTest : public ::testing::Test {
protected:
    void stick(float horizontal, float vertical) {
        frost::Input::of(world).setAxis("Horizontal", horizontal);
        frost::Input::of(world).setAxis("Vertical", vertical);
    }
    frost::World world;
};
