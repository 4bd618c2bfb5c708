#pragma once
// The bridge repair window under "Windows". So far it keeps the last bridge event the router
// hands it and opens for a bridge asking to be repaired; other statuses open nothing.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/BridgeEvent.hpp"

class RestoreBridge : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> bridgeObject;  // the bridge being repaired
  std::shared_ptr<BridgeEvent> evData;              // the last bridge event received

  void ShowRestore(std::shared_ptr<BridgeEvent> ev);
};
