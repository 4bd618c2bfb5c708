// The daily reward window in each bundled level scene: the router points at it, every child
// its controller draws is there with the component it draws on, the buttons are bound to the
// controller, the first take button has its press animation, and every sprite it loads exists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "ui/windows/DailyRewardWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

using engine::GameObject;

// Depth-first search by name: a child is compared first, then its whole subtree, then the next
// sibling. The root itself is never compared, and when a name occurs twice the first in that order
// is returned.
GameObject* Below(GameObject& root, const std::string& name) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    GameObject* child = root.GetChild(i);
    if (child->name() == name) return child;
    if (GameObject* hit = Below(*child, name)) return hit;
  }
  return nullptr;
}

// Expands name patterns for slots 1 to count, slot by slot: {"Act{0}", "Arrow{0}"} with count 2
// gives Act1, Arrow1, Act2, Arrow2. Each pattern must contain "{0}", since replace throws when
// find comes back empty-handed; only its first occurrence is filled in.
std::vector<std::string> PerSlot(const std::vector<const char*>& formats, int count) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n)
    for (const char* f : formats) {
      std::string name = f;
      name.replace(name.find("{0}"), 3, std::to_string(n));
      out.push_back(name);
    }
  return out;
}

// Loads the parameter's scene into a fresh engine and keeps its daily reward window for the tests.
class DailyRewardContentTest : public ::testing::TestWithParam<const char*> {
 protected:
  engine::Engine e;
  GameObject* window = nullptr;
  void SetUp() override {
    RegisterGameTypes(e.types());
    e.scenes().LoadScene(GetParam());
    GameObject* windows = nullptr;
    for (GameObject* root : e.scenes().activeScene()->GetRootGameObjects())
      if (root->name() == "Windows") windows = root;
    // Both assertions guard the dereferences after them and, being in SetUp, stop the test body
    // from running on a null window.
    ASSERT_NE(windows, nullptr);
    window = windows->Find("DailyRewardWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(windows->GetComponent<WindowProcessor>()->dailyRewardWindow.Get(), window);
  }
  // The assertion returns from this helper alone: a missing child ends the check of its own list,
  // while the calling test carries on with the next list.
  template <class T>
  void ExpectOn(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      GameObject* go = Below(*window, name);
      ASSERT_NE(go, nullptr) << name;
      EXPECT_NE(go->GetComponent<T>(), nullptr) << name;
    }
  }
};

TEST_P(DailyRewardContentTest, EveryChildTheControllerDraws) {
  EXPECT_FALSE(window->activeSelf());
  auto* daily = window->GetComponent<DailyRewardWindowController>();
  ASSERT_NE(daily, nullptr);
  ExpectOn<engine::Image>({"BackgroundImage", "ButtonTake1", "ButtonTake2"});
  ExpectOn<engine::CanvasGroup>({"Popup"});
  // Compares the direct parent, so a part nested deeper inside the popup fails although the name
  // search would find it.
  for (const char* part : {"DaysHorizontalLayout", "AwardHorizontalLayout", "ButtonTake1", "ButtonTake2", "Info"})
    EXPECT_EQ(Below(*window, part)->parent(), Below(*window, "Popup")) << part;
  // Five patterns over three slots, 15 children in all.
  ExpectOn<engine::Image>(PerSlot({"Item{0}", "Rhombus{0}", "Status{0}", "AwardSlot{0}", "AwardTimer{0}"}, 3));
  ExpectOn<engine::TextMesh>(PerSlot({"Label{0}", "MoneyItem{0}Num", "XPItem{0}Num", "StatusText{0}", "AwardText{0}"}, 3));
  // Only the presence of these is checked, with no demand on their components.
  for (const std::string& name : PerSlot({"MoneyItem{0}", "XPItem{0}"}, 3)) EXPECT_NE(Below(*window, name), nullptr) << name;
  ExpectOn<engine::TextMesh>(PerSlot({"Text{0}"}, 5));
  ExpectOn<engine::Image>(PerSlot({"Act{0}", "Arrow{0}"}, 5));
  for (const std::string& name : PerSlot({"Arrows{0}"}, 5)) EXPECT_NE(Below(*window, name), nullptr) << name;
  EXPECT_NE(Below(*window, "ButtonTake1x2"), nullptr);
  // The names come from the controller's own table, so an entry added there is checked here
  // without touching the test. The text key beside each name is not looked up.
  for (const auto& [child, key] : daily->LoacalizationStrings) ExpectOn<engine::TextMesh>({child});
}

TEST_P(DailyRewardContentTest, ButtonsAreBoundAndTheTakeButtonAnimates) {
  for (const char* name : {"ButtonTake1", "ButtonTake2", "CloseButton"}) {
    GameObject* go = Below(*window, name);
    ASSERT_NE(go, nullptr) << name;
    ASSERT_NE(go->GetComponent<engine::Button>(), nullptr) << name;
    // Exactly one call: with none the button does nothing, and with two a tap would run both.
    EXPECT_EQ(go->GetComponent<engine::Button>()->onClick.wiredCallCount(), 1u) << name;
  }
  auto* animator = Below(*window, "ButtonTake1")->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  // Only the first layer is searched, and index 0 counts as found, hence the comparison with 0 or
  // more.
  EXPECT_GE(animator->controller()->layers.front().FindState("ButtonTap"), 0);
  // Closing through its button hides the window.
  window->SetActive(true);
  // Invoke runs the button's calls directly, without a pointer tap. The window starts hidden, so
  // unless it is activated first the final check would hold even if the button did nothing.
  Below(*window, "CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FALSE(window->activeSelf());
}

TEST_P(DailyRewardContentTest, EverySpriteItLoadsExists) {
  // This list is written out by hand, so a sprite newly used by the controller has to be added
  // here to be covered.
  for (const char* sprite : {"status-ok", "status-skip", "status-empty", "slot1", "slot2", "slot3", "slot1-count",
                             "slot2-count", "slot3-count", "arrow-1", "arrow-2", "arrow-3", "get-btn1", "get-btn2",
                             "get-btn3", "day-act", "day-def", "Equipment/CannedMeat", "Equipment/Medkit"})
    EXPECT_TRUE(e.resources().Exists(sprite)) << sprite;
}

INSTANTIATE_TEST_SUITE_P(GameScenes, DailyRewardContentTest, ::testing::Values("Base", "Location1", "Street"));

}  // namespace
