// One popup on screen: what it shows from its rows, its task block, and the flight of a place
// task's icon to the HUD as it closes. Frames of 10 ms.
#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/ui/Transition.hpp"
#include "tests/support/ui/PopupWorld.hpp"

namespace {

using popups_test::Close;
using popups_test::PopupWorld;
using popups_test::Report;
using popups_test::Show;

class PopupControllerTest : public ::testing::Test {
 protected:
  PopupWorld p;
  void SetUp() override { p.Boot(); }
  static std::string Sprite(const engine::Handle<engine::GameObject>& go) {
    return go.Get()->GetComponent<engine::Image>()->sprite;
  }
  static std::string Text(const engine::Handle<engine::GameObject>& go) {
    return go.Get()->GetComponent<engine::TextMesh>()->text;
  }
};

// Items to find or bring show the item's picture; other kinds a target picture. The icon sits
// 10 units left of the centred task text (labels here are 10 units a character).
TEST_F(PopupControllerTest, TheTaskShowsItsTextAndIconByKindLeftOfTheText) {
  struct Case {
    int popup;
    const char* text;
    const char* icon;
  };
  for (const Case& c : {Case{902, "Go north", "targets/reach"}, Case{905, "Kill four", "targets/bandit"},
                        Case{903, "Find meat", "Equipment/CannedMeat"}, Case{906, "Bring the radio", "Equipment/Radio"}}) {
    p.Request(c.popup);
    PopupController* pc = p.Head();
    ASSERT_NE(pc, nullptr) << c.popup;
    EXPECT_EQ(Sprite(pc->avatar), "characters/tester");
    EXPECT_EQ(Text(pc->taskText), c.text);
    EXPECT_EQ(Sprite(pc->taskIcon), c.icon);
    const float width = std::string(c.text).size() * 10.0f;
    EXPECT_EQ(pc->taskIcon.Get()->transform().localPosition(), glm::vec3(-width / 2 - 10, 0, 0)) << c.popup;
    EXPECT_TRUE(pc->gameObject().Find("Task")->activeSelf());
    EXPECT_EQ(pc->mainText.Get()->transform().localPosition().y, 100.0f);
    ASSERT_NE(pc->targetData, nullptr);
    EXPECT_TRUE(pc->gameObject().GetComponent<engine::Animator>()->GetBool("IsReady"));
    ASSERT_TRUE(p.TapAway());
    p.Run(0.2f);
  }
}

// A popup without a task, and one whose task row is missing (shown as without a task, logged,
// so that its close still moves the story on), hide "Task" and lower the message by 20.
TEST_F(PopupControllerTest, WithoutATaskTheTaskBlockHidesAndTheMessageMovesDown) {
  struct Case {
    int popup;
    const char* text;
    const char* log;
  };
  for (const Case& c : {Case{901, "Plain words", nullptr}, Case{904, "Its task is gone", "no task 999"}}) {
    engine::LogCapture log;
    p.reports.clear();
    p.Request(c.popup);
    PopupController* pc = p.Head();
    ASSERT_NE(pc, nullptr) << c.popup;
    EXPECT_EQ(Text(pc->mainText), c.text);
    EXPECT_FALSE(pc->gameObject().Find("Task")->activeSelf()) << c.popup;
    EXPECT_EQ(pc->mainText.Get()->transform().localPosition(), glm::vec3(0, 80, 0)) << c.popup;
    EXPECT_EQ(pc->targetData, nullptr);
    if (c.log) {
      EXPECT_TRUE(log.Contains(c.log)) << c.popup;
    }
    ASSERT_TRUE(p.TapAway());
    EXPECT_EQ(p.reports, (std::vector<Report>{Show(c.popup), Close(c.popup)})) << c.popup;
    p.Run(0.2f);
  }
}

TEST_F(PopupControllerTest, AMissingSpriteOrTextKeepsTheTemplates) {
  // The store is open: change its cached row.
  auto row = G::O->Dictionary->GetRowData<DictTypes::Popups>(901);
  row->icon = "nobody";
  row->main_text_id = 4242;
  engine::LogCapture log;
  p.Request(901);
  PopupController* pc = p.Head();
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(Sprite(pc->avatar), "characters/template");
  EXPECT_EQ(Text(pc->mainText), "template words");
  EXPECT_TRUE(log.Contains("no sprite 'characters/nobody'"));
  EXPECT_TRUE(log.Contains("no text 4242"));
}

// A place task's icon goes to 200 units inside the top-right corner of "GUI Layer" over 0.4 s
// after 0.2 s, is destroyed 0.3 s after arriving, and the popup 2 s after "closed".
TEST_F(PopupControllerTest, APlaceTasksIconFliesToTheHudAndThePopupGoesTwoSecondsAfterClosing) {
  const std::size_t tweenListeners = Transition::completedEvent.size();
  p.Request(902);
  PopupController* pc = p.Head();
  ASSERT_NE(pc, nullptr);
  engine::Handle<engine::GameObject> popup(&pc->gameObject());
  engine::Handle<engine::GameObject> icon = pc->taskIcon;
  engine::GameObject* gui = p.e.Find("GUI Layer");
  const glm::vec3 onScreen = icon.Get()->transform().position();

  double closedAt = -1;
  p.onClose = [&](const PopupEvent&) { closedAt = p.e.time().time; };
  const double t0 = p.e.time().time;
  pc->ClosePopup();
  EXPECT_EQ(icon.Get()->parent(), gui);
  EXPECT_EQ(icon.Get()->transform().position(), onScreen);  // keeps its place on screen
  EXPECT_TRUE(icon.Get()->GetComponent<engine::Animation>()->IsPlaying("Pulse"));
  EXPECT_EQ(pc->waitBeforDestroy, 2.0f);
  EXPECT_TRUE(pc->gameObject().GetComponent<engine::Animator>()->GetBool("IsUsed"));
  const glm::vec3 start = icon.Get()->transform().localPosition();
  p.Run(0.18f);
  EXPECT_EQ(icon.Get()->transform().localPosition(), start);  // the wait
  // Arrival: the icon's tween announces it and the listener takes itself off.
  int frames = 0;
  while (Transition::completedEvent.size() != tweenListeners && frames++ < 100) p.e.Tick(popups_test::kDt);
  const double arrived = p.e.time().time;
  EXPECT_NEAR(arrived - t0, 0.6, 0.05);  // 0.2 s + 0.4 s, in whole tween steps
  // Root canvas 1920 x 1080 with its pivot in the middle: the corner is (960, 540).
  const glm::vec3 at = icon.Get()->transform().localPosition();
  EXPECT_NEAR(at.x, 760.0f, 1e-3f);
  EXPECT_NEAR(at.y, 340.0f, 1e-3f);
  p.Run(0.28f);
  EXPECT_TRUE(icon.Get()) << "0.3 s after arriving, not before";
  p.Run(0.04f);
  EXPECT_FALSE(icon.Get());

  // "closed" came with the end of the closing animation; the popup goes 2 s after it.
  ASSERT_GT(closedAt, 0.0);
  EXPECT_EQ(p.reports, (std::vector<Report>{Show(902), Close(902)}));
  p.Run(static_cast<float>(closedAt + 1.98 - p.e.time().time));
  EXPECT_TRUE(popup.Get());
  p.Run(0.04f);
  EXPECT_FALSE(popup.Get());
}

// Only the icon's own tween ends its flight, whatever that tween is called.
TEST_F(PopupControllerTest, TheIconListenerIgnoresOtherObjectsTweens) {
  p.Request(902);
  PopupController* pc = p.Head();
  engine::Handle<engine::GameObject> icon = pc->taskIcon;
  pc->ClosePopup();
  Transition::completedEvent.Raise("MoveLocal", p.e.Find("GUI Layer"));
  p.Run(0.4f);
  EXPECT_TRUE(icon.Get());
  Transition::completedEvent.Raise("Scale", icon.Get());  // its own object, any name
  p.Run(0.31f);
  EXPECT_FALSE(icon.Get());
}

TEST_F(PopupControllerTest, AnItemTaskFliesNothingAndThePopupGoesAtOnceOnClosing) {
  p.Request(903);
  PopupController* pc = p.Head();
  engine::Handle<engine::GameObject> popup(&pc->gameObject());
  engine::Handle<engine::GameObject> icon = pc->taskIcon;
  engine::GameObject* task = icon.Get()->parent();
  pc->ClosePopup();
  EXPECT_EQ(icon.Get()->parent(), task);
  EXPECT_EQ(pc->waitBeforDestroy, 0.0f);
  ASSERT_TRUE(p.RunUntilClosed());
  p.e.Tick(popups_test::kDt);  // the destruction flush at the frame's end
  EXPECT_FALSE(popup.Get());
}

}  // namespace
