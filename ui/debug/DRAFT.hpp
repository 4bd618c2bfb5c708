#pragma once
// The main debug panel of the test scenes. Its operations, bound to buttons there, raise sample
// events and open windows so that the routing and the windows can be tried without playing to
// that point; nothing in the game's flow calls them. When its scene starts it logs a self-test:
// the data folder, the screen, the active scene, a JSON round trip and the clock.
// A missing service, object or template is logged once per press; the press does nothing else.
#include <memory>
#include <string>

#include "engine/canvas/Button.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/base/MegaBehavior.hpp"

struct PopupEvent;

class DRAFT : public MegaBehavior {
 public:
  // The button of the object named "TestButton", looked up when a panel is made; one for all.
  static engine::Handle<engine::Button> TestButton;
  int popupID = 1;        // the popup ShowPopup requests
  float seconds = 0.1f;   // TestTransition's duration in seconds [Limit: 0-3600 from content]

  static constexpr const char* kTestCharacter = "trader";  // ShowCharactersTasks' character key
  static constexpr const char* kTutorialStep = "CharactersTasksWindowOpen";

  void InvokeWaypointEvent();  // WaypointEvent Reached, waypoint 1, character 1
  void InvokeKillEvent();      // HeroEvent Killer, victim 1
  void LoadScene();            // the loader to "SampleScene"
  void Test(std::string s);    // logs "TEST: " + s
  void ShowPopup();            // PopupEvent Request for popupID
  void ZoneEvent();            // ZoneEvent of zone point type 2, id 12, status as made
  void HeroGetItemEvent();     // HeroEvent GetItem, value 158
  void HeroGetMoneyEvent();    // HeroEvent GetMoney, value 50
  void HeroGetXpEvent();       // HeroEvent GetLevel, value 20
  void ShowCharactersTasks();  // the characters' task window for kTestCharacter
  void TestTransition();       // Transition::Alpha toward 1 over `seconds` on a new canvas group
  void GotoDraftScene();       // "DraftScene2" from "DraftScene1", else "DraftScene1"
  void ShowRateWindow();       // "RateWindow/RateGameWnd" under "GUI Layer", opened
  void ShowRaidWindow();       // HeroEvent RaidEnded with sample figures
  void SendRequest();          // the service's "test" with test_string=valdra; logs the reply
  void InitiateTutorial();     // the tutorial step kTutorialStep, when the game has a tutorial
  // Logs "POPUP EVENT " + the popup's id; not subscribed to the bus.
  void OnPopupEvent(std::shared_ptr<PopupEvent> ev);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Routine DropWhenDone(engine::Handle<engine::GameObject> holder, engine::RoutineId tween);
};
