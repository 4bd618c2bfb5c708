#pragma once
// A resource chest placed in a scene: searched without being hit open, it holds one prize and
// refills after every search, discarding what was left. Its stored state is keyed by the scene
// and its position (PlacedObjectKey) in GenericChestsOpenTime, so the refill countdown goes on
// while the survivor is elsewhere; the countdown shows on a copy of the director's chestTimer
// display placed over the chest, in ConvertTime text on both labels.
#include <memory>
#include <string>
#include <vector>

#include "combat/loot/CollectableResourceHandler.hpp"

namespace engine {
class TextMesh;
}
class GameManager;

class GenericResourceHandler : public CollectableResourceHandler {
 public:
  using ChestStatus = BaseCharacterManager::ChestStatus;

  int chestReloadTime = 30;  // seconds until the chest refills after a search
  std::vector<int> chestPrizes;  // Equipment ids; each fill draws one
  ChestStatus chestStatus = ChestStatus::Closed;
  int chestCurrentTimer = 0;  // seconds left in the countdown
  engine::Handle<engine::GameObject> chestTimer;  // the display, made at scene start
  engine::Handle<engine::TextMesh> chestTimerText;
  engine::Handle<engine::TextMesh> chestTimerText2;
  engine::Handle<GameManager> gameManager;
  std::string chestID;  // key of the stored rows; "" stores nothing

  // The display's two label children, by name.
  static constexpr const char* kLabel1 = "Label1";
  static constexpr const char* kLabel2 = "Label2";
};
