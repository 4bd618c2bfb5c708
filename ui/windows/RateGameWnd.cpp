/*
 * Turns drags and button presses into a rating and, for a low one, a list of ticked problems.
 * Start checks the slider's content and sets sliderUsable_, which guards later use of RateSlider;
 * rateValue then carries the choice from the drags to the rate button. ShowProblemsList changes
 * the same window over to its second stage, where selectedProblems collects the ticks for
 * SendFeedback. Both stages end in CloseWindow, whose closing_ flag turns away later input.
 * Widgets are looked up at each use through Part, and a null result skips just that widget.
 */
#include "ui/windows/RateGameWnd.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/ui/Transition.hpp"
#include "foundation/utils/ColorHexToRGB.hpp"
#include "ui/windows/FeedbackForm.hpp"
#include "ui/windows/Window.hpp"

namespace {
constexpr const char* kWho = "RateGameWnd: ";
}  // namespace

engine::GameObject* RateGameWnd::Part(const std::string& name, engine::GameObject* under) {
  engine::GameObject* root = under ? under : &gameObject();
  engine::GameObject* found = MegaBehavior::GetChild(name, root);
  const std::string where = root == &gameObject() ? name : root->name() + "/" + name;
  // The set holds the path, not the bare name, so 'ProblemItem1/ProblemTick' and
  // 'ProblemItem2/ProblemTick' are each logged once. insert().second is true only for the first
  // miss, which keeps repeated lookups during a drag from filling the log.
  if (!found && missingLogged_.insert(where).second)
    engine::Log::Warning(std::string(kWho) + "no '" + where + "' in the window; that part is not shown");
  return found;
}

// The rows repeat the same child names, so the row is found first and the search stays below it. A
// missing row returns null without a second warning for its child.
engine::GameObject* RateGameWnd::ItemPart(int item, const std::string& name) {
  engine::GameObject* row = Part("ProblemItem" + std::to_string(item));
  return row ? Part(name, row) : nullptr;
}

void RateGameWnd::SetText(engine::GameObject* label, const std::string& key) {
  // Null is accepted so that the result of Part or ItemPart can be passed straight in; the miss
  // has been logged there.
  if (!label) return;
  auto* mesh = label->GetComponent<engine::TextMesh>();
  if (!mesh) {
    engine::Log::Warning(std::string(kWho) + "'" + label->name() + "' has no text for '" + key + "'");
    return;
  }
  LocalizationManager* l10n = Services::Peek(&Global::L10n);
  if (!l10n) {
    if (!textsMissingLogged_)
      engine::Log::Warning(std::string(kWho) + "no text service; the labels are left empty");
    textsMissingLogged_ = true;
    // Cleared so that text left in the template does not pass for a translation. A key without a
    // text ends the same way below.
    mesh->text.clear();
    return;
  }
  const auto text = l10n->GetText(key);
  if (!text) engine::Log::Warning(std::string(kWho) + "no text '" + key + "'; '" + label->name() + "' left empty");
  mesh->text = text.value_or("");
}

void RateGameWnd::Start() {
  if (RateSlider::Clamp(defaultRate) != defaultRate) {
    engine::Log::Warning(std::string(kWho) + "defaultRate " + std::to_string(defaultRate) + " is outside 1 to 5; " +
                         std::to_string(RateSlider::Clamp(defaultRate)) + " is shown");
    defaultRate = RateSlider::Clamp(defaultRate);
  }
  // Follows the clamp, so the rating starts within 1 to 5 even if nobody touches the slider.
  rateValue = defaultRate;
  if (auto why = RateSlider::Unusable(handlePoses, digitsRotation))
    engine::Log::Error(std::string(kWho) + *why + "; the slider stays still");
  else
    sliderUsable_ = true;
  SetText(Part("Title"), "rate_tittle");
  // Only with usable lists: ShowRate reads them by rating, and a list that is too short would
  // throw and end Start before the buttons get their texts.
  if (sliderUsable_) ShowRate(rateValue);
  if (engine::GameObject* button = Part("ButtonRate")) SetText(Part("ButtonText", button), "rate_button");
  if (engine::GameObject* button = Part("ButtonSend")) SetText(Part("ButtonText", button), "rate_send");
  if (engine::GameObject* handle = Part("SliderHandle")) {
    // The listener holds a handle, not a bare pointer, so a drag that arrives after this
    // controller is destroyed is dropped.
    if (auto* drags = handle->GetComponent<DraggHandler>())
      drags->onDrag.AddListener([self = engine::Handle<RateGameWnd>(this)](engine::PointerEventData& data,
                                                                           DraggHandler::DragPhase phase) {
        if (RateGameWnd* wnd = self.Get()) wnd->OnSliderHandleDrag(data, phase);
      });
    else
      engine::Log::Warning(std::string(kWho) + "'SliderHandle' has no DraggHandler; the slider cannot be dragged");
  }
}

void RateGameWnd::ShowRate(int rate) {
  // The slider rule object is built from the public lists at each use, so it holds no state
  // between calls; the current rating lives in rateValue.
  const RateSlider::Step at = RateSlider(handlePoses, digitsRotation).SnapTo(rate);
  if (engine::GameObject* handle = Part("SliderHandle")) handle->transform().SetLocalPosition({at.handleX, 0.0f, 0.0f});
  if (engine::GameObject* wheel = Part("Digits")) wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, at.wheelAngle});
}

void RateGameWnd::OnSliderHandleDrag(engine::PointerEventData& data, DraggHandler::DragPhase phase) {
  using Phase = DraggHandler::DragPhase;
  // Only moves and the release matter; any other phase is dropped. The lists must be usable
  // because both RateSlider calls below index into them.
  if (closing_ || !sliderUsable_ || (phase != Phase::Drag && phase != Phase::End)) return;
  engine::GameObject* handle = Part("SliderHandle");
  if (!handle) return;
  engine::Transform& t = handle->transform();
  const glm::vec3 from = t.localPosition();
  // The pointer's move in the handle's own space: screen units over the parent's scale.
  const engine::GameObject* parent = handle->parent();
  // With a parent scale of 2, a pointer move of 30 becomes 15 units of local x. Without a parent
  // the move is used as it is, and a scale of 0 ends the call before the division.
  const float scale = parent ? parent->transform().lossyScale().x : 1.0f;
  if (scale == 0.0f) return;
  const float to = from.x + data.delta.x / scale;
  const RateSlider slider(handlePoses, digitsRotation);
  // A move needs the old and the new position, as its direction picks the neighbouring rating. A
  // release needs only where the handle stands.
  const RateSlider::Step step = phase == Phase::Drag ? slider.Drag(rateValue, from.x, to) : slider.End(rateValue, to);
  switch (step.move) {
    case RateSlider::Move::Stay:
      return;
    case RateSlider::Move::Follow:
      // Between two ratings the handle and wheel move but rateValue stays, so pressing the button
      // now would use the old rating.
      t.SetLocalPosition({step.handleX, from.y, from.z});
      if (engine::GameObject* wheel = Part("Digits")) wheel->transform().SetLocalEulerAngles({0.0f, 0.0f, step.wheelAngle});
      return;
    case RateSlider::Move::Snap:
      rateValue = step.rate;
      ShowRate(rateValue);
      if (engine::GameObject* frame = Part("Frame"))
        if (auto* animator = frame->GetComponent<engine::Animator>()) animator->SetTrigger("Bounce");
      // Only a switch in mid-drag needs the pause; on release the stroke is already over.
      if (phase == Phase::Drag)
        if (auto* drags = handle->GetComponent<DraggHandler>()) {
          // A fast stroke must not skip two ratings at once.
          drags->disableHandler = true;
          // The handler may be destroyed during the wait, so it is looked up again before drags
          // are switched back on.
          PerformWithDelay(kDragPauseSeconds, [h = engine::Handle<DraggHandler>(drags)] {
            if (DraggHandler* d = h.Get()) d->disableHandler = false;
          });
        }
      return;
  }
}

bool RateGameWnd::Acting(const char* what) {
  // The Window is asked as well because it can be closed by something other than this controller,
  // in which case closing_ is still false.
  const Window* window = gameObject().GetComponent<Window>();
  if (!closing_ && !(window && window->closing())) return true;
  engine::Log::Info(std::string(kWho) + "the window is closing; " + what + " ignored");
  return false;
}

void RateGameWnd::CloseWindow() {
  // Set first, so input arriving while the window closes is already refused.
  closing_ = true;
  if (Window* window = gameObject().GetComponent<Window>()) {
    window->Close();
    return;
  }
  engine::Log::Warning(std::string(kWho) + "no Window beside it; the window is destroyed at once");
  gameObject().engine().Destroy(&gameObject());
}

void RateGameWnd::OnButtonRatePress() {
  if (!Acting("the rate button")) return;
  if (rateValue <= 3) {
    ShowProblemsList();
    return;
  }
  // On other platforms a 4 or 5 opens nothing and the window just closes.
  if (engine::Device::platform() == "Android")
    engine::Device::OpenURL("market://details?id=" + engine::Device::applicationIdentifier());
  CloseWindow();
}

void RateGameWnd::ShowProblemsList() {
  SetText(Part("Title"), "rate_tittle2");
  if (engine::GameObject* frame = Part("Frame")) frame->SetActive(false);
  if (engine::GameObject* slider = Part("Slider")) slider->SetActive(false);
  if (engine::GameObject* list = Part("ProblemsList")) {
    if (auto* group = list->GetComponent<engine::CanvasGroup>()) {
      // Input is switched on before the fade starts, so the rows can be tapped while they are
      // still appearing.
      group->blocksRaycasts = true;
      group->interactable = true;
      StartRoutine(Transition::FadeIn(group, kListFadeSeconds));
    } else {
      engine::Log::Warning(std::string(kWho) + "'ProblemsList' has no CanvasGroup; it is not shown");
    }
  }
  if (engine::GameObject* button = Part("ButtonRate")) button->SetActive(false);
  if (engine::GameObject* button = Part("ButtonSend")) button->SetActive(true);
  for (int i = 1; i <= kProblems; ++i) SetText(ItemPart(i, "ProblemText"), "rate_answer" + std::to_string(i));
}

void RateGameWnd::SelectProblemItem(int itemIndex) {
  if (!Acting("a problem tick")) return;
  if (itemIndex < 1 || itemIndex > kProblems) {
    engine::Log::Warning(std::string(kWho) + "no problem " + std::to_string(itemIndex) + " (1 to " +
                         std::to_string(kProblems) + "); the tap is ignored");
    return;
  }
  // Items count from 1 and the list from 0. Tapping item 3 turns [0,0,0,0,0] into [0,0,1,0,0], and
  // tapping it again turns it back.
  const bool ticked = selectedProblems.at(itemIndex - 1) == 0;
  selectedProblems.at(itemIndex - 1) = ticked ? 1 : 0;
  // The choice is stored by now, so a missing tick or label affects the look and not what is sent.
  if (engine::GameObject* tick = ItemPart(itemIndex, "ProblemTick")) tick->SetActive(ticked);
  if (engine::GameObject* label = ItemPart(itemIndex, "ProblemText"))
    if (auto* mesh = label->GetComponent<engine::TextMesh>()) mesh->color = Utils::ColorHexToRGB(ticked ? kTicked : kUnticked);
}

void RateGameWnd::OnButtonSendPress() {
  if (!Acting("the send button")) return;
  // Sending comes before closing, while this object is still whole. There is no check for ticks,
  // so a list of zeros is sent too.
  SendFeedback();
  CloseWindow();
}

void RateGameWnd::SendFeedback() {
  HTTPClient* client = Services::HTTPClient();
  if (!client) return;  // logged by Services
  // Stays 0 when there is no DataManager or the read throws: an unreadable id does not hold the
  // feedback back.
  double id = 0.0;
  try {
    if (DataManager* metrics = Services::Metrics()) id = metrics->GetVariable("id").number;
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string(kWho) + "the player id cannot be read (" + e.what() + "); 0 is sent");
  }
  const ::Settings* settings = Services::Settings();
  const std::string version = settings ? settings->appVersion : std::string();
  // The reply may come after the window is gone: it only reaches the log.
  client->SendRequest(FeedbackForm::kMethod, FeedbackForm::Fields(id, selectedProblems, version),
                      [](const HTTPResponseData& reply) {
                        engine::Log::Info("FEEDBACK RESULT: " + std::to_string(reply.result) + ", " +
                                          reply.data.value_or(""));
                      });
}
