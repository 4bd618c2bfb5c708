#pragma once
// The raid results window, made by the popup queue under "GUI Layer" from the template
// "RaidWindow/RaidCompletedWnd" at every RaidEnded, on the window base (Window).
//
// Starting step: the content parked, the stars computed (RaidScore), the prize labels set to
// the raid's own figures, then twice the raid's experience and money credited at once, whether
// or not the player ever taps (a template missing a label still credits, then fails with the
// lookup error). Opening (at eventOpen): the sound "slot_machin", count-ups of kills, health
// lost and time over `digitsTimeUpdate` seconds, then the stars one after another (each
// star's "Bounce" animation calls RaidStar::Activate, which reports back), then the prizes
// scale in over 0.3 s and the tap on "PrizesSection" is enabled. That tap acts once: the
// section's ClickHandler goes off, the prizes scale out over 0.2 s, the window closes, and its
// eventClose raises UpdateStatusEvent "RaidEndedClose" (the HUD spends the energy point).
//
// Content contract (names through the name map): "KillsValueDigits", "HPValueDigits",
// "TimeValueDigits" (labels); "Star1".."Star5" (RaidStar, Animator with trigger "Bounce",
// child "GoldStar"); "XPPrize"/"XPPrizeValue", "MoneyPrize"/"MoneyPrizeValue",
// "PremMoneyPrize" (each prize with an Animation); "PremMoneyPrizeDef" and
// "PremMoneyPrizeActive", each with a "MonyePrizeValue" label; "Plus"; "PrizesSection" with a
// disabled ClickHandler bound to OnPrizesClick; plus Window's own.
#include <functional>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "ui/windows/Window.hpp"

class RaidCompletedWnd : public Window {
 public:
  // Where the window is in its one showing.
  enum class Phase { Opening, Counting, Stars, PrizesIn, WaitingForTap, PrizesOut, Closing };

  static constexpr float kDefaultDigitsSeconds = 1.5f;
  static constexpr float kMaxDigitsSeconds = 60.0f;

  // Seconds of the count-up, and the wait before the stars. [Limit: 0 .. 60] A value outside
  // (NaN included) is logged at the starting step and 1.5 is used.
  float digitsTimeUpdate = kDefaultDigitsSeconds;
  int starsNum = 0;
  int kills = 0;
  int hp = 0;       // health lost
  int seconds = 0;  // raid time, never below 0
  int xp = 0;
  int money = 0;

  static constexpr float kPrizesInSeconds = 0.3f;
  static constexpr float kPrizesOutSeconds = 0.2f;

  RaidCompletedWnd();

  // Keeps the raid's figures, then opens (Window::Open). A negative raid time (the wall clock
  // set back during the raid) counts as 0, logged.
  void Open(const HeroEvent& props);
  void Start() override;

  void OnWindowOpen(Window& wnd);
  void OnWindowClose(Window& wnd);
  // Bound to the prizes section's click; acts only while the prizes wait for it, and once.
  void OnPrizesClick();
  // A tween from 0 to `value` over digitsTimeUpdate, each step showing the current value cut
  // to a whole number, as plain digits or as a time (RaidScore::TimeText).
  void UpdateDigitsValue(MegaObject& digits, int value, bool isTime);
  // Bounces star `starID`; when it reports, the next one, and after star `stars` the
  // all-done step. `stars` <= 0 runs the all-done step at once.
  void ActivateStar(int starID, int stars, std::function<void()> OnAllStarsActivated);

  Phase phase() const { return phase_; }
  bool credited() const { return credited_; }

 private:
  void SetPrizeTexts();
  void Credit();
  void ScalePrizesIn();
  // The three prizes to `to` over `time`; `done` answers the premium prize's scale (the first
  // tween completion after it starts).
  void ScalePrizes(float to, float time, void (RaidCompletedWnd::*done)(const std::string&, engine::GameObject*));
  void OnPrizesShown(const std::string& transitionName, engine::GameObject* obj);
  void OnPrizesHidden(const std::string& transitionName, engine::GameObject* obj);
  // A descendant by name; the name map's lookup error when it is missing or gone.
  MegaObject& Named(const std::string& name);
  void SetText(const std::string& name, const std::string& value);

  Phase phase_ = Phase::Opening;
  bool credited_ = false;
};
