#pragma once
// The level-up window under "Windows", opened by the router when the survivor gains a level:
// four stats to improve (attack, speed, health, accuracy), each shown with its value and the
// selected one with the level's bonus added; OK stores that bonus in its "*_up" variable, and
// 2 s of game time later the window hides and raises LevelUpEvent. Exactly one stat is
// selected; the choice survives closing. Taps are refused from OK until the window has closed.
// A level gained while the window is open or closing is kept: the window opens again right
// after its exit, once per level, so no level's bonus is lost.
#include <array>
#include <string>

#include "engine/anim/Animator.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "ui/windows/SceneWindow.hpp"

class LevelUpWindowController : public MegaBehavior {
 public:
  using Selection = std::array<bool, 4>;  // attack, speed, health, accuracy

  bool isActive = true;  // false from OK until the window has closed
  engine::Handle<engine::Animator> powerAnimator, speedAnimator, healthAnimator, accuracyAnimator;  // the glows
  engine::Handle<engine::Animator> buttonAnimator;  // of "OkButton"
  Selection buttonState{true, false, false, false};
  SceneWindow::TextTable LoacalizationStrings{{"LevelupTitle", "levelupwindow_title"},
                                              {"OkButtonText", "levelupwindow_confirm"}};

  // The router's way in: opens the window, or, while it is open or closing, counts one more
  // opening for after its exit.
  void Open();
  int pendingOpenings() const { return pending_; }

  // Writes each stat's value, from the stats with one level's bonus where `selection` has
  // that stat, else from the current stats.
  void InitStats(const Selection& selection);
  void Translate();
  void PowerButtonHandler() { AnimateButtons({true, false, false, false}); }
  void SpeedButtonHandler() { AnimateButtons({false, true, false, false}); }
  void HealthButtonHandler() { AnimateButtons({false, false, true, false}); }
  void AccuracyButtonHandler() { AnimateButtons({false, false, false, true}); }
  // Arrows to the new selection, a glow fade for each stat whose selection changes, values
  // redrawn. Refused while closing.
  void AnimateButtons(const Selection& newButtonState);
  // Stores the selected stat's bonus and starts the 2 s exit. Refused while closing.
  void OkButtonHandler();

  // A stat's value as the window writes it: rounded to one decimal in double precision, halves
  // to even, whole values without decimals ("12", "12.2", "-0.6").
  static std::string ValueText(float value);

 protected:
  void OnEnable() override;
  void Start() override;

 private:
  static engine::Routine Exit(engine::Handle<LevelUpWindowController> self);
  SceneWindow look_;
  int pending_ = 0;
};
