// What must not break the popup queue: a double tap, stray reports, rows missing, a failing Close
// listener, and popups caught by a change of scene or a loading screen. Frames of 10 ms.
#include <gtest/gtest.h>

#include "foundation/ui/Transition.hpp"

#include <stdexcept>

#include "engine/canvas/EventSystem.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/ui/PopupWorld.hpp"

namespace {

using popups_test::Close;
using popups_test::PopupWorld;
using popups_test::Report;
using popups_test::Show;

class PopupMendsTest : public ::testing::Test {
 protected:
  PopupWorld p;
  int ShownID() {
    PopupController* head = p.Head();
    return head ? head->popupID() : 0;
  }
};

// A double tap ends the press twice: one "closed", one ClosePopup, or the next popup would be
// dropped and the story advanced twice.
TEST_F(PopupMendsTest, ADoubleTapClosesOnceAndTheNextPopupStays) {
  p.Boot();
  p.Request(902);
  p.Request(903);
  PopupController* pc = p.Head();
  engine::Handle<engine::GameObject> icon = pc->taskIcon;
  int closedReports = 0;  // what the popup itself says, before the queue's own guard
  pc->PopupActionListeners.AddListener([&](const std::string& action, PopupController&) { closedReports += action == "closed"; });
  const std::size_t tweenListeners = Transition::completedEvent.size();
  engine::LogCapture log;
  auto& input = engine::EventSystem::Of(p.e);
  input.TapObject(*pc->button.Get());
  p.Run(0.1f);
  input.TapObject(*pc->button.Get());
  p.Run(0.1f);
  pc->OnButtonAnimation("ended");  // the second press's end, had it played
  p.Run(0.1f);                     // the first press's end too: the icon is on its way
  EXPECT_EQ(Transition::completedEvent.size(), tweenListeners + 1);  // one flight's listener
  pc->OnAnimationClose("ended");   // and a repeated closing event
  pc->OnAnimationClose("ended");
  p.Run(popups_test::kCloseAnim + 0.3f);
  EXPECT_EQ(p.reports, (std::vector<Report>{Show(902), Close(902), Show(903)}));
  EXPECT_EQ(ShownID(), 903);
  EXPECT_EQ(p.manager->queue, std::deque<int>{903});
  EXPECT_EQ(p.manager->popupsInQueue, 1);
  EXPECT_EQ(icon.Get()->parent(), p.e.Find("GUI Layer"));  // one flight
  EXPECT_EQ(closedReports, 1);
  EXPECT_FALSE(log.Contains("not on screen; ignored"));  // the popup said it once: nothing to ignore
  p.Run(1.0f);
  EXPECT_EQ(ShownID(), 903);  // still up, waiting for its own tap
}

// A report from any popup but the head's (a stray copy, or the head after it closed) is ignored.
TEST_F(PopupMendsTest, ReportsFromAPopupThatIsNotTheHeadAreIgnored) {
  p.Boot();
  p.Request(901);
  p.Request(903);
  PopupController* head = p.Head();
  engine::GameObject* stray = p.e.resources().Instantiate("UI/TestPopup", p.e.Find("Windows"));
  PopupController& other = *stray->GetComponent<PopupController>();
  other.popupID(903);
  engine::LogCapture log;
  p.manager->OnPopupAction("opened", other);
  p.manager->OnPopupAction("closed", other);
  EXPECT_EQ(p.reports, std::vector<Report>{Show(901)});
  EXPECT_EQ(p.manager->queue, (std::deque<int>{901, 903}));
  EXPECT_EQ(log.Count("not on screen; ignored"), 2u);

  p.manager->OnPopupAction("closed", *head);
  p.manager->OnPopupAction("closed", *head);  // the same one again
  p.Run(0.2f);
  EXPECT_EQ(p.reports, (std::vector<Report>{Show(901), Close(901), Show(903)}));
  EXPECT_EQ(p.manager->queue, std::deque<int>{903});
}

// A popup without its row is logged and dropped; the requests behind it still show.
TEST_F(PopupMendsTest, APopupWithoutItsRowIsDroppedAndTheQueueGoesOn) {
  p.Boot();
  engine::LogCapture log;
  p.Request(999);
  p.Request(901);
  EXPECT_TRUE(log.Contains("popup 999: no DictTypes.Popups row; dropped"));
  EXPECT_EQ(ShownID(), 901);
  EXPECT_EQ(p.manager->popupsInQueue, 1);
  EXPECT_EQ(p.Counted(999), 0);
  ASSERT_TRUE(p.TapAway());
  p.Request(999);  // alone: nothing is left on screen, not even the blocker
  EXPECT_TRUE(p.manager->queue.empty());
  EXPECT_EQ(p.Substrate(), nullptr);
  EXPECT_EQ(p.reports, (std::vector<Report>{Show(901), Close(901)}));
}

// The steps after Close run even when a listener of it fails.
TEST_F(PopupMendsTest, AFailingCloseListenerDoesNotStallTheQueue) {
  p.Boot();
  p.onClose = [](const PopupEvent&) { throw std::runtime_error("listener broke"); };
  p.Request(901);
  p.Request(903);
  engine::Handle<engine::GameObject> first(&p.Head()->gameObject());
  engine::LogCapture log;
  ASSERT_TRUE(p.TapAway());
  EXPECT_TRUE(log.Contains("listener broke"));
  EXPECT_FALSE(first.Get());
  p.Run(0.16f);
  EXPECT_EQ(ShownID(), 903);
  ASSERT_TRUE(p.TapAway());
  EXPECT_TRUE(p.manager->queue.empty());
  EXPECT_EQ(p.manager->popupsInQueue, 0);
  EXPECT_EQ(p.Substrate(), nullptr);
}

// The popup and its blocker die with their scene; the head shows again, uncounted, once a scene
// with a canvas is active, also after a loading screen without one, and under "GUI Layer" when
// the scene has no "Windows".
TEST_F(PopupMendsTest, APopupCaughtByASceneChangeShowsAgainInTheNextSceneWithACanvas) {
  struct Case {
    std::vector<std::string> scenes;  // opened in turn while the popup is up
    const char* canvas;
  };
  for (const Case& c : {Case{{"Level"}, "Windows"}, Case{{"Loading", "Level"}, "Windows"},
                        Case{{"Loading", "HudOnly"}, "GUI Layer"}}) {
    PopupWorld w;
    w.Boot();
    w.Request(901);
    w.Request(903);
    ASSERT_NE(w.Head(), nullptr);
    for (const std::string& scene : c.scenes) {
      w.Open(scene);
      w.Run(0.05f);
    }
    PopupController* head = w.Head();
    ASSERT_NE(head, nullptr) << c.canvas;
    EXPECT_EQ(head->popupID(), 901);
    EXPECT_EQ(head->gameObject().parent()->name(), c.canvas);
    ASSERT_NE(w.Substrate(), nullptr);
    EXPECT_EQ(w.Substrate()->parent()->name(), c.canvas);
    EXPECT_EQ(w.Popups().size(), 1u);
    EXPECT_EQ(w.Counted(901), 1) << "a re-show is not counted again";
    EXPECT_EQ(w.reports, (std::vector<Report>{Show(901), Show(901)}));
    ASSERT_TRUE(w.TapAway());
    w.Run(0.16f);
    EXPECT_EQ(w.Head() ? w.Head()->popupID() : 0, 903);
  }
}

// A request while no scene has a canvas (the loading screen) waits for one, logged once.
TEST_F(PopupMendsTest, ARequestWithoutACanvasWaitsForASceneWithOne) {
  p.Boot("Loading");
  engine::LogCapture log;
  p.Request(901);
  p.Run(0.5f);
  EXPECT_EQ(p.Popups().size(), 0u);
  EXPECT_EQ(log.Count("popup 901 waits"), 1u);
  EXPECT_EQ(p.Counted(901), 0);
  p.Open("HudOnly");
  p.Run(0.05f);
  EXPECT_EQ(ShownID(), 901);
  EXPECT_EQ(p.Counted(901), 1);
}

}  // namespace
