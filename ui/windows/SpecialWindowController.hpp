#pragma once
// The time-limited special offer window under "Windows", switched on by the router, which then
// hands it the offer (SetSpec): three item pictures, the old and new price with the currency
// word, the time left. Accept closes it after 0.5 s and raises SpecialOfferEvent with the
// offer's id, once however often it is tapped meanwhile; close hides it at once, no event.
//
// Content contract (children by name): "BackgroundImage" (Image), "Popup" (CanvasGroup),
// "Slot1Item".."Slot3Item" (Image), "AcceptButtonText" and "SpecTitle1".."SpecTitle8"
// (TextMesh). A missing one is logged and its text or picture left unset.
#include <cstdint>
#include <map>
#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/base/MegaBehavior.hpp"

class SpecialWindowController : public MegaBehavior {
 public:
  bool isActive = true;  // the accept button may act; cleared while the window closes after it
  std::string currency = "ABC";
  int _specOfferId = 0;
  // Child name -> localization key, written on every opening.
  std::map<std::string, std::string> LoacalizationStrings;

  static constexpr float kCloseDelaySeconds = 0.5f;

  SpecialWindowController();

  // The labels from their keys, then `currency` from the text "currency".
  void Translate();
  // Called right after the window is switched on. timeSpanSeconds: the offer's time left.
  void SetSpec(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice, double newPrice,
               int specOfferId);
  // The accept button: closes after kCloseDelaySeconds and raises SpecialOfferEvent.
  void AcceptButtonHandler();
  // The close button: hides at once, no event.
  void CloseButtonHandler();

 protected:
  void OnEnable() override;

 private:
  static engine::Routine Closing(engine::Handle<SpecialWindowController> self, int offerId);
  template <class T>
  T* Widget(const std::string& childName);
  void SetText(const std::string& childName, const std::string& value);

  bool backgroundSeen_ = false;
  engine::Color backgroundColor_{1.0f, 1.0f, 1.0f, 1.0f};  // as the content drew it
};
