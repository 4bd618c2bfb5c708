// The eat effect, the sliding filter tabs and the pin data's clean-up.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "player/PlayerTypes.hpp"
#include "player/pins/PinDataStore.hpp"
#include "player/views/ConsumeAnimUpdate.hpp"
#include "player/views/InventoryFilter.hpp"
#include "tests/support/engine/TempDir.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace {

using engine::GameObject;
// Fixed frame step: 20 ticks are a third of a second and 60 are one second.
constexpr float kDt = 1.0f / 60.0f;

// Members are destroyed in reverse order, so the engine goes before the temporary folder that
// holds its content.
class SmallViews : public ::testing::Test {
 protected:
  engine::test::ScopedScreen screen{1280, 720};
  engine::test::TempDir dir;
  engine::Engine e;
  GameObject* windows = engine::test::MakeCanvas(e, "Windows");

  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "resources/UI");
    std::filesystem::create_directories(dir.path() / "scenes");
    e.scenes().SetContentRoot(dir.path().string());
    // Registered before a template is instantiated, because the JSON names its components by type,
    // ConsumeAnimUpdate among them.
    RegisterFoundationTypes(e.types());
    RegisterPlayerTypes(e.types());
  }
};

// The effect as a template: a picture and a "+ amount" label, made at (400, 500).
TEST_F(SmallViews, TheEatEffectFadesInAndOutWhileItSinksThenGoes) {
  // The template's red picture and green label are chosen to differ from the result: both must
  // turn white with opacity 0 as soon as the effect is made.
  std::ofstream(dir.path() / "resources/UI/ConsumeAnim.json") << R"({"name": "ConsumeAnim", "components": [
      {"type": "RectTransform", "sizeDelta": [60, 60]}, {"type": "Image", "color": [1, 0, 0, 1]},
      {"type": "ConsumeAnimUpdate", "damage": {"ref": "ConsumeAnim/Amount", "component": "TextMesh"},
       "foodSprite": "other/food", "healthSprite": "other/health"}],
    "children": [{"name": "Amount", "components": [{"type": "RectTransform"},
      {"type": "TextMesh", "text": "+ 25", "color": [0.2, 0.8, 0.2, 1]}]}]})";
  GameObject* fx = e.resources().Instantiate("UI/ConsumeAnim");
  ASSERT_NE(fx, nullptr);
  fx->SetParent(windows, true);
  fx->transform().SetPosition({400, 500, 0});
  // The raw pointer would dangle once the effect removes itself; the handle then gives null, which
  // the loop below relies on.
  engine::Handle<GameObject> alive(fx);
  auto* image = fx->GetComponent<engine::Image>();
  auto* label = fx->Find("Amount")->GetComponent<engine::TextMesh>();
  EXPECT_EQ(image->color, (engine::Color{1, 1, 1, 0}));  // invisible when made
  EXPECT_EQ(label->color, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(fx->GetComponent<ConsumeAnimUpdate>()->alpha, 2.0f);

  // The phase starts at 2 and falls by 3 a second. After 20 ticks it is 1, the point of full
  // opacity; after 10 more it is 0.5, shown as opacity 0.5.
  for (int i = 0; i < 20; ++i) e.Tick(kDt);  // a third of a second
  EXPECT_NEAR(image->color.a, 1.0f, 1e-3f);
  EXPECT_NEAR(label->color.a, 1.0f, 1e-3f);
  EXPECT_EQ(label->color.r, 1.0f);
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);  // fading out again
  // Thirty ticks have already run. The limit of 100 ends the loop if the effect never goes.
  int frames = 30;
  float y = 0;
  while (alive.Get() && frames < 100) {
    // Read before the tick, since the object may be gone after it. The last value is therefore up
    // to one frame old.
    y = fx->transform().position().y;
    e.Tick(kDt);
    ++frames;
  }
  EXPECT_FALSE(alive.Get());
  EXPECT_GE(frames, 40);
  EXPECT_LE(frames, 42);  // gone just after 2/3 s
  // The effect sinks about 350 units a second, so 2/3 s gives 233.3. One frame is about 5.8 units,
  // which the tolerance of 6 covers.
  EXPECT_NEAR(500 - y, 233.3f, 6.0f);
}

TEST_F(SmallViews, OpacityRisesThenFallsWithThePhase) {
  struct Case {
    float alpha, shown;
  };
  // Above 1 the opacity is 2 minus the phase, so 1.5 shows 0.5; from 1 down it is the phase
  // itself, so 0.25 shows 0.25.
  for (const Case& c : {Case{2, 0}, Case{1.5f, 0.5f}, Case{1, 1}, Case{0.25f, 0.25f}, Case{0, 0}})
    EXPECT_FLOAT_EQ(ConsumeAnimUpdate::ShownOpacity(c.alpha), c.shown) << c.alpha;
}

TEST_F(SmallViews, AFilterTabWithoutATargetStaysAndOneWithATargetSlidesThereAndStays) {
  GameObject* row = engine::test::MakeBox(e, windows, "Filter switches", {0, 0}, {400, 100}, false);
  GameObject* still = e.CreateObject("All", row);
  GameObject* moving = e.CreateObject("Food", row);
  still->transform().SetLocalPosition({1128, 40, 0});
  moving->transform().SetLocalPosition({1128, 80, 0});
  still->AddComponent<InventoryFilter>();
  auto* tab = moving->AddComponent<InventoryFilter>();
  // The target is a local x. The other tab keeps its default, which must count as having no
  // target.
  tab->targetX = 1158;
  // One tick has to cover part of the way only: the tab glides and does not jump.
  e.Tick(kDt);
  const float first = moving->transform().localPosition().x;
  EXPECT_GT(first, 1128.0f);
  EXPECT_LT(first, 1158.0f);
  for (int i = 0; i < 120; ++i) e.Tick(kDt);
  EXPECT_NEAR(moving->transform().localPosition().x, 1158.0f, 1e-3f);
  EXPECT_EQ(moving->transform().localPosition().y, 80.0f);
  // Another second at the target shows that the tab neither overshoots nor drifts.
  for (int i = 0; i < 60; ++i) e.Tick(kDt);
  EXPECT_NEAR(moving->transform().localPosition().x, 1158.0f, 1e-3f);
  EXPECT_EQ(still->transform().localPosition(), glm::vec3(1128, 40, 0));
  tab->targetX = -1185;  // given a new place, it goes on gliding
  for (int i = 0; i < 120; ++i) e.Tick(kDt);
  EXPECT_NEAR(moving->transform().localPosition().x, -1185.0f, 1e-3f);
}

TEST_F(SmallViews, DestroyingAWaypointRemovesItsMinimapPin) {
  GameObject* waypoint = e.CreateObject("Waypoint3");
  // The pin is a separate object and no child of the waypoint, so it can only go through the
  // component that refers to it.
  GameObject* pin = e.CreateObject("pin");
  engine::Handle<GameObject> pinAlive(pin);
  waypoint->AddComponent<PinDataStore>()->pin = pin;
  e.Tick(kDt);
  e.Destroy(waypoint);
  e.Tick(kDt);
  EXPECT_FALSE(pinAlive.Get());
}

}  // namespace
