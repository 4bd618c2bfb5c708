// Scene exits: the player stepping into an exit's trigger remembers the scene left and asks the
// chapter screen for the switch, once per visit; doors sound for the player and friends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/global/Variables.hpp"
#include "level/world/DoorHandler.hpp"
#include "level/world/ExitZone.hpp"
#include "tests/support/level/LevelWorld.hpp"

namespace {

const glm::vec3 kAway{0.0f, 1.0f, 20.0f};
const glm::vec3 kInExit{0.0f, 1.0f, 0.0f};

// MoveTo carries a body into the trigger, the exit reacts, and the fake screen notes the requested
// scene in "asked" without switching. The player therefore stays in the scene and can step out and
// in again.
class ExitZoneTest : public ::testing::Test {
 protected:
  level_test::LevelWorld w;
  level_test::FakeChapterScreen* screen = nullptr;
  ExitZone* exit = nullptr;
  engine::GameObject* player = nullptr;

  void SetUp() override {
    w.Boot("Base");
    screen = w.AddWindows();
    engine::GameObject* zone = w.AddTrigger("ExitToForest", kInExit);
    zone->SetTag("ExitZone");
    exit = zone->AddComponent<ExitZone>();
    exit->nextScene = "Location1";
    player = w.AddBody("PlayerMain", "Player", kAway);
    // These steps run with the player still away, so the first StepIn of a test is a real crossing
    // from outside to inside.
    w.Step(2);
  }
  Variables& Run() { return *G::O->Variables; }
  void StepIn() { w.MoveTo(player, kInExit); }
  void StepOut() { w.MoveTo(player, kAway); }
};

TEST_F(ExitZoneTest, ThePlayerSteppingInStoresTheSceneLeftAndAsksTheScreenOnce) {
  StepIn();
  EXPECT_EQ(Run().previousScene, "Base");
  EXPECT_TRUE(exit->leavingScene);
  EXPECT_EQ(screen->asked, std::vector<std::string>{"Location1"});
  w.Step(10);  // standing in it asks nothing more
  EXPECT_EQ(screen->asked.size(), 1u);
  StepOut();
  // Stepping out clears leavingScene, and that is what lets the next entry ask again.
  EXPECT_FALSE(exit->leavingScene);
  StepIn();  // a refused switch is asked again only after stepping out and in
  EXPECT_EQ(screen->asked, (std::vector<std::string>{"Location1", "Location1"}));
}

// Who or what enters, and in which state the exit is: whether the switch is asked for.
TEST_F(ExitZoneTest, WhoEntersAndTheExitsStateTable) {
  struct Case {
    const char* name;
    const char* tag;
    std::string nextScene;
    bool entered;
    bool asks;
  };
  // The last two rows use the right visitor but an exit that must not act: one has no target, the
  // other still carries the arrival mark.
  const std::vector<Case> cases{
      {"the player", "Player", "Location1", false, true},
      {"a friendly character", "Character", "Location1", false, false},
      {"a hostile", "Enemy", "Location1", false, false},
      {"the player, exit without a target", "Player", "", false, false},
      {"the player, arrived through this exit", "Player", "Location1", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exit->nextScene = c.nextScene;
    exit->enteredScene = c.entered;
    // All rows share one exit and one screen, so flags and records are reset by hand. With
    // previousScene emptied, "Base" can only come from this row's entry.
    exit->leavingScene = false;
    screen->asked.clear();
    Run().previousScene = "";
    engine::GameObject* body = w.AddBody("Visitor", c.tag, kAway);
    w.Step(2);
    w.MoveTo(body, kInExit);
    EXPECT_EQ(screen->asked.size(), c.asks ? 1u : 0u);
    EXPECT_EQ(Run().previousScene, c.asks ? "Base" : "");
    EXPECT_EQ(exit->leavingScene, c.asks);
    // The visitor is removed before the next row, otherwise it would still be standing in the exit
    // when the next one enters.
    w.engine.Destroy(body);
    w.Step(2);
  }
}

TEST_F(ExitZoneTest, AnArrivalStandingInTheExitLeavesOnlyAfterSteppingOutAndIn) {
  // The mark is set by hand here; MarkArrival sets it in the last exit test. It blocks the first
  // entry and is cleared by stepping out.
  exit->enteredScene = true;
  StepIn();
  EXPECT_TRUE(screen->asked.empty());
  StepOut();
  EXPECT_FALSE(exit->enteredScene);
  StepIn();
  EXPECT_EQ(screen->asked, std::vector<std::string>{"Location1"});
}

// Without the chapter screen's way the exit only logs; the scene left is still stored.
TEST_F(ExitZoneTest, MissingWindowsRouterOrChapterWindowOnlyLogs) {
  struct Case {
    const char* name;
    bool windows, router, chapter;
    const char* says;
  };
  // Each row takes away one more link than the row below it, so each message is tied to the first
  // link found missing.
  const std::vector<Case> cases{
      {"no Windows", false, false, false, "No \"Windows\" in scene Base"},
      {"no router", true, false, true, "No window router on \"Windows\""},
      {"no chapter window", true, true, false, "No chapter window under \"Windows\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Windows left from SetUp or the row before must be gone before new ones are added, and the
    // Step lets the removal finish first.
    w.engine.Destroy(w.engine.Find("Windows"));
    w.Step();
    if (c.windows) w.AddWindows(c.router, c.chapter);
    Run().previousScene = "";
    engine::LogCapture log;
    StepIn();
    EXPECT_TRUE(log.Contains(c.says));
    EXPECT_EQ(Run().previousScene, "Base");
    EXPECT_TRUE(exit->leavingScene);
    // Leaving resets the exit, so the next row's StepIn is handled as a new visit.
    StepOut();
  }
}

TEST_F(ExitZoneTest, AnArrivalMarksEveryExitLeadingBackAndThePlayerGoesToTheLast) {
  auto add = [&](const char* name, const char* next, glm::vec3 at) {
    engine::GameObject* go = w.AddTrigger(name, at);
    go->SetTag("ExitZone");
    go->AddComponent<ExitZone>()->nextScene = next;
    return go;
  };
  engine::GameObject* second = add("SecondExitToForest", "Location1", {10, 1, 0});
  engine::GameObject* other = add("ExitToCity", "City", {-10, 1, 0});
  // The fixture's own exit also leads to Location1, so two exits are marked and the one added last
  // is returned. Marking both matters because an unmarked exit would act on an arriving player at
  // once.
  EXPECT_EQ(ExitZone::MarkArrival(w.engine, "Location1"), second);
  EXPECT_TRUE(exit->enteredScene);
  EXPECT_TRUE(second->GetComponent<ExitZone>()->enteredScene);
  EXPECT_FALSE(other->GetComponent<ExitZone>()->enteredScene);
  // With no exit leading to the scene there is no place to put the player, and the result is null.
  EXPECT_EQ(ExitZone::MarkArrival(w.engine, "Nowhere"), nullptr);
}

// Doors sound for the player and friendly characters only.
TEST(DoorHandlerTest, WhoWalkingThroughPlaysTheDoorSound) {
  level_test::LevelWorld w;
  w.Boot("Base");
  w.AddTrigger("Door", kInExit)->AddComponent<DoorHandler>();
  struct Case {
    const char* tag;
    bool sounds;
  };
  for (const Case& c : {Case{"Player", true}, Case{"Character", true}, Case{"Enemy", false}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.tag);
    // The list of played sounds is shared by the whole process, so sounds from an earlier row or
    // test would otherwise be counted here.
    engine::PlayedSounds::Get().Clear();
    engine::GameObject* body = w.AddBody("Walker", c.tag, kAway);
    w.Step(2);
    w.MoveTo(body, kInExit);
    EXPECT_EQ(w.Played(), c.sounds ? std::vector<std::string>{"door"} : std::vector<std::string>{});
    w.MoveTo(body, kAway);  // leaving plays nothing
    // The count is taken over the whole visit: one sound from entering and still one after
    // leaving.
    EXPECT_EQ(w.Played().size(), c.sounds ? 1u : 0u);
    w.engine.Destroy(body);
    w.Step();
  }
}

}  // namespace
