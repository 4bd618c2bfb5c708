// The debug panels in their test scenes, booted as the game boots and entered from Base by the
// debug scene switch: the start self-test's log lines, the sample events of the main panel's
// buttons tapped by path, the scene switches, the rating and raid windows, the window panel's
// windows and the service request against a loopback server.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/utils/GoToScene.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/engine/LoopbackServer.hpp"
#include "ui/debug/DRAFT.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/Window.hpp"

namespace {

// Path prefixes of the two panels; the closing slash lets a test append just the button's name.
constexpr const char* kDraft = "GUI Layer/DraftPanel/";
constexpr const char* kWindowPanel = "GUI Layer/WindowPanel/";

// Every test starts in DraftScene1 with the panels running. Member order matters: the log must
// exist before the game boots, and e binds to the engine inside game, so it has to follow it.
class DebugScenesTest : public ::testing::Test {
 protected:
  engine::LogCapture log;  // before the game: its boot is seen
  app_test::BootedGame game{1'800'000'000, 3 * 3600};
  engine::Engine& e = game.e;
  std::vector<std::string> events;  // the sample events seen, one summary each

  void SetUp() override {
    ASSERT_TRUE(game.RunUntilScene("Base"));
    Frames(120);
    app_test::TapPopupAway(e);
    // The switch takes effect over later frames, so the game is run until the scene is reached and
    // a few frames more before anything is tapped.
    Utils::GoToScene("DraftScene1");
    ASSERT_TRUE(game.RunUntilScene("DraftScene1"));
    Frames(5);
    // Listening starts only after the switch, which keeps events raised during boot and in Base
    // out of the list.
    EventsServer& bus = *G::O->EventsServer;
    // The listeners belong to the global object, which stays when scenes are switched, rather than
    // to an object of the test scene.
    engine::Handle<engine::Object> owner(G::O);
    // The summary is kind, status, then two ids: "Waypoint Reached 1 1" is waypoint 1 and
    // character 1.
    bus.AddListener<WaypointEvent>(owner, this, [this](const std::shared_ptr<WaypointEvent>& ev) {
      events.push_back("Waypoint " + std::string(EnumName(ev->status)) + " " + std::to_string(ev->waypointID) + " " +
                       std::to_string(ev->characterID));
    });
    // The victim comes before the value, so "Hero GetItem 0 158" has victim 0 and value 158.
    bus.AddListener<HeroEvent>(owner, this, [this](const std::shared_ptr<HeroEvent>& ev) {
      events.push_back("Hero " + std::string(EnumName(ev->status)) + " " + std::to_string(ev->victimID) + " " +
                       std::to_string(ev->value));
    });
    // Point type first, then point id: "Zone Leaved 2 12" is type 2, id 12.
    bus.AddListener<ZoneEvent>(owner, this, [this](const std::shared_ptr<ZoneEvent>& ev) {
      events.push_back("Zone " + std::string(EnumName(ev->status)) + " " + std::to_string(ev->zonePointType) + " " +
                       std::to_string(ev->zonePointID));
    });
    bus.AddListener<PopupEvent>(owner, this, [this](const std::shared_ptr<PopupEvent>& ev) {
      events.push_back("Popup " + std::string(EnumName(ev->action)) + " " + std::to_string(ev->popupID));
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Tick(app_test::kFrame);
  }
  // Taps the object at `path` through the pointer pipeline and runs the tap's frame.
  void Tap(const std::string& path) {
    // A failed tap is recorded and skips the frame, but returns from this helper only; the calling
    // test goes on.
    ASSERT_TRUE(engine::EventSystem::Of(e).TapObject(path)) << path;
    Frames(1);
  }
  // A missing object counts as not shown, and so does an active one under an inactive parent.
  bool Shown(const std::string& path) {
    engine::GameObject* go = e.Find(path);
    return go && go->activeInHierarchy();
  }
};

TEST_F(DebugScenesTest, TheStartSelfTestLogsItsLines) {
  // Each line must occur exactly once since boot. The times follow from the fixture's clock:
  // 1800000000 is 08:00 UTC on 15 January 2027, and the offset of 3 * 3600 seconds makes it 11:00
  // local.
  for (const std::string& line :
       {"WORKING PATH: " + game.dataDir().string(), std::string("SCREEN: 1920, 1080"),
        std::string("<<<<<<<<<<< SCENE: DraftScene1"), std::string("[10,11,12]"), std::string("UNIX TIME: 1800000000"),
        std::string("LOCAL TIME: 15.01.2027 11:00:00"), std::string("LOCAL TIME: 1800000000, 11, 0")})
    EXPECT_EQ(log.Count(line), 1u) << line;
  EXPECT_EQ(log.Count("TEST MEGA SYSTEM"), 1u);
  // The menu emptied its entry's label; the panel holds the scene's TestButton.
  EXPECT_EQ(e.Find("GUI Layer/TestMenu/MenuItem1/Button/Label")->GetComponent<engine::TextMesh>()->text, "");
  // Asserted first because the next line dereferences it; that line then compares addresses, so
  // another object of the same name would not do.
  ASSERT_NE(DRAFT::TestButton.Get(), nullptr);
  EXPECT_EQ(&DRAFT::TestButton.Get()->gameObject(), e.Find("GUI Layer/TestButton"));
}

TEST_F(DebugScenesTest, EachEventButtonRaisesItsSampleEvent) {
  struct Case {
    const char* button;
    const char* event;  // among the events the tap raises
  };
  const Case cases[] = {
      {"InvokeWaypointEvent", "Waypoint Reached 1 1"},
      {"InvokeKillEvent", "Hero Killer 1 0"},
      {"ShowPopup", "Popup Request 1"},  // the default popupID
      {"ZoneEvent", "Zone Leaved 2 12"},
      {"HeroGetItemEvent", "Hero GetItem 0 158"},
      {"HeroGetMoneyEvent", "Hero GetMoney 0 50"},
      {"HeroGetXpEvent", "Hero GetLevel 0 20"},
  };
  for (const Case& c : cases) {
    // Emptied before each tap, so an event left from an earlier button cannot satisfy this one.
    events.clear();
    Tap(std::string(kDraft) + c.button);
    // A tap may raise other events as well, but the sample one must come exactly once.
    EXPECT_EQ(std::count(events.begin(), events.end(), c.event), 1) << c.button;
  }
}

TEST_F(DebugScenesTest, TheTestButtonsLogTheirWord) {
  Tap("GUI Layer/TestButton");
  Tap(std::string(kDraft) + "Test");
  // The two buttons log different words, so each count shows that its own button ran, and ran
  // once.
  EXPECT_EQ(log.Count("TEST: TestButton"), 1u);
  EXPECT_EQ(log.Count("TEST: test"), 1u);
}

TEST_F(DebugScenesTest, GotoDraftSceneAlternatesBetweenTheTwoTestScenes) {
  // The log is never cleared here, so its counts add up. DraftScene1 starts at 1 for the entry
  // made in SetUp; the three switches then expect DraftScene2 at 1, DraftScene1 at 2 and
  // DraftScene2 at 2.
  std::map<std::string, std::size_t> visits{{"DraftScene1", 1}};
  for (const char* next : {"DraftScene2", "DraftScene1", "DraftScene2"}) {
    Tap(std::string(kDraft) + "GotoDraftScene");
    ASSERT_TRUE(game.RunUntilScene(next, 60)) << next;
    Frames(2);
    EXPECT_EQ(e.scenes().loadedScenes().size(), 1u) << "the old one gone: " << next;
    // The increment creates a missing entry at 0 first, so the first visit to DraftScene2 expects
    // 1.
    EXPECT_EQ(log.Count(std::string("<<<<<<<<<<< SCENE: ") + next), ++visits[next]) << next;
  }
}

TEST_F(DebugScenesTest, LoadSceneGoesToTheSampleSceneThroughTheLoader) {
  Tap(std::string(kDraft) + "LoadScene");
  // The limit is 600 here against 60 for the direct switches, as this way leads through the
  // loading screen.
  ASSERT_TRUE(game.RunUntilScene("SampleScene", 600));
  // Running on after the arrival would let a second start of the scene show up in the count.
  Frames(120);
  EXPECT_EQ(log.Count("<<<<<<<<<<< SCENE: SampleScene"), 1u);
}

TEST_F(DebugScenesTest, TheRatingWindowOpens) {
  Tap(std::string(kDraft) + "ShowRateWindow");
  engine::GameObject* rate = e.Find("GUI Layer/RateGameWnd");
  ASSERT_NE(rate, nullptr);
  EXPECT_NE(rate->GetComponent<Window>(), nullptr);
}

TEST_F(DebugScenesTest, TheRaidWindowOpensOnTheSampleRaidsEnd) {
  // The fixture's summary of a hero event holds only victim and value, so this test listens for
  // itself to get the raid's figures.
  int raids = 0;
  HeroEvent figures;
  G::O->EventsServer->AddListener<HeroEvent>(engine::Handle<engine::Object>(G::O), &raids,
                                             [&](const std::shared_ptr<HeroEvent>& ev) {
                                               // Other hero events arrive at the same listener and
                                               // must neither be counted nor overwrite the figures.
                                               if (ev->status != HeroEvent::Status::RaidEnded) return;
                                               ++raids;
                                               // Copies the whole event, so the figures can be
                                               // compared after the tap has finished.
                                               figures = *ev;
                                             });
  Tap(std::string(kDraft) + "ShowRaidWindow");
  EXPECT_EQ(raids, 1);
  EXPECT_EQ((std::vector<int>{figures.exp, figures.raidTime, figures.killedEnemies, figures.wastedHP, figures.money}),
            (std::vector<int>{10, 50, 356, 250, 30}));
  engine::GameObject* raid = e.Find("GUI Layer/RaidCompletedWnd");
  ASSERT_NE(raid, nullptr);
  EXPECT_NE(raid->GetComponent<RaidCompletedWnd>(), nullptr);
}

TEST_F(DebugScenesTest, TheWindowPanelOpensTheSceneWindows) {
  struct Case {
    const char* button;
    const char* window;
  };
  for (const Case& c : {Case{"GameOver", "Windows/gameoverWindow"}, Case{"LevelUp", "Windows/LevelUpWindow"},
                        Case{"Special", "Windows/SpecialWindow"}}) {
    // Hidden beforehand, so it must be the tap that shows it.
    ASSERT_FALSE(Shown(c.window)) << c.window;
    Tap(std::string(kWindowPanel) + c.button);
    EXPECT_TRUE(Shown(c.window)) << c.button;
  }
  // The offer as the Special button gives it: old and new price, the time left.
  const auto label = [&](const char* child) {
    return e.Find(std::string("Windows/SpecialWindow/Popup/") + child)->GetComponent<engine::TextMesh>()->text;
  };
  // rfind from position 0 finds a match only at the very start, which makes this a prefix test:
  // the amount is fixed, while whatever follows it is left open.
  EXPECT_EQ(label("SpecTitle5").rfind("10.00", 0), 0u) << label("SpecTitle5");
  EXPECT_EQ(label("SpecTitle6").rfind("2.55", 0), 0u) << label("SpecTitle6");
  EXPECT_EQ(label("SpecTitle8"), "23h 50m");
  // This button sits on the main panel, hence the other prefix.
  Tap(std::string(kDraft) + "ShowCharactersTasks");
  EXPECT_TRUE(Shown("Windows/TaskCharWin"));
}

TEST_F(DebugScenesTest, TheBannerButtonAsksForTheMedicalItemInItsOwnWords) {
  std::vector<std::string> toasts;
  G::O->EventsServer->AddListener<InfoShowEvent>(engine::Handle<engine::Object>(G::O), &toasts,
                                                 [&](const std::shared_ptr<InfoShowEvent>& ev) {
                                                   toasts.push_back(ev->text);
                                                 });
  Tap(std::string(kWindowPanel) + "updateBalace");
  // Fatal, because the next line reads the first toast. That line checks just the opening words up
  // to the colour tag, leaving the rest of the text free.
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].rfind("You need a first aid kit <color=#FF9900>", 0), 0u) << toasts[0];
}

TEST_F(DebugScenesTest, TestTransitionRunsOnAFreshGroupThatGoesWhenItEnds) {
  Tap(std::string(kDraft) + "TestTransition");
  const std::string group = std::string(kDraft) + "TransitionGroup";
  // Looked up after the tap's single frame, while the transition still runs; this shows that the
  // group existed before its later absence is checked.
  ASSERT_NE(e.Find(group), nullptr);
  Frames(30);  // past its 0.1 s
  EXPECT_EQ(e.Find(group), nullptr);
}

TEST_F(DebugScenesTest, InitiateTutorialIsRefusedWithOneLine) {
  // Cleared so that the count covers this tap alone.
  log.Clear();
  Tap(std::string(kDraft) + "InitiateTutorial");
  EXPECT_EQ(log.Count("DRAFT.InitiateTutorial: no tutorial"), 1u);
}

TEST_F(DebugScenesTest, SendRequestAsksTheServiceAndLogsTheReply) {
  struct Case {
    bool serverUp;
    const char* reply;
    const char* logged;
  };
  // With the server up, result 1 and data "pong" are logged after the status. With it down there
  // is no reply to read, so the line ends in 0 and an empty text.
  const Case cases[] = {
      {true, R"({"result":1,"data":"pong"})", "OK, 1, pong"},
      {false, "", "NoConnection, 0, "},
  };
  for (const Case& c : cases) {
    LoopbackServer server;
    std::string body;
    // The handler keeps the request body before it answers, so once the reply is in the log the
    // body can be compared.
    server.server.Post("/valdra/test.php", [&](const httplib::Request& req, httplib::Response& res) {
      body = req.body;
      res.set_content(c.reply, "application/json");
    });
    server.Start();
    // The server runs in both cases; the second one points the client at a refusing address
    // instead, so the handler is not reached and body stays empty.
    G::O->HTTPClient->host = c.serverUp ? server.Url("/valdra/") : RefusedUrl("/valdra/");
    // Without this, lines from the previous case would remain in the log that the wait below
    // searches.
    log.Clear();
    Tap(std::string(kDraft) + "SendRequest");
    // The reply comes in after the tap's frame, so the engine is ticked until the expected line
    // appears, and the test stops if it does not.
    ASSERT_TRUE(TickUntil(e, [&] { return log.Contains(c.logged); })) << c.logged;
    EXPECT_EQ(body, c.serverUp ? "test_string=valdra" : "") << c.logged;
  }
}

}  // namespace
