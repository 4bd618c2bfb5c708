#pragma once
// The component holding the listeners of one event type; all hosts sit on the bus object.
// `invoker` is a text resource set in content: a host without one is a content error.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Behaviour.hpp"
#include "foundation/events/EventTypeName.hpp"
#include "foundation/events/EventsServerException.hpp"
#include "foundation/events/GameEvent.hpp"
#include "foundation/events/ListenerList.hpp"

// Moves on whenever a host or a bus is freed. A bus trusts the host it remembers for an event
// type only while this has not moved since it looked the host up (see EventsServer::Host).
inline std::uint64_t eventHostEpoch = 0;

template <class T>
class EventHost : public engine::Behaviour {
  static_assert(std::is_base_of_v<GameEvent, T>);

 public:
  using Listeners = ListenerList<T>;

  Listeners listeners;
  std::string invoker;

  ~EventHost() override { ++eventHostEpoch; }

 protected:
  void Awake() override {
    if (invoker.empty()) throw EventsServerException("Invoker is not defined for event '" + EventTypeName<T>() + "'");
  }
};
