// The look-around cameras and the small movers of scenes, driven by injected input.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "level/cameras/CameraFly.hpp"
#include "level/cameras/CameraRotateAround.hpp"
#include "level/cameras/RotateObject.hpp"
#include "level/cameras/Worker.hpp"
#include "level/cameras/decal_shift.hpp"
#include "tests/support/engine/ExpectNear.hpp"

namespace {

using engine::test::ExpectNear;

// Runs one engine whose input is moved by hand. A mouse move is read by the cameras in the
// following frame, so a Mouse call needs a Frame after it to have an effect.
class CamerasTest : public ::testing::Test {
 protected:
  engine::Engine e;
  // Declared after the engine because its initializer uses it, and members are built in the order
  // they are declared.
  engine::Input& input = engine::Input::Of(e);
  // Where the pointer stands now; moves add to it because MovePointer is given a position, not a
  // step.
  glm::vec2 pointer{0.0f};

  void Frame(float dt = 0.02f) { e.Tick(dt); }
  // The pointer moves by `pixels` during the next frame ("Mouse X"/"Mouse Y" read a tenth).
  void Mouse(glm::vec2 pixels) {
    pointer += pixels;
    input.MovePointer(pointer);
  }
};

TEST_F(CamerasTest, ClampAngleTakesOneTurnOffThenClamps) {
  struct Case {
    float angle, min, max, expected;
  };
  // One turn at most is taken off or added before the clamp: -400 becomes -40, but 725 becomes 365
  // and is then cut to 360.
  for (const Case& c : std::vector<Case>{{-400, -360, 360, -40},
                                         {400, -360, 360, 40},
                                         {100, -60, 60, 60},
                                         {-370, -60, 60, -10},
                                         {-30, -60, 60, -30},
                                         {725, -360, 360, 360}}) {
    SCOPED_TRACE(c.angle);
    EXPECT_FLOAT_EQ(CameraFly::ClampAngle(c.angle, c.min, c.max), c.expected);
  }
}

TEST_F(CamerasTest, CameraFlyAtItsTiltLimitTiltsNoFurtherUp) {
  auto* cam = e.CreateObject("FlyCam")->AddComponent<CameraFly>();
  Frame();  // starts: the rotation it began with
  cam->rotationY = 60.0f;
  // Another 60 degrees on top of a tilt already at its limit, so nothing may change.
  Mouse({0, 200});  // "Mouse Y" 20 x sensitivity 3
  Frame();
  EXPECT_FLOAT_EQ(cam->rotationY, 60.0f);
  const glm::quat atLimit = cam->transform().rotation();
  for (int i = 0; i < 5; ++i) {
    Mouse({0, 500});
    Frame();
  }
  EXPECT_FLOAT_EQ(cam->rotationY, 60.0f);
  EXPECT_LT(engine::Angle(cam->transform().rotation(), atLimit), 1e-3f);
  // Tilted up 60 degrees: its forward climbs at that angle.
  const glm::vec3 forward = cam->transform().rotation() * engine::kForward;
  EXPECT_NEAR(forward.y, std::sin(glm::radians(60.0f)), 1e-5f);
}

TEST_F(CamerasTest, CameraFlyTurnsFromItsStartRotationAndFliesAlongItsAxes) {
  auto* go = e.CreateObject("FlyCam");
  go->transform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::kUp));  // facing +x
  auto* cam = go->AddComponent<CameraFly>();
  Frame();
  Mouse({100, 0});  // +10 x 3 = 30 degrees of yaw
  Frame();
  // rotationX holds only the turn made since the start, 30 degrees; the rotation the object began
  // with comes on top, so it faces 90 + 30 = 120.
  EXPECT_FLOAT_EQ(cam->rotationX, 30.0f);
  const glm::vec3 forward = go->transform().rotation() * engine::kForward;
  ExpectNear(forward, glm::vec3(std::sin(glm::radians(120.0f)), 0, std::cos(glm::radians(120.0f))), 1e-5f);

  go->transform().SetPosition(glm::vec3(0));
  input.SetAxis("Vertical", 1.0f);
  // Lets a half-second frame through uncut, so that speed 2 covers exactly one unit.
  e.SetMaxFrameTime(0.5f);
  Frame(0.5f);  // speed 2 for half a second
  ExpectNear(go->transform().position(), forward * 1.0f, 1e-4f);
  ExpectNear(cam->transfer, forward, 1e-5f);
  input.SetAxis("Vertical", 0.0f);
  // An axis of -1 moves the camera one unit against its own right in the half-second frame.
  input.SetAxis("Horizontal", -1.0f);
  const glm::vec3 from = go->transform().position();
  Frame(0.5f);
  ExpectNear(go->transform().position(), from - go->transform().rotation() * engine::kRight, 1e-4f);
}

TEST_F(CamerasTest, CameraRotateAroundStartsWithItsLimitAndDistanceTable) {
  struct Case {
    float limit, zoomMax, limitAfter, z;
  };
  // At the start a negative limit loses its sign and is held to 90 at most, so -120 gives 90 and
  // -45 gives 45. The distance becomes minus half the size of zoomMax: 10 gives -5 and -8 gives
  // -4, whatever z was set before.
  for (const Case& c : std::vector<Case>{{-120, 10, 90, -5}, {80, 10, 80, -5}, {-45, -8, 45, -4}, {90, 0, 90, 0}}) {
    SCOPED_TRACE(c.limit);
    auto* target = e.CreateObject("Target");
    target->transform().SetPosition({1, 2, 3});
    auto* go = e.CreateObject("Orbit");
    auto* cam = go->AddComponent<CameraRotateAround>();
    cam->target = target;
    cam->limit = c.limit;
    cam->zoomMax = c.zoomMax;
    cam->offset = {0.5f, 1.0f, 7.0f};
    e.Tick(0.0f);  // start, no frame time
    EXPECT_FLOAT_EQ(cam->limit, c.limitAfter);
    ExpectNear(cam->offset, glm::vec3(0.5f, 1.0f, c.z), 1e-6f);
    e.Destroy(go);
    e.Destroy(target);
    Frame();
  }
}

TEST_F(CamerasTest, CameraRotateAroundZoomsInStepsWithinItsRange) {
  auto* target = e.CreateObject("Target");
  auto* cam = e.CreateObject("Orbit")->AddComponent<CameraRotateAround>();
  cam->target = target;
  Frame();
  EXPECT_FLOAT_EQ(cam->offset.z, -5.0f);
  input.Scroll(1.0f);
  Frame();
  EXPECT_FLOAT_EQ(cam->offset.z, -4.75f);
  // Each wheel step is 0.25, so 7 more steps reach -3 and the rest must change nothing.
  for (int i = 0; i < 40; ++i) {
    input.Scroll(1.0f);
    Frame();
  }
  EXPECT_FLOAT_EQ(cam->offset.z, -3.0f);
  // From -3 to -10 takes 28 steps; the range is checked in every frame so that a short overshoot
  // shows too.
  for (int i = 0; i < 40; ++i) {
    input.Scroll(-1.0f);
    Frame();
    EXPECT_GE(cam->offset.z, -10.0f);
    EXPECT_LE(cam->offset.z, -3.0f);
  }
  EXPECT_FLOAT_EQ(cam->offset.z, -10.0f);
  Frame();  // no wheel, no change
  EXPECT_FLOAT_EQ(cam->offset.z, -10.0f);
  // Its distance from the target is the offset's length.
  EXPECT_NEAR(glm::length(cam->transform().position() - target->transform().position()), glm::length(cam->offset), 1e-4f);
}

TEST_F(CamerasTest, CameraRotateAroundTurnsAroundAndTiltsWithinItsLimit) {
  auto* target = e.CreateObject("Target");
  target->transform().SetPosition({2, 0, 2});
  auto* go = e.CreateObject("Orbit");
  auto* cam = go->AddComponent<CameraRotateAround>();
  cam->target = target;
  cam->limit = 30.0f;
  Frame();
  // Half way round in six turns of 30 degrees.
  for (int i = 0; i < 6; ++i) {
    Mouse({100, 0});
    Frame();
  }
  EXPECT_NEAR(CameraRotateAround::HeadingOf(go->transform().localRotation()), 180.0f, 1e-3f);
  // The camera began 5 units from the target along -z, so half a turn puts it 5 units away along
  // +z.
  ExpectNear(go->transform().position(), glm::vec3(2, 0, 2) + glm::vec3(0, 0, 5), 1e-4f);
  // Tilt: clamped to the limit, the camera above the target looking down.
  for (int i = 0; i < 5; ++i) {
    Mouse({0, -100});
    Frame();
  }
  EXPECT_FLOAT_EQ(cam->Y, -30.0f);
  // At a distance of 5 and a tilt of 30 degrees the height is 5 * 0.5 = 2.5.
  EXPECT_NEAR(go->transform().position().y, 5.0f * std::sin(glm::radians(30.0f)), 1e-4f);
  EXPECT_NEAR(CameraRotateAround::HeadingOf(go->transform().localRotation()), 180.0f, 1e-3f);
}

TEST_F(CamerasTest, HeadingOfHoldsAtAStraightTilt) {
  // At 90 degrees of tilt the forward direction is vertical and has no horizontal part, so a
  // heading taken from it alone would be lost. Headings are not signed: 300 comes back as 300, not
  // as -60.
  for (float heading : {0.0f, 45.0f, 170.0f, 300.0f})
    for (float tilt : {-90.0f, -30.0f, 0.0f, 89.0f, 90.0f}) {
      const glm::quat q = glm::quat(glm::radians(glm::vec3(tilt, heading, 0.0f)));
      EXPECT_NEAR(CameraRotateAround::HeadingOf(q), heading, 1e-2f) << heading << " at " << tilt;
    }
}

TEST_F(CamerasTest, RotateObjectTurnsPerPhysicsStepWhateverTheFrameRate) {
  e.time().fixedDeltaTime = 0.02f;
  auto* turntable = e.CreateObject("Turntable")->AddComponent<RotateObject>();
  auto heading = [&] { return CameraRotateAround::HeadingOf(turntable->transform().rotation()); };
  e.Tick(0.0f);  // starts
  // Each step turns 1.5 degrees, so five give 7.5 however they are spread over frames.
  Frame(0.1f);   // five physics steps in one frame
  EXPECT_NEAR(heading(), 7.5f, 1e-3f);
  for (int i = 0; i < 5; ++i) Frame(0.02f);  // five in five
  EXPECT_NEAR(heading(), 15.0f, 1e-3f);
  Frame(0.01f);  // none in half a step
  EXPECT_NEAR(heading(), 15.0f, 1e-3f);
  // The two halves add up to one step of 0.02 and turn another 1.5 degrees.
  Frame(0.01f);
  EXPECT_NEAR(heading(), 16.5f, 1e-3f);
  // About the world's up axis even when the object is tilted.
  auto* tilted = e.CreateObject("Tilted");
  tilted->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), engine::kRight));
  tilted->AddComponent<RotateObject>()->rotationAnglePerUpdate = 90.0f;
  e.Tick(0.0f);
  Frame(0.02f);
  // A quarter turn about the world's up takes +x to -z; about the object's own tilted axis the
  // result would also have a y part.
  ExpectNear(tilted->transform().rotation() * engine::kRight, glm::vec3(0, 0, -1), 1e-5f);
}

TEST_F(CamerasTest, DecalShiftMovesFlushOnceWhenTheSurfaceIsWithinReach) {
  struct Case {
    float wall;  // distance of the wall's face
    // Expected z after the request: the face's distance minus a gap of 0.05, or 0 when the wall is
    // out of reach.
    float moved;
  };
  for (const Case& c : std::vector<Case>{{4.0f, 3.95f}, {12.0f, 0.0f}}) {
    SCOPED_TRACE(c.wall);
    auto* wall = e.CreateObject("Wall");
    // The box is 1 deep and centred on its position, so its near face lies at c.wall.
    wall->transform().SetPosition({0, 0, c.wall + 0.5f});
    wall->AddComponent<engine::BoxCollider>()->size = glm::vec3(4, 4, 1);
    auto* decal = e.CreateObject("Decal")->AddComponent<decal_shift>();
    Frame();
    EXPECT_FLOAT_EQ(decal->transform().position().z, 0.0f);  // nothing until asked
    decal->PressHereToMove = true;
    Frame();
    // The request clears itself even when no surface is within reach.
    EXPECT_FALSE(decal->PressHereToMove);
    EXPECT_NEAR(decal->transform().position().z, c.moved, 1e-4f);
    decal->PressHereToMove = true;  // asked again, it is already flush
    Frame();
    EXPECT_NEAR(decal->transform().position().z, c.moved == 0.0f ? 0.0f : c.wall - 0.05f, 1e-3f);
    e.Destroy(wall);
    e.Destroy(&decal->gameObject());
    Frame();
  }
}

TEST_F(CamerasTest, WorkerSizesItsObjectAtStart) {
  auto* panel = e.CreateObject("Panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {10, 20};
  auto* target = panel->AddComponent<MegaObject>();
  auto* worker = e.CreateObject("Worker");
  // The object is set before the first frame, because the resize happens at the start.
  worker->AddComponent<Worker>()->objectToWork = target;
  Frame();
  EXPECT_EQ(rect->sizeDelta, glm::vec2(100, 100));
  e.CreateObject("Idle")->AddComponent<Worker>();  // without an object it does nothing
  Frame();
}

}  // namespace
