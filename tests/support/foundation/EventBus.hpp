#pragma once
// The event bus of a test world: an "Events" object under the global object with the bus and,
// in the order given, one host per event type, each with its invoker "events/<event name>".
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventTypeName.hpp"
#include "foundation/events/EventsServer.hpp"

namespace game_test {

namespace event_bus_detail {
template <class T>
T EventOf(const EventHost<T>*);
}  // namespace event_bus_detail

template <class... Hosts>
EventsServer* AddEventBus(engine::GameObject& global) {
  auto* go = global.engine().CreateObject("Events", &global);
  auto* bus = go->AddComponent<EventsServer>();
  ((go->AddComponent<Hosts>()->invoker =
        "events/" + EventTypeName<decltype(event_bus_detail::EventOf(static_cast<Hosts*>(nullptr)))>()),
   ...);
  return bus;
}

}  // namespace game_test
