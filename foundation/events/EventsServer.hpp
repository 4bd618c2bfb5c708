#pragma once
// The typed event bus. Each event type T has its host component (EventHost<T>) on the bus's
// own object; every call finds it there afresh. A send calls T's listeners at once, in order,
// before it returns; a listener's error ends the dispatch and passes to the sender. Sends may
// nest, also of the same type. While the bus is held (the progress store's transaction is
// open) a send is queued instead: it is made when the transaction commits, from its Commit(),
// and dropped when it rolls back.
//
//   bus.AddListener<HeroEvent>(this, &Odin::OnGameStarted);  // void OnGameStarted(std::shared_ptr<HeroEvent>)
//   bus.Invoke(std::make_shared<HeroEvent>());              // a fresh event per send
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/DeferredSends.hpp"
#include "foundation/events/EventHost.hpp"
#include "foundation/events/EventTrace.hpp"
#include "foundation/events/EventTypeName.hpp"
#include "foundation/events/EventsServerException.hpp"

struct WaypointEvent;
struct RouteEvent;

class EventsServer : public engine::Behaviour {
 public:
  bool debugTrace = false;
  // Devices of developers whose traces of waypoint and route events are kept out of the log.
  // Every entry of the route list is also in the waypoint list.
  std::vector<std::string> waypointTraceMutedDevices;
  std::vector<std::string> routeTraceMutedDevices;
  // This device's unique identifier, taken from the device when the bus wakes with a mute list.
  std::string deviceId;

  // A component's operation taking the event (std::shared_ptr<T>, by value or const reference).
  // Adding the same one twice makes it run twice per send.
  template <class T, class R, class C, class Arg>
  void AddListener(R* receiver, void (C::*operation)(Arg)) {
    CheckOperation<T, R, C, Arg>();
    Host<T>().listeners.template AddMember<R>(ListenerKey::Of(IdOf(receiver), operation), operation);
  }
  // Removes every registration of this receiver and operation.
  template <class T, class R, class C, class Arg>
  void RemoveListener(R* receiver, void (C::*operation)(Arg)) {
    CheckOperation<T, R, C, Arg>();
    Host<T>().listeners.Remove(ListenerKey::Of(IdOf(receiver), operation));
  }

  // A callback that is not a member function, for example a small object capturing a
  // component: `owner` decides whether it still lives, (owner, key) is its identity.
  template <class T>
  void AddListener(engine::Handle<engine::Object> owner, const void* key,
                   std::function<void(const std::shared_ptr<T>&)> call) {
    EventHost<T>& host = Host<T>();
    host.listeners.Add(ListenerKey::Of(owner.id(), key),
                       [call = std::move(call)](engine::Object&, const std::shared_ptr<T>& e) { call(e); });
  }
  template <class T>
  void RemoveListener(engine::Handle<engine::Object> owner, const void* key) {
    Host<T>().listeners.Remove(ListenerKey::Of(owner.id(), key));
  }

  // A missing host or a null event fails at once, also while the bus is held.
  template <class T>
  void Invoke(const std::shared_ptr<T>& event) {
    EventHost<T>& host = Host<T>();
    if (!event) throw EventsServerException("Event of " + EventTypeName<T>() + " is null");
    if (deferred_.holding()) [[unlikely]]
      HoldSend(event);
    else
      Send<T>(host, event);
  }
  using engine::Behaviour::Invoke;  // delayed calls by name

  // The sends held while the progress store's transaction is open; that transaction drives it.
  DeferredSends& deferredSends() { return deferred_; }

  template <class T>
  void TraceEvent(const std::shared_ptr<T>& event) {
    if constexpr (std::is_same_v<T, WaypointEvent>) {
      if (DeviceListed(waypointTraceMutedDevices)) return;
    } else if constexpr (std::is_same_v<T, RouteEvent>) {
      if (DeviceListed(routeTraceMutedDevices)) return;
    }
    if (event) engine::Log::Info(EventTraceText(*event));
  }

 protected:
  void Awake() override;

 private:
  template <class T, class R, class C, class Arg>
  static constexpr void CheckOperation() {
    static_assert(std::is_base_of_v<GameEvent, T>);
    static_assert(std::is_base_of_v<engine::Object, R> && std::is_base_of_v<C, R>,
                  "the receiver must be a component (or other engine object) having the operation");
    static_assert(std::is_constructible_v<Arg, const std::shared_ptr<T>&>, "the operation must take the event");
  }
  static engine::ObjectId IdOf(const engine::Object* receiver) {
    return receiver ? receiver->id() : engine::ObjectId{};
  }

  // The first live EventHost<T> among this object's components, checked on every call. The
  // walk remembers where it found it: a component list only grows at its end and loses
  // components at the destruction flush, so while the same live host is still at that place
  // nothing in front of it has changed and it is still the first; otherwise walk again. The
  // check is inline and small; the walk is kept out of the sending path.
  template <class T>
  [[gnu::always_inline]] EventHost<T>& Host() {
    const std::size_t slot = EventSlot<T>();
    if (slot < hints_.size()) [[likely]] {
      const HostHint& hint = hints_[slot];
      const engine::GameObject& go = gameObject();
      if (hint.index < go.componentCount()) {
        engine::Component* c = go.GetComponentAt(hint.index);
        if (c == hint.component && c->id() == hint.host && c->IsAlive()) [[likely]]
          return static_cast<EventHost<T>&>(*c);
      }
    }
    return FindHost<T>(slot);
  }
  template <class T>
  [[gnu::noinline]] EventHost<T>& FindHost(std::size_t slot) {
    const engine::GameObject& go = gameObject();
    for (std::size_t i = 0, n = go.componentCount(); i < n; ++i) {
      engine::Component* c = go.GetComponentAt(i);
      if (!c->IsAlive()) continue;
      if (auto* host = dynamic_cast<EventHost<T>*>(c)) {
        if (slot >= hints_.size()) hints_.resize(slot + 1);
        hints_[slot] = {c->id(), c, i};
        return *host;
      }
    }
    ThrowNoHost(EventTypeName<T>());
  }

  struct HostHint {
    engine::ObjectId host;
    const engine::Component* component = nullptr;  // compared only, with the id: never followed
    std::size_t index = 0;
  };
  // A small number per event type, to index the hints.
  static std::size_t NextEventSlot();
  template <class T>
  static std::size_t EventSlot() {
    static const std::size_t slot = NextEventSlot();
    return slot;
  }
  std::vector<HostHint> hints_;
  DeferredSends deferred_;

  // Kept out of the sending path: most sends happen outside a transaction.
  template <class T>
  [[gnu::noinline]] void HoldSend(const std::shared_ptr<T>& event) {
    deferred_.Hold([this, event] { Send<T>(Host<T>(), event); });
  }
  template <class T>
  void Send(EventHost<T>& host, const std::shared_ptr<T>& event) {
    if (debugTrace) TraceEvent<T>(event);
    host.listeners.Dispatch(event);
  }

  [[noreturn]] static void ThrowNoHost(const std::string& eventName);
  bool DeviceListed(const std::vector<std::string>& devices) const;
};
