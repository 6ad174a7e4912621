// The touch-pad camera: 15 degrees a game second at full stick, whatever
// step slow motion takes, none while the clock stands; its vertical turn has
// no limit of its own.

#include "cameras/rotate_camera.h"

#include <cmath>

#include "camera_rig_fixture.h"

namespace {

class RotateCameraTest : public CameraRigTest {
protected:
    RotateCameraTest() {
        frost::GameObject& origin = world.createObject("Touch Pad Camera");
        frost::GameObject& lens = world.createObject("Touch Pad Lens", &origin);
        pad = origin.addComponent<RotateCamera>();
        pad->OriginTransform = &origin;
        pad->CameraTransformForVertical = &lens;
    }
    RotateCamera* pad;
};

TEST_F(RotateCameraTest, FullHorizontalStickTurnsFifteenDegreesAGameSecondInAnyStepAndNoneAtAStandstill) {
    struct Case {
        const char* what;
        float timeScale;
        float fixedStep;
        int frames;  // at 60 a second of real time
        float degrees;
    };
    for (const Case c : {Case{"at full speed, one game second", 1, 0.02f, 60, 15},
                         Case{"in slow motion's short step, one game second", 0.5f, 0.01f, 120, 15},
                         Case{"with the clock stopped", 0, 0.02f, 120, 0}}) {
        frost::World w;
        frost::GameObject& origin = w.createObject("Touch Pad Camera");
        origin.addComponent<RotateCamera>()->OriginTransform = &origin;
        frost::Input::of(w).setAxis("Horizontal", 1);
        w.time().setTimeScale(c.timeScale);
        w.time().setFixedDeltaTime(c.fixedStep);
        w.runFrames(c.frames);
        EXPECT_NEAR(origin.rotation().toEuler().y, c.degrees, 0.05f) << c.what;
    }
}

TEST_F(RotateCameraTest, EachTransformTurnsAboutItsOwnAxisAndTheVerticalTurnGoesOverTheTop) {
    pad->gameObject().setRotation(frost::Quaternion::euler({0, 90, 0}));
    stick(0, 1);
    world.runFrames(600);  // ten game seconds: 150 degrees up and over
    EXPECT_EQ(pad->gameObject().rotation(), frost::Quaternion::euler({0, 90, 0}))
        << "the origin turns by the other axis";
    const frost::Vec3 look = pad->CameraTransformForVertical->rotation() * frost::Vec3{0, 0, 1};
    EXPECT_NEAR(look.y, std::sin(150 * 3.14159265f / 180), 2e-3) << "past straight up, facing back";
    EXPECT_NEAR(look.x, std::cos(150 * 3.14159265f / 180), 2e-3) << "about the turned origin's own horizontal axis";
}

}  // namespace
