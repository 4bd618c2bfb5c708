// The router on the survivor's news: the death opens the game-over window, a level gained the
// level-up window, nothing else opens a window here; a scene without that window opens nothing
// and says so.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "tests/support/ui/RouterWorld.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LevelUpWindowController.hpp"

namespace {

using ui_test::RouterWorld;

// Only the status is filled in. The tests check the windows straight after this call without
// running a frame, so they rely on the router reacting within Invoke.
void Hear(HeroEvent::Status status) {
  auto ev = std::make_shared<HeroEvent>();
  ev->status = status;
  G::O->EventsServer->Invoke(ev);
}

TEST(HeroEventRouter, TheDeathOpensTheGameOverWindowALevelTheLevelUpWindowAndNothingElseDoes) {
  // Capturing starts before the world is built, so the level check at the end covers the boot
  // messages too.
  engine::LogCapture log;
  RouterWorld r;
  r.Boot();
  engine::GameObject* gameOver = r.Window("GameOverWindow");
  r.w.world.engine.CreateObject("BackgroundImage", gameOver);
  // The two loops make the eight digit pictures, Weeks1 to Minutes2, that the survival time is
  // drawn with.
  for (const char* unit : {"Weeks", "Days", "Hours", "Minutes"})
    for (const char* n : {"1", "2"})
      r.w.world.engine.CreateObject(std::string(unit) + n, gameOver)->AddComponent<engine::Image>();
  for (const char* label : {"GameoverTitle", "SaveAmmoText", "RestartText", "WeeksText", "DaysText", "HoursText",
                            "MinutesText"})
    r.w.world.engine.CreateObject(label, gameOver)->AddComponent<engine::TextMesh>();
  gameOver->AddComponent<GameOverWndController>();
  r.w.world.engine.CreateObject("OfferBlock", gameOver);
  r.router->gameoverWindow = gameOver;
  engine::GameObject* levelUp = r.Window("LevelUpWindow");
  for (const char* label : {"AttackButtonText", "SpeedButtonText", "HealthButtonText", "AccuracyButtonText",
                            "LevelupTitle", "OkButtonText"})
    r.w.world.engine.CreateObject(label, levelUp)->AddComponent<engine::TextMesh>();
  r.w.world.engine.CreateObject("BackgroundImage", levelUp);
  levelUp->AddComponent<LevelUpWindowController>();
  r.router->levelUpWindow = levelUp;
  using S = HeroEvent::Status;
  // The cast 42 stands for a status the router has no case for, which must be ignored like the
  // others. Both windows are checked after each status, so a failure names the one that opened
  // something.
  for (S status : {S::Ready, S::Killer, S::GetMoney, S::GetItem, S::GetGold, S::GetWood,
                   S::RestoreBuilding, S::RaidEnded, static_cast<S>(42)}) {
    Hear(status);
    EXPECT_FALSE(gameOver->activeSelf()) << static_cast<int>(status);
    EXPECT_FALSE(levelUp->activeSelf()) << static_cast<int>(status);
  }
  // With nothing open yet, this is the baseline that gives the later true its meaning.
  EXPECT_FALSE(r.router->CheckOpened());
  Hear(S::GetLevel);
  EXPECT_TRUE(levelUp->activeSelf());
  // The level-up window is hidden by hand, without its OK button and exit delay, so the last
  // CheckOpened can be true only through the game-over window.
  levelUp->SetActive(false);
  Hear(S::Died);
  EXPECT_TRUE(gameOver->activeSelf());
  EXPECT_TRUE(r.router->CheckOpened());  // harm pauses while it is open
  // Opening both windows must log nothing above or below Info, so a complaint about a part of
  // these hand-built windows would fail here.
  for (const auto& e : log.entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.text;
}

TEST(HeroEventRouter, WithoutTheWindowTheDeathOpensNothing) {
  engine::LogCapture log;
  RouterWorld r;
  r.Boot();
  // The router's gameoverWindow was not assigned in this test, unlike the one above.
  Hear(HeroEvent::Status::Died);
  EXPECT_FALSE(r.router->CheckOpened());
  int warnings = 0;
  // Each comparison adds 0 or 1, so this counts the warnings from boot onwards; exactly one is
  // expected, and a repeated warning fails as much as a silent refusal.
  for (const auto& e : log.entries()) warnings += e.level == engine::LogLevel::Warning;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
