/*
 * Fills the special offer window and runs its two ways out. OnEnable restores the look and writes
 * the localized texts; SetSpec must come after it, because it uses the currency word and
 * overwrites some of the same labels. Accepting disarms the button and starts the Closing routine,
 * which waits, hides the window and then sends the event; the close button only hides.
 */
#include "ui/windows/SpecialWindowController.hpp"

#include <memory>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SpecialOfferEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/utils/AdjustImageSize.hpp"
#include "ui/windows/OfferText.hpp"
#include "ui/windows/SceneWindow.hpp"

// Gives "SpecTitle1" the key "spec_title1", and so on up to 8. The texts for 5, 6 and 8 are
// replaced once SetSpec runs.
SpecialWindowController::SpecialWindowController() {
  LoacalizationStrings = {{"AcceptButtonText", "buy"}};
  for (int k = 1; k <= 8; ++k)
    LoacalizationStrings["SpecTitle" + std::to_string(k)] = "spec_title" + std::to_string(k);
}

// Looks before calling GetChild, so a missing child costs a warning and one undrawn element
// instead of stopping the whole window.
template <class T>
T* SpecialWindowController::Widget(const std::string& childName) {
  T* widget = children().Contains(childName) ? GetChild<T>(childName) : nullptr;
  if (!widget) engine::Log::Warning("SpecialWindowController: no child '" + childName + "' to draw");
  return widget;
}

void SpecialWindowController::SetText(const std::string& childName, const std::string& value) {
  if (auto* label = Widget<engine::TextMesh>(childName)) label->text = value;
}

void SpecialWindowController::OnEnable() {
  // A close during the accept's half second stops its routine before it re-arms the button,
  // so every opening arms it again.
  isActive = true;
  if (auto* background = Widget<engine::Image>("BackgroundImage")) {
    // Only the first opening reads the colour; later ones would pick up the transparent white that
    // Hide wrote.
    if (!backgroundSeen_) backgroundColor_ = background->color;
    backgroundSeen_ = true;
    // A close left the backdrop and the panel transparent: each opening shows them again.
    background->color = backgroundColor_;
    Utils::adjustImageSize(&background->gameObject(), gameObject().parent());
  }
  if (auto* popup = Widget<engine::CanvasGroup>("Popup")) popup->alpha = 1.0f;
  Translate();
}

// Without the localization service the labels and currency keep their previous values.
void SpecialWindowController::Translate() {
  LocalizationManager* l10n = Services::L10n();
  if (!l10n) return;
  for (const auto& [child, key] : LoacalizationStrings) SetText(child, l10n->GetText(key).value_or(""));
  currency = l10n->GetText("currency").value_or("");
}

void SpecialWindowController::SetSpec(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice,
                                      double newPrice, int specOfferId) {
  _specOfferId = specOfferId;
  DataManager* dictionary = Services::Dictionary();
  const int items[3] = {obj1, obj2, obj3};
  for (int k = 0; k < 3; ++k) {
    // An item that is not in the dictionary leaves the bare folder prefix as the sprite, which
    // replaces the previous offer's picture.
    std::string sprite = "Equipment/";
    bool exists = false;
    if (dictionary)
      if (auto item = dictionary->GetRowData<DictTypes::Equipment>(items[k], exists); exists && item)
        sprite += item->pic.value_or("");
    if (auto* slot = Widget<engine::Image>("Slot" + std::to_string(k + 1) + "Item")) slot->sprite = sprite;
  }
  const double prices[2] = {oldPrice, newPrice};
  for (int k = 0; k < 2; ++k) {
    const auto text = OfferText::Price(prices[k], currency);
    if (!text) engine::Log::Warning("SpecialWindowController: offer " + std::to_string(specOfferId) +
                                    " has a price that is no number; its label left empty");
    // Index 0, the old price, goes to "SpecTitle5" and index 1, the new price, to "SpecTitle6".
    SetText("SpecTitle" + std::to_string(k + 5), text.value_or(""));
  }
  SetText("SpecTitle8", OfferText::TimeLeft(timeSpanSeconds));
}

void SpecialWindowController::AcceptButtonHandler() {
  if (!isActive) return;
  // Cleared before the routine starts, so further taps during the wait return at the test above
  // and one event is raised.
  isActive = false;
  // The id is passed by value, so a SetSpec during the wait does not change which offer is
  // reported.
  StartRoutine("Closing", Closing(engine::Handle<SpecialWindowController>(this), _specOfferId));
}

engine::Routine SpecialWindowController::Closing(engine::Handle<SpecialWindowController> self, int offerId) {
  co_await engine::WaitForSeconds{kCloseDelaySeconds};
  // Resolved only after the wait, since the window may have been destroyed meanwhile.
  SpecialWindowController* window = self.Get();
  if (!window) co_return;
  // Hiding stops this routine after this step, which still runs to its end.
  SceneWindow::Hide(*window);
  window->isActive = true;
  auto ev = std::make_shared<SpecialOfferEvent>();
  ev->Id = offerId;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::move(ev));
}

void SpecialWindowController::CloseButtonHandler() { SceneWindow::Hide(*this); }

