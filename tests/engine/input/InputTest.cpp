/*
 * Tests input that is injected by calls and read back as axes, buttons, touches and pointer
 * motion. An injection waits until the next engine tick, which turns it into the state that game
 * code reads during that frame. Held values such as movement axes and the pointer position last,
 * while edges, touch deltas and wheel motion are gone after one frame. When several changes to one
 * button or finger arrive between two ticks, they are spread over the following frames so that
 * none is lost.
 */
#include "engine/input/Input.hpp"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::string Phases(const Input& in) {
  // Indexed by the numeric value of the phase, so the order must match the enum's.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::string out;
  for (const Touch& t : in.touches()) out += (out.empty() ? "" : " ") + std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
  return out;
}

class InputTest : public ::testing::Test {
 protected:
  Engine engine;
  // Bound from the engine above, so it must stay declared after it.
  Input& in = Input::Of(engine);
  void Tick() { engine.Tick(1.0f / 60.0f); }
};

TEST_F(InputTest, IsOneOfTheStandardSystems) {
  EXPECT_EQ(engine.FindSystem<Input>(), &in);
  Engine bare{Engine::Bare{}};
  EXPECT_EQ(bare.FindSystem<Input>(), nullptr);
  // The first call on a bare engine adds the system; the second must find that same one instead of
  // adding another.
  Input& made = Input::Of(bare);
  EXPECT_EQ(&Input::Of(bare), &made);
}

TEST_F(InputTest, InjectionTakesEffectAtTheNextTick) {
  in.SetAxis("Horizontal", 0.5f);
  in.PressButton("Fire1");
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(in.GetButton("Fire1"));
  Tick();
  EXPECT_EQ(in.GetAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(in.GetButton("Fire1"));
}

TEST_F(InputTest, MovementAxesHoldAndClamp) {
  struct Case {
    const char* axis;
    float set, read;
  } cases[] = {{"Horizontal", 0.25f, 0.25f}, {"Vertical", -1.0f, -1.0f}, {"Vertical", 3.0f, 1.0f}, {"Horizontal", -7.0f, -1.0f}};
  for (const auto& c : cases) {
    in.SetAxis(c.axis, c.set);
    Tick();
    Tick();  // held, not a one-frame pulse
    EXPECT_EQ(in.GetAxis(c.axis), c.read) << c.axis << " " << c.set;
  }
  LogCapture log;
  // Refused, so the axis keeps the 1.0 left by the clamped row of the table, and one message is
  // logged.
  in.SetAxis("Vertical", std::numeric_limits<float>::quiet_NaN());
  in.SetAxis("Mouse X", 1.0f);  // motion comes from the pointer, not set
  Tick();
  EXPECT_EQ(in.GetAxis("Vertical"), 1.0f);
  EXPECT_EQ(log.Count("Input: "), 2u);
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
  LogCapture log;
  EXPECT_EQ(in.GetAxis("Jump Axis"), 0.0f);
  EXPECT_EQ(in.GetAxis("Jump Axis"), 0.0f);
  EXPECT_EQ(log.Count("no axis named 'Jump Axis'"), 1u);
}

TEST_F(InputTest, ButtonEdgesLastOneFrameAndPressReleaseBetweenTicksAreBothSeen) {
  in.PressButton("Fire1");
  in.ReleaseButton("Fire1");  // a quick tap between two frames
  // The press takes this frame and the release waits for the next; otherwise a tap shorter than a
  // frame would be missed by code that polls.
  Tick();
  EXPECT_TRUE(in.GetButtonDown("Fire1"));
  EXPECT_TRUE(in.GetButton("Fire1"));
  EXPECT_FALSE(in.GetButtonUp("Fire1"));
  Tick();
  EXPECT_FALSE(in.GetButtonDown("Fire1"));
  EXPECT_TRUE(in.GetButtonUp("Fire1"));
  EXPECT_FALSE(in.GetButton("Fire1"));
  Tick();
  EXPECT_FALSE(in.GetButtonUp("Fire1"));
  // Pressing a held button again is no new edge.
  in.PressButton("Fire1");
  Tick();
  in.PressButton("Fire1");
  Tick();
  EXPECT_FALSE(in.GetButtonDown("Fire1"));
  EXPECT_TRUE(in.GetButton("Fire1"));
}

TEST_F(InputTest, TouchPhasesTable) {
  // Each row: what is injected before a tick, and the touches read after it.
  struct Step {
    std::function<void(Input&)> inject;
    const char* phases;
  };
  // The rows form one story on one engine, so a row depends on those before it. A finger has its
  // own queue: in the fifth row finger 0 ends while finger 1 moves. The four changes to finger 2
  // take four ticks, and an ended or canceled touch is listed for one frame.
  const std::vector<Step> steps = {
      {[](Input& i) { i.BeginTouch(0, {10, 10}); }, "0:Began"},
      {[](Input&) {}, "0:Stationary"},
      {[](Input& i) { i.MoveTouch(0, {15, 10}); }, "0:Moved"},
      {[](Input& i) { i.BeginTouch(1, {50, 50}); }, "0:Stationary 1:Began"},
      {[](Input& i) { i.EndTouch(0, {15, 12}); i.MoveTouch(1, {51, 50}); }, "0:Ended 1:Moved"},
      {[](Input& i) { i.CancelTouch(1); }, "1:Canceled"},
      {[](Input&) {}, ""},
      // Begun, moved twice and ended between two ticks: one phase a frame, none lost.
      {[](Input& i) { i.BeginTouch(2, {0, 0}); i.MoveTouch(2, {1, 0}); i.MoveTouch(2, {2, 0}); i.EndTouch(2, {2, 0}); }, "2:Began"},
      {[](Input&) {}, "2:Moved"},
      {[](Input&) {}, "2:Moved"},
      {[](Input&) {}, "2:Ended"},
      {[](Input&) {}, ""},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].inject(in);
    Tick();
    EXPECT_EQ(Phases(in), steps[i].phases) << "step " << i;
  }
}

TEST_F(InputTest, TouchDeltaAndPosition) {
  in.BeginTouch(3, {100, 200});
  Tick();
  in.MoveTouch(3, {130, 190});
  Tick();
  ASSERT_EQ(in.touchCount(), 1);
  // The argument is an index into the current touches, not a finger id: finger 3 is at index 0.
  EXPECT_EQ(in.GetTouch(0).position, glm::vec2(130, 190));
  // Measured from the last frame's position: 130 - 100 and 190 - 200.
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(30, -10));
  Tick();
  EXPECT_EQ(in.GetTouch(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_THROW(in.GetTouch(1), std::out_of_range);
}

TEST_F(InputTest, BadTouchInjectionsAreRefused) {
  LogCapture log;
  in.MoveTouch(5, {1, 1});  // not down
  in.EndTouch(5, {1, 1});
  in.BeginTouch(6, {1, 1});
  // Refused although no tick has passed since the first begin, so a finger counts as down while
  // its begin is still waiting.
  in.BeginTouch(6, {2, 2});  // already down
  in.BeginTouch(7, {std::numeric_limits<float>::infinity(), 0});
  Tick();
  EXPECT_EQ(Phases(in), "6:Began");
  // Two for finger 5, one for the repeated begin of finger 6 and one for the infinite position.
  EXPECT_EQ(log.Count("Input: refused"), 4u);
}

TEST_F(InputTest, PointerMotionAndWheelLastOneFrame) {
  in.MovePointer({100, 100});
  // Settles the pointer at (100, 100), the point from which the next frame's motion is measured.
  Tick();
  in.MovePointer({110, 100});
  in.MovePointer({130, 90});
  in.Scroll(0.1f);
  in.Scroll(0.1f);
  Tick();
  EXPECT_EQ(in.mousePosition(), glm::vec2(130, 90));
  // The two moves add up to one motion, from 100 to 130 across and from 100 to 90 in y.
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 30 * Input::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -10 * Input::kMouseAxisPerPixel);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.2f);
  Tick();
  EXPECT_EQ(in.GetAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(in.mousePosition(), glm::vec2(130, 90));
}

TEST_F(InputTest, ResetForgetsEverything) {
  in.SetAxis("Vertical", 1.0f);
  in.PressButton("Fire1");
  in.BeginTouch(0, {1, 1});
  Tick();
  // Still waiting when the reset comes, so the reset has to clear queued changes as well as the
  // current state.
  in.EndTouch(0, {1, 1});
  in.Reset();
  Tick();
  EXPECT_EQ(in.GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(in.GetButton("Fire1"));
  EXPECT_EQ(in.touchCount(), 0);
}

}  // namespace
}  // namespace engine
