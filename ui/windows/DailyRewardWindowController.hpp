#pragma once
// The daily reward window under "Windows", opened by the router (the HUD's daily button, the
// loader's daily check). Each opening asks the game service for its date (GET host +
// "test.php?type=server_time", awaited at most networkDelay seconds of game time), resets the
// calendar when the device clock looks set forward or no date came (content hidden), and
// otherwise draws today's three slots: the current hour band's can be claimed once. A claim
// grants the reward of today's open row of the band at the tap (doubled in the evening after
// morning and day were taken) and stores its status in one transaction; 2 s later the window
// hides and raises DailyRewardEvent. Taps before this opening's drawing do nothing.
//
// Content contract (children by name, n = slot 1-3 or day cell 1-5): "BackgroundImage",
// "Popup" (CanvasGroup) with "DaysHorizontalLayout", "AwardHorizontalLayout", "ButtonTake1"
// (Image, Button, Animator; "ButtonTakeText1", "ButtonTake1x2"), "ButtonTake2" (Image, Button;
// "ButtonTakeText2"), "Info"; per slot "Item{n}", "Rhombus{n}", "Label{n}", "MoneyItem{n}"
// with "MoneyItem{n}Num", "XPItem{n}" with "XPItem{n}Num", "Status{n}", "StatusText{n}",
// "AwardText{n}", "AwardSlot{n}", "AwardArrowRight{n}" (optional), "AwardTimer{n}"; per day
// cell "Text{n}", "Act{n}", "Arrows{n}", "Arrow{n}"; texts "DailyTitle1", "InfoTitle".
// A missing child is logged and its part not drawn.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Routine.hpp"
#include "engine/net/AsyncHttpClient.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "ui/windows/DailyRewardCalendar.hpp"
#include "ui/windows/SceneWindow.hpp"

class DailyRewardWindowController : public MegaBehavior {
 public:
  using RewardBlockStatus = DailyRewardCalendar::RewardBlockStatus;
  using ButtonsStatus = DailyRewardCalendar::ButtonsStatus;

  ButtonsStatus buttonsStatus = ButtonsStatus::Normal;  // the state last set on the take buttons
  engine::Handle<engine::Animator> take1Animator, take2Animator;  // looked up on every opening
  int networkDelay = 15;  // seconds of game time the server's date is awaited [Limit: >= 0]
  SceneWindow::TextTable LoacalizationStrings{
      {"DailyTitle1", "daily_reward_title"},  {"StatusText1", "daily_reward_morning"},
      {"StatusText2", "daily_reward_day"},    {"StatusText3", "daily_reward_evening"},
      {"ButtonTakeText1", "daily_reward_take"}, {"ButtonTakeText2", "daily_reward_take"},
      {"InfoTitle", "daily_reward_info"}};

  static constexpr float kExitSeconds = 2.0f;

  // Starts the opening's server check and drawing (a routine; again on each call).
  void Init();
  // Shows or hides the calendar's parts inside "Popup".
  void SetWindowState(bool state);
  void SetRewardBlocks();
  void SetRewardBlocksStatus();
  void SetRewardBlockStatus(int blockNum, RewardBlockStatus status);
  void SetButtonsStatus(ButtonsStatus status);
  void SetDays();
  // The first take button: claims the current band's slot.
  void ButtonHandler1();
  // The second take button does nothing.
  void ButtonHandler2() {}
  // Hides at once; no event.
  void CloseButtonHandler();

  // True once this opening has drawn its calendar (taps count only then).
  bool drawn() const { return drawn_; }
  // True while the server's date is awaited.
  bool awaitingServer() const { return request_.has_value(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Reply {
    bool done = false;
    std::optional<std::int64_t> serverTime;
  };
  static engine::Routine Opening(engine::Handle<DailyRewardWindowController> self);
  static engine::Routine Exit(engine::Handle<DailyRewardWindowController> self);
  // Sends the GET; the reply (or its failure) lands in `reply`.
  void GetServerDate(const std::shared_ptr<Reply>& reply);
  void CancelRequest();
  // Grant and status in one transaction; false (logged) when nothing was granted.
  bool Claim(int slot);
  template <class T>
  T* Widget(const std::string& name, bool required = true);
  void Show(const std::string& name, bool shown);

  SceneWindow look_;
  bool drawn_ = false;
  std::unique_ptr<engine::AsyncHttpClient> http_;
  std::optional<engine::HttpRequestId> request_;
};
