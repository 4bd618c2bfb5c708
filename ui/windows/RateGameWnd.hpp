#pragma once
// The rating window's controller, beside the `Window` component of the template
// "RateWindow/RateGameWnd" (made under "GUI Layer" for one showing). A five-step slider with a
// digit wheel picks the rating (RateSlider holds the drag rule); 4 or 5 opens the store page
// (Android only) and closes, 1 to 3 turns the window into a list of problems to tick, sent as
// the "feedback" request (FeedbackForm) without waiting for the reply; then it closes.
//
// Content contract (descendants by name): "Title", "Digits" (the wheel, turned about its
// forward axis), "SliderHandle" with a DraggHandler (its drags reach OnSliderHandleDrag, hung on
// by the starting step: content calls carry no pointer data), "Frame" (Animator with the trigger
// "Bounce"), "Slider", "ButtonRate" and "ButtonSend" each with a "ButtonText", "ProblemsList"
// (CanvasGroup) holding "ProblemItem1".."ProblemItem5", each with "ProblemText" and
// "ProblemTick". A missing one is logged once and its part of the look skipped.
//
// Bad content: `defaultRate` outside 1 to 5 is clamped (logged); `handlePoses` or
// `digitsRotation` without entries 1 to 5 leave the slider still (logged once), the buttons
// still work. Once the window closes, its buttons and slider do nothing.
#include <set>
#include <string>
#include <vector>

#include "engine/canvas/PointerEventData.hpp"
#include "foundation/base/MegaObject.hpp"
#include "foundation/ui/DraggHandler.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "ui/windows/RateSlider.hpp"

class RateGameWnd : public MegaObject {
 public:
  int defaultRate = 3;                // the rating shown first [Limit: 1..5, clamped]
  std::vector<float> digitsRotation;  // the wheel's angle per rating, degrees; index 0 unused
  std::vector<float> handlePoses;     // the handle's local x per rating, canvas units; index 0 unused
  int rateValue = 3;                  // the current rating
  Utils::JSONList::Int selectedProblems{Utils::JSONList::Int(std::string_view("[0,0,0,0,0]"))};

  static constexpr int kProblems = 5;
  static constexpr float kListFadeSeconds = 0.35f;
  static constexpr float kDragPauseSeconds = 0.12f;  // the handle ignores drags this long after a switch
  static constexpr const char* kTicked = "#FFAB00";
  static constexpr const char* kUnticked = "#A38D6C";

  void OnSliderHandleDrag(engine::PointerEventData& data, DraggHandler::DragPhase phase);
  // 1 to 3: the problems list; 4, 5: the store page on Android, then the window closes.
  void OnButtonRatePress();
  void ShowProblemsList();
  // itemIndex [Limit: 1..5; another is logged and ignored].
  void SelectProblemItem(int itemIndex);
  // Sends the feedback and closes at once; the reply only reaches the log.
  void OnButtonSendPress();

 protected:
  void Start() override;

 private:
  // The window's buttons may act: not yet closing.
  bool Acting(const char* what);
  void CloseWindow();
  // The handle and the wheel at the rating's position.
  void ShowRate(int rate);
  void SendFeedback();
  // A descendant by name (the first in pre-order) under `under`, or under the window; a
  // missing one is logged once.
  engine::GameObject* Part(const std::string& name, engine::GameObject* under = nullptr);
  engine::GameObject* ItemPart(int item, const std::string& name);
  void SetText(engine::GameObject* label, const std::string& key);

  bool closing_ = false;
  bool sliderUsable_ = false;
  bool textsMissingLogged_ = false;
  std::set<std::string> missingLogged_;
};
