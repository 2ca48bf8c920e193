/*
 * Checks CameraMove on a rig with a camera child: the pose it sets at start, the A key's side view
 * and the S key's back view. Keys go in through the fake host and take effect on the next Step,
 * after which the tests read the transforms. The rig and camera begin at odd positions, so a pose
 * that was not written shows up.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "play/CameraMove.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class CameraMoveTest : public test::WorldFixture {
 protected:
  CameraMoveTest() {
    world().SetFrameTime(0.02);  // one fixed step a frame
    rig_ = Object::Create("Rig");
    rig_->transform()->SetPosition({1, 1, 1});
    camera_ = Object::Create("Camera", rig_);
    camera_->transform()->SetLocalPosition({5, 5, 5});
    move_ = rig_->AddComponent<CameraMove>();
    move_->cameraChild = camera_;
    Step();
  }
  // A key that goes down for one frame.
  void Press(Key k) {
    // The release comes after the step, so the key is down for that one frame and a later call
    // counts as a new press.
    host().PressKey(k);
    Step();
    host().ReleaseKey(k);
  }
  static void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }

  Object* rig_ = nullptr;
  Object* camera_ = nullptr;
  CameraMove* move_ = nullptr;
};

TEST_F(CameraMoveTest, StartPutsTheCameraOnTheRigLookingBack) {
  ExpectNear(camera_->transform()->localPosition(), {0, 0, 0});
  ExpectNear(camera_->transform()->localEulerAngles(), {18, 180, 0}, 0.01f);
}

TEST_F(CameraMoveTest, StandsStillAtSpeedZeroUntilTheBackViewSetsItDriftingBack) {
  Step(10);
  ExpectNear(rig_->transform()->position(), {1, 1, 1});
  Press(Key::S);
  // The back view tilts by 19 degrees and the start pose by 18, which shows that the key was
  // handled.
  ExpectNear(camera_->transform()->localEulerAngles(), {19, 180, 0}, 0.01f);
  EXPECT_EQ(move_->speed, -20.0f);
  // Only x and y are compared, since z is the axis the drift runs along.
  const Vector3 at = rig_->transform()->position();
  EXPECT_NEAR(at.x, 0, 1e-4f);
  EXPECT_NEAR(at.y, 2, 1e-4f);
  // Backwards along its forward axis (+z): 20 x the smoothed frame time on each fixed step (one a frame here).
  for (int i = 0; i < 10; ++i) {
    const Vector3 before = rig_->transform()->position();
    Step();
    ExpectNear(before - rig_->transform()->position(), {0, 0, 20.0f * Time::smoothDeltaTime()}, 1e-4f);
  }
}

TEST_F(CameraMoveTest, TheSideViewMovesRigAndCameraAndKeepsTheSpeed) {
  move_->speed = 3;
  Press(Key::A);
  ExpectNear(rig_->transform()->position(), {0, 2, 10});
  ExpectNear(camera_->transform()->localPosition(), {-8, 2, 0});
  ExpectNear(camera_->transform()->localEulerAngles(), {14, 90, 0}, 0.01f);
  EXPECT_EQ(move_->speed, 3.0f);
}

TEST_F(CameraMoveTest, BothKeysInOneStepEndInTheBackView) {
  host().PressKey(Key::A);
  host().PressKey(Key::S);
  Step();
  // Side view alone would leave the camera at (-8, 2, 0) turned by 90 degrees and the speed
  // untouched, so these values show that S is applied last and overwrites all of it.
  ExpectNear(camera_->transform()->localPosition(), {0, 0, 0});
  ExpectNear(camera_->transform()->localEulerAngles(), {19, 180, 0}, 0.01f);
  EXPECT_EQ(move_->speed, -20.0f);
}

}  // namespace
}  // namespace vandrel
