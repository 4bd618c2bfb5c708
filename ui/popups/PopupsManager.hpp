#pragma once
// The story popups' queue on the global object (G::O->PopupsManager), which outlives scene
// changes: popups requested by id are shown one at a time in request order, each until the
// player taps it away, with 0.15 s between one's close and the next show; each show is counted
// in MetricsTypes::Popups. While popups are on screen a transparent "SubstratePopup" under the
// canvas swallows taps on what lies beneath. It also offers the rating window after the popups
// Settings::rateGameAfterPopups lists, and opens the raid results window at every RaidEnded.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/PopupEvent.hpp"

class PopupController;

class PopupsManager : public MegaBehavior {
 public:
  int popupsInQueue = 0;       // requested and not yet closed
  std::string popupTemplate;   // template path of the popup window (carries PopupController)
  std::deque<int> queue;       // the head is on screen (or about to be)
  engine::Handle<engine::GameObject> canvas;     // where popups are made: "Windows", else "GUI Layer"
  engine::Handle<engine::GameObject> substrate;  // "SubstratePopup" while popups are on screen

  void OnPopupRequest(std::shared_ptr<PopupEvent> ev);
  void ShowPopup(int popupID);
  void ShowNext();
  void OnPopupAction(const std::string& actionName, PopupController& pc);
  void TryShowRateGameWindow(int scenarioID);
  void OnHeroEvent(std::shared_ptr<HeroEvent> ev);

 protected:
  void Awake() override;  // subscribes (the global object and the event hosts wake first)
};
