#pragma once
// A broken bridge (tagged "Bridge") that the player repairs with two kinds of items, in as many
// payments as needed. Its progress row in GenericChestsOpenTime is keyed by the scene and the
// bridge's position (PlacedObjectKey): open_time holds what was given of the first item, item_id
// of the second. The repair window pays into this bridge's own component records and announces
// each payment with BridgeEvent BridgeCompleted; the bridge stores it and, once both items are
// paid, shows its child "Completed" instead of its broken look and stops being a bridge to
// repair (untagged, outline off), for good.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/events/BridgeComponents.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct BridgeEvent;

class BridgeManager : public engine::Behaviour {
 public:
  // Exactly two: the first and the second item. This list object itself travels in the events.
  SharedList<BridgeComponents> bridgeComponents = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  engine::Handle<engine::GameObject> completed;  // the child "Completed"
  engine::Handle<engine::Renderer> renderer;     // the broken look
  float highlightDistanceMod = 0.0f;             // not read: bridges are reached at the scan's distance
  std::string bridgeID;
  int dbID = 0;

  // Loads the progress row of bridgeID (the last of several), or adds one with nothing given.
  void BridgeInit();
  // Writes the progress row with what was given of each item (the repair window calls it inside
  // the transaction that takes the items). A write that fails throws, so that transaction rolls
  // back; false (logged) when the bridge is not usable and keeps no row.
  bool StoreProgress(int firstSpent, int secondSpent);
  // A completion for this bridge: its records take the event's amounts, the row is written when
  // it does not hold them yet, and the bridge shows repaired once both are paid.
  void OnBridgeEvent(std::shared_ptr<BridgeEvent> ev);
  // Announces a completion of this bridge without a component list (content may bind it).
  void TestEvent();

  // Both items given in full.
  bool repaired() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowRepaired();
  // The progress row already holds these amounts.
  bool Stored(int firstSpent, int secondSpent);
  bool usable_ = false;  // exactly two components
};
