#pragma once
// The story director on the global object: the main and the extra scenario track, the player's
// target rows and how each kind of target advances. It keeps nothing itself: the tracks are the
// named variables "main_scenario_id" and "extra_scenario_id", the targets are progress rows.
// Nothing calls it; it listens to the bus (hero, waypoint, popup, zone and prize events, in that
// order, registered when it starts and never removed).
//
// Events are delivered at once, so the director re-enters itself: completing a target may switch
// a step, which adds a target, requests a popup and sends routes before the completion returns.
// Every walk over target rows is over a snapshot, and a row a chain completed meanwhile is
// skipped at its turn.
//
// A scenario, popup, route, zone or target id the tables lack stops the handler with the data
// layer's "No row with ID " error (logged); what it stored before stays.
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/PrizeEvent.hpp"
#include "foundation/events/ScenarioEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "level/story/TargetChecks.hpp"

class DataManager;

class StoryManager : public MegaBehavior {
 public:
  using Sender = std::optional<std::string>;  // a character key; none for a step without popup

  // Tracks. Switching stores the step before its target is added and the target before its
  // popup is requested; switching to the current step runs it again.
  void SwitchMainScenario(int scenarioID);
  void SwitchExtraScenario(int scenarioID);
  // Announces a step: its popup request (when positive), Began, then its routes.
  void ExecuteScenario(int snr_type, int snr_id, int popup_id, int target_id, int friendly_route_id,
                       int enemys_route_id);
  // Ends a track: its variable becomes 0.
  void CompleteScenario(int scenarioType, int scenarioID);

  // Stores a new open target row and announces it; none (nothing stored) when the player already
  // has one for that target from that sender.
  std::shared_ptr<MetricsTypes::Targets> AddTarget(int dictTargetID, const Sender& sender);
  // Announces a completed target and chains its next steps. Its row is already stored.
  void CompleteTarget(const std::shared_ptr<DictTypes::Targets>& targetData);

  Sender DefineTargetSender(const DictTypes::MainScenario& step);
  Sender DefineTargetSender(const DictTypes::ExtraScenario& step);
  static Sender DefineTargetSender(const DictTypes::OnLevelZone& zone);

  // Bus listeners.
  void OnHeroEvent(std::shared_ptr<HeroEvent> ev);
  void OnWaypointEvent(std::shared_ptr<WaypointEvent> ev);
  void OnPopupEvent(std::shared_ptr<PopupEvent> ev);
  void OnZoneEvent(std::shared_ptr<ZoneEvent> ev);
  void OnPrizeEvent(std::shared_ptr<PrizeEvent> ev);

  // The checks, one per kind of game event (StoryChecks.cpp).
  void CheckTargetAtKill(int enemyID);
  void CheckTargetAtFind(int itemID);
  void CheckTargetAtEarn(int value);
  void CheckTargetAtExperience(int value);
  void CheckTargetAtWood(int value);
  void CheckTargetAtBuilding(int buildingID, int progress);
  void CheckTargetAtWaypoint(int waypointID);
  // A delivery into a zone: a bring-to-zone task takes one piece of its item and completes.
  void CheckTargetAtZone(const std::shared_ptr<MetricsTypes::Targets>& task);

 protected:
  void Start() override;

 private:
  enum class Walk { AllRows, FirstChange };
  // Runs `check` on a copy of every open row of a snapshot whose static target is of one of
  // `kinds`, stores each row it changes and completes each it finishes; a row completed since
  // the snapshot is skipped.
  template <class Check>
  void AdvanceOpenRows(Walk walk, std::initializer_list<int> kinds, Check&& check);
  // Stores `row` (a changed copy) and, when it is completed, completes its target.
  void StoreAndChain(const std::shared_ptr<MetricsTypes::Targets>& row, TargetStep step,
                     const std::shared_ptr<DictTypes::Targets>& target);

  template <class Step>
  void SwitchScenario(ScenarioEvent::ScenarioType type, const char* variable, int scenarioID);
  Sender PopupIcon(int popupId);
  int Track(const char* variable);
  void OpenCharTasksWindow(const std::string& charName);
  std::string ActiveSceneName() const;

  // The handler body runs guarded: a data error stops it with a log line.
  template <class F>
  void Guarded(const char* handler, F&& body);
};

template <class F>
void StoryManager::Guarded(const char* handler, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("StoryManager.") + handler + ": " + e.what());
  }
}
