// The router's game-over, research, bridge repair and base warning windows, its press sound and
// the order of its subscriptions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Log.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EventHosts.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/SubscriptionOrder.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/RestoreBridge.hpp"

namespace {

using ui_test::RouterWorld;

// Adds each comparison as 0 or 1, which gives the number of warnings since the capture began or
// was last cleared.
int Warnings(const engine::LogCapture& log) {
  int n = 0;
  for (const auto& e : log.entries()) n += e.level == engine::LogLevel::Warning;
  return n;
}

// The capture is declared before the world, so it also records what booting the router logs; a
// test that expects no warnings covers that too.
class RouterWindowsTest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  RouterWorld r;
  engine::GameObject* offer = nullptr;  // the game-over window's offer block

  void SetUp() override { r.Boot(); }
  // Gives the window its offer block and its controller before the router gets to know it. `offer`
  // stays null until a test calls this.
  engine::GameObject* GameOverWindow() {
    engine::GameObject* w = r.Window("gameoverWindow");
    offer = r.w.world.engine.CreateObject("OfferBlock", w);
    w->AddComponent<GameOverWndController>();
    r.router->gameoverWindow = w;
    return w;
  }
  // Raises the event on the bus, the way the router hears of it in play. It is static so that
  // lambdas without captures, stored as plain function pointers in a table below, can call it.
  static void Status(const std::string& type) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    G::O->EventsServer->Invoke(ev);
  }
  // Leaves the bridge and its components unset, so it suits only the cases in which the window
  // cannot open.
  static std::shared_ptr<BridgeEvent> Bridge(BridgeEvent::Status status) {
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = status;
    G::O->EventsServer->Invoke(ev);
    return ev;
  }
};

// The offer block shows only while the gold balance is above 5, whatever it showed before.
TEST_F(RouterWindowsTest, GameOverShowsTheOfferBlockAboveFiveGold) {
  engine::GameObject* window = GameOverWindow();
  struct Case {
    double gold;
    bool shown;
  };
  // The limit is strict and fractions count: exactly 5 keeps the block hidden, 5.5 shows it.
  for (const Case& c : std::vector<Case>{{0, false}, {3, false}, {5, false}, {5.5, true}, {6, true}, {1e9, true}}) {
    // Set to the opposite of the expected state, so a show operation that left the block alone
    // would fail in every case.
    offer->SetActive(!c.shown);
    window->SetActive(false);
    r.w.Progress().SetVariable("gold_rubles", c.gold);
    r.router->showGameOverWindow();
    EXPECT_TRUE(window->activeSelf()) << c.gold;
    EXPECT_EQ(offer->activeSelf(), c.shown) << c.gold;
  }
  EXPECT_EQ(Warnings(log), 0);
}

// Takes the whole path from the hero's event on the bus to the window, where the test before calls
// the show operation directly.
TEST_F(RouterWindowsTest, TheDeathOpensTheGameOverWindowWithItsOffer) {
  engine::GameObject* window = GameOverWindow();
  r.w.Progress().SetVariable("gold_rubles", 6);
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::Died;
  G::O->EventsServer->Invoke(ev);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_TRUE(offer->activeSelf());
}

// Only the two refused raid gates open the base warning, each saying which it was for.
TEST_F(RouterWindowsTest, RefusedRaidGatesOpenTheBaseWarning) {
  engine::GameObject* window = r.Window("LeaveBaseWarningWindow");
  auto* warning = window->AddComponent<LeavingBase>();
  r.router->LeaveBaseWarningWindow = window;
  struct Case {
    const char* type;
    bool opens;
    bool food;
  };
  // The type is compared exactly: other letter case or a trailing space opens nothing, and neither
  // do an unrelated status or an empty one.
  for (const Case& c : std::vector<Case>{{"notEnoughFoodForRaid", true, true},
                                         {"notEnoughEnergyForRaid", true, false},
                                         {"notenoughfoodforraid", false, false},
                                         {"notEnoughFoodForRaid ", false, false},
                                         {"playerOnRaid", false, false},
                                         {"", false, false}}) {
    window->SetActive(false);
    // Starts with the wrong value, so a warning that opened without setting the flag would be
    // noticed.
    warning->isFoodWindow = !c.food;
    Status(c.type);
    EXPECT_EQ(window->activeSelf(), c.opens) << '"' << c.type << '"';
    // When nothing opens, the flag keeps the wrong value set above, so it is checked only for the
    // two gates.
    if (c.opens) {
      EXPECT_EQ(warning->isFoodWindow, c.food) << c.type;
    }
  }
  EXPECT_EQ(Warnings(log), 0);
}

// Every bridge event reaches the repair window; only a bridge asking to be repaired opens it.
TEST_F(RouterWindowsTest, EveryBridgeEventReachesTheRepairWindow) {
  engine::GameObject* window = r.Window("BridgeRestoreWindow");
  auto* restore = window->AddComponent<RestoreBridge>();
  r.router->BridgeRestoreWindow = window;
  engine::GameObject* bridge = r.w.world.engine.CreateObject("Bridge");
  struct Case {
    BridgeEvent::Status status;
    bool opens;
  };
  using S = BridgeEvent::Status;
  // The status that opens the window comes last, so the passes before it find bridgeObject still
  // empty.
  for (const Case& c : std::vector<Case>{{S::BridgeCompleted, false}, {S::Fail, false}, {S::IWantABridge, true}}) {
    window->SetActive(false);
    // Built here and not with Bridge(), because an opening window needs the bridge object and its
    // list of components.
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = c.status;
    ev->bridge = bridge;
    ev->bridgeComponents = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
    for (int id : {76, 77}) ev->bridgeComponents->push_back(std::make_shared<BridgeComponents>(BridgeComponents{id, 1, 0}));
    G::O->EventsServer->Invoke(ev);
    // Compares the pointers, so the window must hold this very event and not a copy of it.
    EXPECT_EQ(restore->evData, ev) << static_cast<int>(c.status);
    EXPECT_EQ(window->activeSelf(), c.opens) << static_cast<int>(c.status);
    // The bridge is handed over only when the window opens, although the event itself arrives for
    // every status.
    EXPECT_EQ(restore->bridgeObject.Get(), c.opens ? bridge : nullptr) << static_cast<int>(c.status);
  }
}

// A window that is unset, or lacks the controller its show operation hands data to, is logged
// once and nothing opens (the router's other windows stay as they were).
TEST_F(RouterWindowsTest, AnUnsetWindowOrOneWithoutItsControllerOpensNothing) {
  // `field` is the router's slot for the window, `set` tells whether a window without a controller
  // is put there, and `show` triggers the opening.
  struct Case {
    const char* name;
    engine::Handle<engine::GameObject> WindowProcessor::*field;
    bool set;
    void (*show)(WindowProcessor&);
  };
  // The written-out pointer type turns each lambda into a plain function pointer, which works only
  // while it captures nothing.
  void (*gameOver)(WindowProcessor&) = [](WindowProcessor& p) { p.showGameOverWindow(); };
  void (*research)(WindowProcessor&) = [](WindowProcessor& p) { p.showResearchWindow(); };
  void (*bridge)(WindowProcessor&) = [](WindowProcessor&) { Bridge(BridgeEvent::Status::IWantABridge); };
  void (*hungry)(WindowProcessor&) = [](WindowProcessor&) { Status("notEnoughFoodForRaid"); };
  void (*tired)(WindowProcessor&) = [](WindowProcessor&) { Status("notEnoughEnergyForRaid"); };
  // Research has no "bare" case because its window needs no controller: a plain one opens. The two
  // raid gates share a slot, so one is tried with it unset and the other with it bare.
  const std::vector<Case> cases{
      {"game over unset", &WindowProcessor::gameoverWindow, false, gameOver},
      {"game over bare", &WindowProcessor::gameoverWindow, true, gameOver},
      {"research unset", &WindowProcessor::researchWindow, false, research},
      {"bridge unset", &WindowProcessor::BridgeRestoreWindow, false, bridge},
      {"bridge bare", &WindowProcessor::BridgeRestoreWindow, true, bridge},
      {"warning unset", &WindowProcessor::LeaveBaseWarningWindow, false, hungry},
      {"warning bare", &WindowProcessor::LeaveBaseWarningWindow, true, tired},
  };
  for (const Case& c : cases) {
    engine::GameObject* bare = c.set ? r.Window(c.name) : nullptr;
    r.router->*c.field = bare;
    // Cleared after the window is made, so the single warning counted below comes from the show
    // operation alone.
    log.Clear();
    c.show(*r.router);
    EXPECT_EQ(Warnings(log), 1) << c.name;
    if (bare) {
      EXPECT_FALSE(bare->activeSelf()) << c.name;
    }
    EXPECT_FALSE(r.router->CheckOpened()) << c.name;
    // Emptied again so that a bare window does not stay behind in the slot for the cases that
    // follow.
    r.router->*c.field = nullptr;
  }
}

TEST_F(RouterWindowsTest, ResearchOpensItsWindowOnly) {
  engine::GameObject* research = r.Window("ResearchWindow");
  r.router->researchWindow = research;
  // The window carries no controller at all and still opens, since this operation has no data to
  // hand over.
  r.router->showResearchWindow();
  EXPECT_TRUE(research->activeSelf());
  EXPECT_FALSE(r.router->CheckOpened());  // the research window does not pause harm
}

TEST_F(RouterWindowsTest, ButtonClickSoundPlaysThePressOnce) {
  // The record of played sounds is shared by the whole process, so sounds from earlier tests have
  // to go first.
  engine::PlayedSounds::Get().Clear();
  engine::GameObject* globals = r.w.world.globals;
  auto* audio = globals->AddComponent<SimpleAudioManager>();
  audio->clipLinks["button-press"] = engine::AudioClip::Make("button-press", 0.1f);
  audio->audioSource = globals->AddComponent<engine::AudioSource>();
  // The router reaches the audio manager through G::O, so it must be set before the click, with
  // its clip and source already in place.
  G::O->SimpleAudioManager = audio;
  r.router->ButtonClickSound();
  std::vector<std::string> played;
  for (const auto& p : engine::PlayedSounds::Get().entries()) played.push_back(p.clip);
  // Comparing the whole list proves both the clip and the count: a second press sound would make
  // it longer.
  EXPECT_EQ(played, std::vector<std::string>{"button-press"});
}

// The router asks the bus for each event's host as it subscribes: a bus that gains the hosts one
// by one records, in the missing host each start names, the order of the six subscriptions.
class OpenRouter : public WindowProcessor {
 public:
  using WindowProcessor::Start;
};

// Built on a bare engine instead of RouterWorld, because the router must not have subscribed
// before the check begins. The engine is never ticked, so Start runs only when the test calls it.
TEST(RouterSubscriptions, SixInTheirOrder) {
  engine::Engine e;
  engine::GameObject* global = e.CreateObject("Global");
  // The bus starts without any of the six hosts; they are added from the list below.
  global->AddComponent<Global>()->EventsServer = game_test::AddEventBus<>(*global);
  engine::GameObject* busObject = &G::O->EventsServer->gameObject();
  auto* router = e.CreateObject("Windows")->AddComponent<OpenRouter>();
  // The order of this list is the expectation itself. Each entry pairs the event's name with the
  // step that gives the bus its host, so a subscription added or moved in Start has to be added or
  // moved here as well.
  const std::vector<game_test::BusHost> hosts{
      {"SearchCorpseEvent", [](engine::GameObject& b) { b.AddComponent<SearchCorpseEventHost>()->invoker = "e"; }},
      {"ZoneEvent", [](engine::GameObject& b) { b.AddComponent<ZoneEventHost>()->invoker = "e"; }},
      {"HeroEvent", [](engine::GameObject& b) { b.AddComponent<HeroEventHost>()->invoker = "e"; }},
      {"GameOverEvent", [](engine::GameObject& b) { b.AddComponent<GameOverEventHost>()->invoker = "e"; }},
      {"BridgeEvent", [](engine::GameObject& b) { b.AddComponent<BridgeEventHost>()->invoker = "e"; }},
      {"UpdateStatusEvent", [](engine::GameObject& b) { b.AddComponent<UpdateStatusEventHost>()->invoker = "e"; }},
  };
  // Start is passed as an action, not called once, since the check needs a new start for each host
  // the bus gains.
  game_test::ExpectSubscriptionOrder(*busObject, hosts, [&] { router->Start(); });
}

}  // namespace
