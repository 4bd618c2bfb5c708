#pragma once
// The story popups' queue on the global object (G::O->PopupsManager), which outlives scene
// changes: popups requested by id are shown one at a time in request order, each until the
// player taps it away, with 0.15 s between one's close and the next show; each show is counted
// in MetricsTypes::Popups. While popups are on screen a transparent "SubstratePopup" under the
// canvas swallows taps on what lies beneath. It also offers the rating window after the popups
// Settings::rateGameAfterPopups lists, and opens the raid results window at every RaidEnded.
//
// The queue never stalls: a popup without its DictTypes::Popups row (or a template that makes
// no popup) is logged and dropped; a failing Close listener is logged and the queue goes on;
// only the head's popup moves the queue, once. A head whose popup died with its scene, or that
// found no canvas (the loading screen), is shown again, not counted again, once a scene with
// one is active.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/PopupEvent.hpp"

class PopupController;
namespace engine {
class Scene;
}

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
  // Shows the head again when its popup left the screen without closing (it died with its
  // scene) or when it met no canvas, once a scene with one is active; nothing otherwise.
  void Update() override;

 private:
  static constexpr float kGap = 0.15f;  // seconds between a close and the next show

  engine::GameObject* FindCanvas() const;
  // The head waits for a scene with a canvas; logged once per wait.
  void Wait(const std::string& why);
  // Takes the head off the queue (closed or dropped).
  void DropHead();
  void CountShow(int popupID);
  void RemoveSubstrate();
  // A copy of a window template under "GUI Layer", or null (logged).
  engine::GameObject* MakeUnderGui(const std::string& path, const char* what);

  // The head's popup while it is on screen (held as a component: PopupController's field `id`
  // hides the object id a typed handle reads).
  engine::Handle<engine::Component> shown_;
  bool headCounted_ = false;               // the head's show is counted (a re-show is not)
  bool waiting_ = false;                   // the head found no canvas in waitingIn_
  engine::Handle<engine::Scene> waitingIn_;
};
