// The game-over window: the survival time in two-digit pictures under a fake wall clock (a unit
// counted only beyond one unit's worth, a negative span all zeros, three-digit weeks cut to
// their first two), its texts by key, and the first choice closing it 0.5 s later with
// GameOverEvent while later taps are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ui/SceneWindowWorld.hpp"
#include "ui/windows/GameOverWndController.hpp"

namespace {

using ui_test::SceneWindowWorld;
const char* kDigits[] = {"Weeks1", "Weeks2", "Days1", "Days2", "Hours1", "Hours2", "Minutes1", "Minutes2"};

class GameOverWindowTest : public ::testing::Test, public SceneWindowWorld {
 protected:
  engine::GameObject* window = nullptr;
  GameOverWndController* controller = nullptr;

  void SetUp() override {
    Boot();
    window = Window("gameoverWindow");
    engine::GameObject* popup = window->Find("Popup");
    for (const char* d : kDigits) Picture(d, popup);
    for (const char* t : {"GameoverTitle", "SaveAmmoText", "RestartText", "WeeksText", "DaysText", "HoursText",
                          "MinutesText"})
      Label(t, popup);
    Animated("Button1", popup, {"ButtonTap"});
    Animated("Button2", popup, {"ButtonTap"});
    Child("OfferBlock", popup)->SetActive(false);
    controller = window->AddComponent<GameOverWndController>();
    r.router->gameoverWindow = window;
  }
  void Died() {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::Died;
    G::O->EventsServer->Invoke(ev);
    Tick(0.0f);
  }
  // The eight digit pictures, weeks to minutes.
  std::string Drawn() {
    std::string out;
    for (const char* d : kDigits) out += window->Find("Popup/" + std::string(d))->GetComponent<engine::Image>()->sprite;
    return out;
  }
  std::string Text(const char* name) { return window->Find("Popup/" + std::string(name))->GetComponent<engine::TextMesh>()->text; }
  void Close() {
    window->SetActive(false);
    Tick(0.0f);
  }
};

TEST_F(GameOverWindowTest, SurvivalTimeTable) {
  constexpr std::int64_t kWeek = 604800, kDay = 86400, kHour = 3600;
  struct Case {
    const char* name;
    std::int64_t lived;
    const char* drawn;  // weeks, days, hours, minutes, two digits each
  };
  const std::vector<Case> cases{
      {"exactly a week: 7 days", kWeek, "00070000"},
      {"a week and 61 s", kWeek + 61, "01000001"},
      {"90 s", 90, "00000001"},
      {"59 s", 59, "00000000"},
      {"exactly a minute: 0 minutes", 60, "00000000"},
      {"61 s", 61, "00000001"},
      {"exactly an hour: 60 minutes", kHour, "00000060"},
      {"exactly a day: 24 hours", kDay, "00002400"},
      {"2 weeks 3 days 4 hours 5 minutes", 2 * kWeek + 3 * kDay + 4 * kHour + 5 * 60 + 30, "02030405"},
      {"the clock set before the start", -3600, "00000000"},
      {"100 weeks: its first two characters", 100 * kWeek + 61, "10000001"},
      {"no time at all", 0, "00000000"},
  };
  for (const Case& c : cases) {
    r.w.Progress().SetVariable("game_start_time", clock->NowUnix() - c.lived);
    Died();
    ASSERT_TRUE(window->activeSelf()) << c.name;
    EXPECT_EQ(Drawn(), c.drawn) << c.name;
    Close();
  }
}

TEST_F(GameOverWindowTest, TheStartIsCutToWholeSecondsAndTheTextsFilledByKey) {
  r.w.Progress().SetVariable("game_start_time", static_cast<double>(clock->NowUnix() - 61) + 0.5);
  Died();
  EXPECT_EQ(Drawn(), "00000001");  // the start cut to its whole second: 61 s lived, not 60.5
  EXPECT_EQ(Text("GameoverTitle"), "You died");
  EXPECT_EQ(Text("SaveAmmoText"), "Keep the ammo");
  EXPECT_EQ(Text("RestartText"), "Start over");
  EXPECT_EQ(Text("WeeksText"), "weeks");
  EXPECT_EQ(Text("MinutesText"), "minutes");
  Close();
  clock->Advance(60);  // computed anew at each opening
  Died();
  EXPECT_EQ(Drawn(), "00000002");
}

TEST_F(GameOverWindowTest, OnlyTheFirstChoiceIsRaisedHalfASecondLater) {
  struct Case {
    bool saveFirst;
    GameOverEvent::Status raised;
    const char* pressed;
  };
  for (const Case& c : {Case{true, GameOverEvent::Status::RestartWithAmmo, "Button1"},
                        Case{false, GameOverEvent::Status::Restart, "Button2"}}) {
    SCOPED_TRACE(c.pressed);
    gameOvers.clear();
    Died();
    if (c.saveFirst) {
      controller->SaveAmmoButton();
      controller->RestartButton();
    } else {
      controller->RestartButton();
      controller->SaveAmmoButton();
    }
    Tick(0.0f);
    EXPECT_EQ(window->Find(std::string("Popup/") + c.pressed)->GetComponent<engine::Animator>()->currentStateName(0),
              "ButtonTap");
    Tick(0.45f);
    EXPECT_TRUE(window->activeSelf());
    EXPECT_TRUE(gameOvers.empty());
    Tick(0.1f);
    // The exit hid its own window and still finished its step.
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(gameOvers, (std::vector<GameOverEvent::Status>{c.raised}));
    EXPECT_TRUE(controller->isActive);
    EXPECT_EQ(window->Find("BackgroundImage")->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 0}));
    EXPECT_EQ(window->Find("Popup")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    Tick(1.0f);
    EXPECT_EQ(gameOvers.size(), 1u);
  }
  // Each opening shows the backdrop and the popup again.
  Died();
  EXPECT_EQ(window->Find("BackgroundImage")->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.6f}));
  EXPECT_EQ(window->Find("Popup")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

}  // namespace
