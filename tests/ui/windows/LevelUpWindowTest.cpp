// The level-up window: values with the selected stat's bonus, rounded to one decimal halves to
// even; the selection's arrows and glows; OK storing one bonus and closing 2 s later with
// LevelUpEvent; a level gained while the window is open or closing opening it again after.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/ui/SceneWindowWorld.hpp"
#include "ui/windows/LevelUpWindowController.hpp"

namespace {

using ui_test::SceneWindowWorld;
const char* kArrows[] = {"AttackArrow", "SpeedArrow", "HealthArrow", "AccuracyArrow"};
const char* kGlows[] = {"AttackGlow", "SpeedGlow", "HealthGlow", "AccuracyGlow"};
const char* kLabels[] = {"AttackButtonText", "SpeedButtonText", "HealthButtonText", "AccuracyButtonText"};

TEST(LevelUpValueText, OneDecimalHalvesToEvenInDoublePrecision) {
  struct Case {
    float value;
    const char* text;
  };
  const std::vector<Case> cases{
      {12.25f, "12.2"},  // exactly half: to even
      {12.45f, "12.4"},  // held slightly below 12.45
      {12.35f, "12.4"},  // held slightly above 12.35
      {12.75f, "12.8"},  {12.0f, "12"},  {0.6f, "0.6"},   {0.04f, "0"}, {0.0f, "0"},
      {-0.6f, "-0.6"},   {-12.25f, "-12.2"}, {std::numeric_limits<float>::quiet_NaN(), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(LevelUpWindowController::ValueText(c.value), c.text) << c.value;
}

class LevelUpWindowTest : public ::testing::Test, public SceneWindowWorld {
 protected:
  engine::GameObject* window = nullptr;
  LevelUpWindowController* controller = nullptr;

  void SetUp() override {
    Boot();
    window = Window("LevelUpWindow");
    engine::GameObject* popup = window->Find("Popup");
    for (int i = 0; i < 4; ++i) {
      Child(kArrows[i], popup);
      Animated(kGlows[i], popup, {"FadeIn", "FadeOut"});
      Label(kLabels[i], popup);
    }
    Animated("OkButton", popup, {"ButtonTap"});
    Label("LevelupTitle", popup);
    Label("OkButtonText", popup);
    controller = window->AddComponent<LevelUpWindowController>();
    r.router->levelUpWindow = window;
    // Level 1: attack 10, speed 5, health 100, shoot 10.
    for (const auto& [name, value] : {std::pair{"attack_delta", 1.0}, {"speed_delta", 0.5}, {"health_delta", 10.0},
                                      {"shoot_delta", 1.0}})
      r.w.Progress().SetVariable(name, value);
  }
  void GainLevel() {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::GetLevel;
    G::O->EventsServer->Invoke(ev);
    Tick(0.0f);
  }
  std::string Value(int stat) { return window->Find("Popup/" + std::string(kLabels[stat]))->GetComponent<engine::TextMesh>()->text; }
  std::vector<std::string> Values() { return {Value(0), Value(1), Value(2), Value(3)}; }
  int ArrowShown() {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
      if (window->Find("Popup/" + std::string(kArrows[i]))->activeSelf()) shown = shown == -1 ? i : 9;
    return shown;
  }
  engine::Animator* Glow(int stat) {
    return window->Find("Popup/" + std::string(kGlows[stat]))->GetComponent<engine::Animator>();
  }
  double Var(const char* name) { return r.w.Variable(name); }
};

TEST_F(LevelUpWindowTest, OpensWithTheTextsAndTheSelectedStatWithItsBonus) {
  GainLevel();
  ASSERT_TRUE(window->activeSelf());
  EXPECT_TRUE(r.router->CheckOpened());
  EXPECT_EQ(Values(), (std::vector<std::string>{"11", "5", "100", "10"}));
  EXPECT_EQ(ArrowShown(), 0);
  EXPECT_EQ(window->Find("Popup/LevelupTitle")->GetComponent<engine::TextMesh>()->text, "New level!");
  EXPECT_EQ(window->Find("Popup/OkButtonText")->GetComponent<engine::TextMesh>()->text, "Confirm");
  controller->SpeedButtonHandler();
  EXPECT_EQ(Values(), (std::vector<std::string>{"10", "5.5", "100", "10"}));
  controller->AccuracyButtonHandler();
  EXPECT_EQ(Values(), (std::vector<std::string>{"10", "5", "100", "11"}));
}

TEST_F(LevelUpWindowTest, ValuesRoundedAsThePlayerSeesThem) {
  struct Case {
    double attackUp;
    const char* shown;
  };
  r.w.Progress().SetVariable("attack_delta", 0.0);
  for (const Case& c : {Case{2.25, "12.2"}, Case{2.45, "12.4"}, Case{2.35, "12.4"}}) {
    r.w.Progress().SetVariable("attack_up", c.attackUp);
    controller->InitStats(controller->buttonState);
    EXPECT_EQ(Value(0), c.shown) << c.attackUp;
  }
}

TEST_F(LevelUpWindowTest, TheChoiceSurvivesClosingAndOnlyAChangePlaysAGlow) {
  GainLevel();
  controller->OkButtonHandler();  // attack, twice without a choice
  Tick(2.05f);
  EXPECT_EQ(Var("attack_up"), 1);
  GainLevel();
  EXPECT_EQ(ArrowShown(), 0);
  controller->HealthButtonHandler();
  Tick(0.0f);
  EXPECT_EQ(Glow(2)->currentStateName(0), "FadeIn");
  EXPECT_NEAR(Glow(2)->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5, 1e-6);  // 0.5 s into it
  EXPECT_EQ(Glow(0)->currentStateName(0), "FadeOut");
  EXPECT_EQ(Glow(1)->currentStateName(0), "Idle");
  controller->OkButtonHandler();
  Tick(2.05f);
  EXPECT_EQ(Var("health_up"), 10);
  EXPECT_EQ(Var("attack_up"), 1);
  GainLevel();
  EXPECT_EQ(ArrowShown(), 2);
  EXPECT_EQ(Values(), (std::vector<std::string>{"11", "5", "120", "10"}));  // both bonuses kept, health's added

  // Speed twice: the second tap changes nothing, so no glow plays, but the values are redrawn.
  controller->SpeedButtonHandler();
  Tick(1.0f);  // the fades end
  Glow(1)->Play("Idle");
  Tick(0.0f);
  r.w.Progress().SetVariable("speed_up", 1.0);
  controller->SpeedButtonHandler();
  Tick(0.0f);
  EXPECT_EQ(Glow(1)->currentStateName(0), "Idle");
  EXPECT_EQ(Value(1), "6.5");
}

TEST_F(LevelUpWindowTest, OkStoresOneBonusAndClosesTwoSecondsLater) {
  GainLevel();
  controller->OkButtonHandler();
  controller->OkButtonHandler();  // a second tap in quick succession
  Tick(0.0f);
  EXPECT_EQ(window->Find("Popup/OkButton")->GetComponent<engine::Animator>()->currentStateName(0), "ButtonTap");
  EXPECT_EQ(Var("attack_up"), 1);
  controller->HealthButtonHandler();  // refused while closing
  EXPECT_EQ(controller->buttonState, (LevelUpWindowController::Selection{true, false, false, false}));
  Tick(1.95f);
  EXPECT_TRUE(window->activeSelf());
  EXPECT_EQ(levelUps, 0);
  Tick(0.1f);
  // The exit hid its own window and still finished its step.
  EXPECT_FALSE(window->activeSelf());
  EXPECT_EQ(levelUps, 1);
  EXPECT_TRUE(controller->isActive);
  EXPECT_EQ(window->Find("BackgroundImage")->GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 0}));
  EXPECT_EQ(window->Find("Popup")->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
  EXPECT_EQ(Var("attack_up"), 1);
  // The next opening shows the backdrop and the popup again as they were.
  GainLevel();
  EXPECT_EQ(window->Find("BackgroundImage")->GetComponent<engine::Image>()->color, (engine::Color{0, 0, 0, 0.6f}));
  EXPECT_EQ(window->Find("Popup")->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
}

// A level gained while the window is open, or during its exit, would be lost: the window is
// already active, so its bonus would never be offered.
TEST_F(LevelUpWindowTest, ALevelGainedWhileOpenOrClosingOpensTheWindowAgainAfterItsExit) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing" : "open");
    r.w.Progress().SetVariable("attack_up", 0.0);
    levelUps = 0;
    GainLevel();
    if (closing) controller->OkButtonHandler();
    GainLevel();
    if (!closing) controller->OkButtonHandler();
    Tick(2.05f);
    EXPECT_EQ(levelUps, 1);
    ASSERT_TRUE(window->activeSelf());  // opened again for the second level
    EXPECT_TRUE(controller->isActive);
    Tick(0.0f);
    controller->OkButtonHandler();
    Tick(2.05f);
    EXPECT_FALSE(window->activeSelf());
    EXPECT_EQ(levelUps, 2);
    EXPECT_EQ(Var("attack_up"), 2);  // both levels' bonuses
  }
}

}  // namespace
