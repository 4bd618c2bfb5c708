#pragma once
// The game-over window under "Windows", opened by the router on the survivor's death and by the
// HUD's game-over button. Each opening draws how long the survivor has lived since the game's
// first start (weeks, days, hours, minutes in two-digit pictures, by the wall clock); its two
// buttons restart keeping the equipment or plainly, and 0.5 s of game time after the first
// choice the window hides and raises GameOverEvent with it. Further taps before it has closed
// are refused.
#include <cstdint>
#include <string>

#include "foundation/base/MegaBehavior.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "ui/windows/SceneWindow.hpp"

class GameOverWndController : public MegaBehavior {
 public:
  // A survival span split into whole units. A unit is counted only when strictly more than one
  // unit's worth of seconds remains, so exactly a week is 7 days and exactly a minute 0 minutes;
  // a negative span (the clock set before the start) is all zeros.
  struct SurvivalTime {
    std::int64_t weeks = 0, days = 0, hours = 0, minutes = 0;
    static SurvivalTime Of(std::int64_t seconds);
  };

  bool isActive = true;  // false from a choice until the window has closed
  SceneWindow::TextTable LoacalizationStrings{{"GameoverTitle", "memento_mori"}, {"SaveAmmoText", "save_ammo"},
                                              {"RestartText", "no_save_ammo"},   {"WeeksText", "weeks"},
                                              {"DaysText", "days"},               {"HoursText", "hours"},
                                              {"MinutesText", "minutes"}};

  // Draws the time since "game_start_time" into the digit images "<Unit>1" and "<Unit>2".
  void SetTimer();
  void Translate();
  // "Button1": restart keeping the equipment.
  void SaveAmmoButton();
  // "Button2": plain restart.
  void RestartButton();
  // Shows the child "OfferBlock" when state is true, hides it otherwise; a window without that child
  // logs and changes nothing.
  void SetSpec(bool state);

  // A unit's value in at least two digits ("07", "100").
  static std::string TwoDigits(std::int64_t value);

 protected:
  void OnEnable() override;

 private:
  void Choose(const char* button, GameOverEvent::Status status);
  static engine::Routine Exit(engine::Handle<GameOverWndController> self, GameOverEvent::Status status);
  SceneWindow look_;
};
