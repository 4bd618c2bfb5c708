#pragma once
// Repair of a broken bridge.
#include "foundation/events/BridgeComponents.hpp"
#include "foundation/events/GameEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct BridgeEvent : GameEvent {
  enum class Status : int { IWantABridge = 0, BridgeCompleted = 1, Fail = 2 };

  SharedList<BridgeComponents> bridgeComponents{};  // the very objects the bridge holds
  engine::Handle<engine::GameObject> bridge{};
  Status status{};

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("bridgeComponents", bridgeComponents);
    f("bridge", bridge);
    f("status", status);
  }
};

inline const char* EnumName(BridgeEvent::Status v) {
  switch (v) {
    case BridgeEvent::Status::IWantABridge: return "IWantABridge";
    case BridgeEvent::Status::BridgeCompleted: return "BridgeCompleted";
    case BridgeEvent::Status::Fail: return "Fail";
  }
  return nullptr;
}
