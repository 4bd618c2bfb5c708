// The popup queue: one popup at a time in request order, the 0.15 s gap after each close,
// counting at each show, the blocker over the scene's windows, the rating offer, and the raid
// results window. Frames of 10 ms.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Log.hpp"
#include "foundation/global/Settings.hpp"
#include "tests/support/ui/PopupWorld.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"

namespace {

using popups_test::Close;
using popups_test::PopupWorld;
using popups_test::Report;
using popups_test::Show;

class PopupQueueTest : public ::testing::Test {
 protected:
  PopupWorld p;
  void SetUp() override { p.Boot(); }
  int ShownID() {
    PopupController* head = p.Head();
    return head ? head->popupID() : 0;
  }
};

// The same id twice is two showings, each counted.
TEST_F(PopupQueueTest, ThreeRequestsInAFrameShowOneByOneWithTheGapAndCountAtEachShow) {
  engine::PlayedSounds::Get().Clear();
  p.Request(901);
  p.Request(903);
  p.Request(901);
  EXPECT_EQ(ShownID(), 901);  // at once
  EXPECT_EQ(p.Popups().size(), 1u);
  EXPECT_EQ(p.manager->popupsInQueue, 3);
  EXPECT_EQ(p.reports, std::vector<Report>{Show(901)});
  EXPECT_EQ(p.Counted(901), 1);
  EXPECT_EQ(p.Counted(903), 0);
  ASSERT_EQ(engine::PlayedSounds::Get().entries().size(), 1u);
  EXPECT_EQ(engine::PlayedSounds::Get().entries()[0].clip, "popup");

  struct Step {
    int closes;
    int next;
    int count901, count903;
  };
  for (const Step& s : {Step{901, 903, 1, 1}, Step{903, 901, 2, 1}}) {
    p.reports.clear();
    ASSERT_TRUE(p.TapAway());
    ASSERT_EQ(p.reports, std::vector<Report>{Close(s.closes)});
    // The gap: nothing shows until 0.15 s after the close.
    EXPECT_EQ(ShownID(), 0) << s.closes;
    p.Run(0.13f);
    EXPECT_EQ(ShownID(), 0) << s.closes;
    p.Run(0.03f);
    EXPECT_EQ(ShownID(), s.next) << s.closes;
    EXPECT_EQ(p.reports, (std::vector<Report>{Close(s.closes), Show(s.next)}));
    EXPECT_EQ(p.Counted(901), s.count901);
    EXPECT_EQ(p.Counted(903), s.count903);
    EXPECT_NE(p.Substrate(), nullptr);  // kept through the gap
  }
  ASSERT_TRUE(p.TapAway());
  EXPECT_EQ(p.manager->popupsInQueue, 0);
  EXPECT_TRUE(p.manager->queue.empty());
  EXPECT_EQ(p.Counted(901), 2);
  EXPECT_EQ(p.Substrate(), nullptr);
}

// The story chains its next popup from the Close listener: it waits behind the closed one.
TEST_F(PopupQueueTest, ARequestMadeByACloseListenerShowsAfterTheGapNotDuringTheDispatch) {
  std::size_t popupsDuringClose = 0;
  p.onClose = [&](const PopupEvent& ev) {
    if (ev.popupID != 901) return;
    p.Request(903);
    popupsDuringClose = p.Popups().size();
  };
  p.Request(901);
  ASSERT_TRUE(p.TapAway());
  EXPECT_EQ(popupsDuringClose, 1u);  // only the closing one
  EXPECT_EQ(p.manager->queue, std::deque<int>{903});
  EXPECT_EQ(ShownID(), 0);
  p.Run(0.16f);
  EXPECT_EQ(ShownID(), 903);
  EXPECT_EQ(p.reports, (std::vector<Report>{Show(901), Close(901), Show(903)}));
}

// A scene window's button under a popup does nothing; once the last popup is gone it works.
TEST_F(PopupQueueTest, TheBlockerSwallowsTapsUnderThePopupsAndGoesWithTheLastOne) {
  engine::GameObject* shop = p.e.Find("Windows/ShopButton");
  int shopTaps = 0;
  shop->GetComponent<engine::Button>()->onClick.AddListener([&] { ++shopTaps; });
  p.Request(901);
  engine::GameObject* blocker = p.Substrate();
  ASSERT_NE(blocker, nullptr);
  EXPECT_EQ(blocker->name(), "SubstratePopup");
  EXPECT_EQ(blocker->parent(), p.e.Find("Windows"));
  EXPECT_EQ(blocker->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(blocker->GetComponent<engine::RectTransform>()->GetWorldRect(), (engine::Rect{0, 0, 1920, 1080}));
  // Popups are made after it, so they lie above it.
  EXPECT_GT(p.Head()->gameObject().GetSiblingIndex(), blocker->GetSiblingIndex());

  auto& input = engine::EventSystem::Of(p.e);
  input.Tap({100, 1000});  // away from the popup, on the shop button under the blocker
  p.Run(0.05f);
  EXPECT_EQ(shopTaps, 0);
  ASSERT_TRUE(p.TapAway());
  EXPECT_EQ(p.Substrate(), nullptr);
  p.Run(0.05f);  // the blocker's destruction is flushed
  input.Tap({100, 1000});
  p.Run(0.05f);
  EXPECT_EQ(shopTaps, 1);
}

// The rating window is offered only when the queue has just become empty after a listed popup.
TEST_F(PopupQueueTest, TheRatingWindowOpensAfterTheLastPopupWhenItIsListed) {
  const std::string rate = "{\"name\": \"RateGameWnd\", \"components\": [{\"type\": \"RectTransform\"}, "
                           "{\"type\": \"CanvasGroup\"}, {\"type\": \"Window\"}], \"children\": ["
                           "{\"name\": \"Background\", \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"Image\"}]}, "
                           "{\"name\": \"Content\", \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"CanvasGroup\"}]}]}";
  std::filesystem::create_directories(p.w.dir.path() / "content/resources/RateWindow");
  std::ofstream(p.w.dir.path() / "content/resources/RateWindow/RateGameWnd.json") << rate;
  G::O->Settings->rateGameAfterPopups = {903};
  struct Case {
    std::vector<int> requests;
    int offers;
  };
  for (const Case& c : {Case{{903}, 1}, Case{{901}, 0}, Case{{903, 901}, 0}, Case{{901, 903}, 1}}) {
    for (int id : c.requests) p.Request(id);
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      ASSERT_TRUE(p.TapAway());
      p.Run(0.2f);
    }
    engine::GameObject* gui = p.e.Find("GUI Layer");
    int offers = 0;
    for (std::size_t i = 0; i < gui->childCount(); ++i)
      if (gui->GetChild(i)->IsAlive() && gui->GetChild(i)->name() == "RateGameWnd") {
        ++offers;
        p.e.Destroy(gui->GetChild(i));
      }
    EXPECT_EQ(offers, c.offers) << c.requests.front() << " first of " << c.requests.size();
    EXPECT_TRUE(p.manager->queue.empty());
    p.Run(0.05f);
  }
}

TEST_F(PopupQueueTest, RaidEndOpensTheResultsWindowUnderTheHudWithTheRaidsFigures) {
  std::filesystem::create_directories(p.w.dir.path() / "content/resources/RaidWindow");
  std::ofstream(p.w.dir.path() / "content/resources/RaidWindow/RaidCompletedWnd.json")
      << "{\"name\": \"RaidCompletedWnd\", \"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"CanvasGroup\"}, "
         "{\"type\": \"RaidCompletedWnd\"}], \"children\": [{\"name\": \"Background\", \"components\": "
         "[{\"type\": \"RectTransform\"}, {\"type\": \"Image\", \"raycastTarget\": false}]}, {\"name\": \"Content\", "
         "\"components\": [{\"type\": \"RectTransform\"}, {\"type\": \"CanvasGroup\"}]}]}";
  p.Request(901);  // it does not go through the queue and may stand over a popup
  for (HeroEvent::Status status : {HeroEvent::Status::Ready, HeroEvent::Status::Killer, HeroEvent::Status::RaidEnded}) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = status;
    ev->killedEnemies = 4;
    ev->wastedHP = 30;
    ev->raidTime = 95;
    ev->exp = 120;
    ev->money = 250;
    G::O->EventsServer->Invoke(ev);
  }
  const auto windows = p.e.FindObjectsOfType<RaidCompletedWnd>(true);
  ASSERT_EQ(windows.size(), 1u);
  const RaidCompletedWnd& w = *windows[0];
  EXPECT_EQ(w.gameObject().parent(), p.e.Find("GUI Layer"));
  EXPECT_EQ((std::vector<int>{w.kills, w.hp, w.seconds, w.xp, w.money}), (std::vector<int>{4, 30, 95, 120, 250}));
  EXPECT_EQ(p.manager->queue, std::deque<int>{901});
  int opened = 0;
  const_cast<RaidCompletedWnd&>(w).eventOpen.AddListener([&](Window&) { ++opened; });
  p.Run(0.5f);  // the window's opening runs
  EXPECT_EQ(opened, 1);
  EXPECT_NE(w.content.Get(), nullptr);
  // It stays: only a tap on its prizes closes it.
  p.Run(5.0f);
  EXPECT_EQ(p.e.FindObjectsOfType<RaidCompletedWnd>(true).size(), 1u);
}

TEST(PopupsManagerAwake, WithoutTheBusItSaysSoClearly) {
  PopupWorld p;
  engine::LogCapture log;
  p.w.Boot([&](engine::GameObject& go, Global& g) {
    p.manager = p.e.CreateObject("Popups", &go)->AddComponent<PopupsManager>();
    g.PopupsManager = p.manager;
  });
  EXPECT_TRUE(log.Contains("PopupsManager: no event bus when it was created"));
}

}  // namespace
