#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace {

using engine::GameObject;

class SimpleObjectMoveTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;
  engine::test::ScopedScreen screen{1280, 720};
  engine::Engine e;
  GameObject* canvas = engine::test::MakeCanvas(e, "Windows");
  GameObject* icon = engine::test::MakeBox(e, canvas, "Icon", {100, 300}, {120, 120});
  engine::Handle<GameObject> alive{icon};
  SimpleObjectMove* mover = icon->AddComponent<SimpleObjectMove>();
  glm::vec2 Anchored() { return icon->GetComponent<engine::RectTransform>()->anchoredPosition(); }
  // Frames until the object is gone or `max` have run; the number run.
  int RunUntilGone(int max) {
    int n = 0;
    while (alive.Get() && n < max) {
      e.Tick(kDt);
      ++n;
    }
    return n;
  }
};

// The money icon's flight to the bag: it shrinks on the way and is destroyed in the very frame
// its rounded anchored position reaches the target (the frame in which a twin that stays
// clears its targets).
TEST_F(SimpleObjectMoveTest, AnItemFlyingToTheBagShrinksAndIsDestroyedOnArrival) {
  GameObject* twin = engine::test::MakeBox(e, canvas, "Twin", {100, 300}, {120, 120});
  auto* stays = twin->AddComponent<SimpleObjectMove>();
  for (SimpleObjectMove* m : {mover, stays}) {
    m->targetX = 850;
    m->targetY = -70;
    m->targetLocalScaleX = m->targetLocalScaleY = 0.1f;
    m->selfDestroyType = "XY";
  }
  mover->selfDestroyOnComplete = true;
  int frames = 0;
  float lastScale = 1.0f;
  while (alive.Get() && frames < 600) {
    EXPECT_EQ(stays->targetX, 850) << "frame " << frames;
    lastScale = icon->transform().localScale().x;
    e.Tick(kDt);
    ++frames;
  }
  ASSERT_FALSE(alive.Get());
  EXPECT_GT(frames, 10);
  EXPECT_EQ(stays->targetX, 0);  // arrived in the same frame
  EXPECT_EQ(std::nearbyint(twin->GetComponent<engine::RectTransform>()->anchoredPosition().x), 850);
  EXPECT_EQ(std::nearbyint(twin->GetComponent<engine::RectTransform>()->anchoredPosition().y), -70);
  EXPECT_LT(lastScale, 0.5f);  // it shrank on the way
  EXPECT_GT(twin->transform().localScale().x, 0.1f);  // still shrinking at arrival
}

// Arrival needs both axes: with only x set both axes are damped (y towards 0) until x is
// reached; then nothing steps and the targets stay set.
TEST_F(SimpleObjectMoveTest, OnlyOneTargetDampsBothAxesAndNeverArrives) {
  mover->targetX = 400;
  mover->selfDestroyOnComplete = true;
  mover->selfDestroyType = "XY";
  for (int i = 0; i < 600; ++i) e.Tick(kDt);
  ASSERT_TRUE(alive.Get());
  const glm::vec2 at = Anchored();
  EXPECT_EQ(std::nearbyint(at.x), 400);
  EXPECT_LT(std::fabs(at.y), 300.0f);  // pulled towards 0 while x moved
  EXPECT_GT(std::fabs(at.y), 0.0f);    // and left where x arrived
  EXPECT_EQ(mover->targetX, 400);
  EXPECT_EQ(mover->actionsCompletedLast, 0);
  e.Tick(kDt);
  EXPECT_EQ(Anchored(), at);
}

// Without self-destruction each move's targets read 0 after arrival and the object stays.
TEST_F(SimpleObjectMoveTest, ArrivalWithoutSelfDestructionClearsTheTargets) {
  mover->targetX = 500;
  mover->targetY = 200;
  mover->targetLocalScaleX = 2.0f;
  mover->targetLocalScaleY = 0.5f;
  RunUntilGone(600);
  ASSERT_TRUE(alive.Get());
  EXPECT_EQ(mover->targetX, 0);
  EXPECT_EQ(mover->targetY, 0);
  EXPECT_EQ(mover->targetLocalScaleX, 0.0f);
  EXPECT_EQ(mover->targetLocalScaleY, 0.0f);
  EXPECT_EQ(std::nearbyint(Anchored().x), 500);
  EXPECT_EQ(std::nearbyint(Anchored().y), 200);
  EXPECT_NEAR(icon->transform().localScale().x, 2.0f, 1e-5f);
  EXPECT_NEAR(icon->transform().localScale().y, 0.5f, 1e-5f);
  const glm::vec2 at = Anchored();
  e.Tick(kDt);
  EXPECT_EQ(Anchored(), at);
}

// Which arrival destroys at once: a move named by selfDestroyType does; any other waits for a
// whole frame in which no move stepped.
TEST_F(SimpleObjectMoveTest, WhichArrivalDestroysAtOnceTable) {
  struct Case {
    const char* type;
    bool anchored;  // else a scale move
    int framesAfterArrival;
  };
  const Case cases[] = {{"XY", true, 0}, {"scale", true, 2}, {"", true, 2},
                        {"scale", false, 0}, {"XY", false, 2}, {"", false, 2}};
  for (const Case& c : cases) {
    engine::test::ScopedScreen s{1280, 720};
    engine::Engine eng;
    GameObject* root = engine::test::MakeCanvas(eng, "Windows");
    GameObject* go = engine::test::MakeBox(eng, root, "Icon", {100, 300}, {120, 120});
    engine::Handle<GameObject> h(go);
    auto* m = go->AddComponent<SimpleObjectMove>();
    m->selfDestroyOnComplete = true;
    m->selfDestroyType = c.type;
    if (c.anchored) m->targetX = 300, m->targetY = 100;
    else m->targetLocalScaleX = m->targetLocalScaleY = 0.5f;
    auto arrived = [&] {
      if (c.anchored) {
        const glm::vec2 at = go->GetComponent<engine::RectTransform>()->anchoredPosition();
        return std::nearbyint(at.x) == 300 && std::nearbyint(at.y) == 100;
      }
      return engine::Approximately(go->transform().localScale().x, 0.5f);
    };
    int n = 0;
    while (h.Get() && !arrived() && n < 2000) eng.Tick(kDt), ++n;
    ASSERT_LT(n, 2000) << c.type;
    int after = 0;  // 0: gone in the frame that arrived
    while (h.Get() && after < 10) eng.Tick(kDt), ++after;
    EXPECT_FALSE(h.Get()) << c.type;
    EXPECT_EQ(after, c.framesAfterArrival)
        << c.type << (c.anchored ? " anchored" : " scale");
  }
}

// The local move damps the local position (its z kept) and clears on arrival; a frame time of
// 0 moves nothing.
TEST_F(SimpleObjectMoveTest, TheLocalMoveKeepsDepthAndAZeroFrameMovesNothing) {
  icon->transform().SetLocalPosition({10, 20, 7});
  mover->targetLocalX = -40;
  mover->targetLocalY = 90;
  e.Tick(0.0f);
  EXPECT_EQ(icon->transform().localPosition(), glm::vec3(10, 20, 7));
  EXPECT_EQ(mover->buttonVelocity3, glm::vec3(0.0f));
  RunUntilGone(600);
  EXPECT_EQ(mover->targetLocalX, 0);
  EXPECT_EQ(mover->targetLocalY, 0);
  EXPECT_EQ(std::nearbyint(icon->transform().localPosition().x), -40);
  EXPECT_EQ(std::nearbyint(icon->transform().localPosition().y), 90);
  EXPECT_EQ(icon->transform().localPosition().z, 7.0f);
}

TEST_F(SimpleObjectMoveTest, ContentSetsEveryField) {
  GameObject* go = e.CreateObject("Fly");
  const engine::TypeInfo* info = nullptr;
  engine::TypeRegistry types;
  RegisterFoundationTypes(types);
  info = types.Find("SimpleObjectMove");
  ASSERT_NE(info, nullptr);
  for (const char* f : {"targetLocalX", "targetLocalY", "targetX", "targetY", "needMove", "actionsCompleted",
                        "actionsCompletedLast", "targetLocalScaleX", "targetLocalScaleY", "selfDestroyOnComplete",
                        "selfDestroyFade", "selfDestroyType", "buttonVelocity", "buttonVelocity3", "smoothTime",
                        "smoothTimeScale"})
    EXPECT_TRUE(info->fields.count(f)) << f;
  auto* m = go->AddComponent<SimpleObjectMove>();
  EXPECT_EQ(m->smoothTime, 0.2f);
  EXPECT_EQ(m->smoothTimeScale, 0.2f);
  EXPECT_EQ(m->selfDestroyType, "");
}

}  // namespace
