#pragma once
// The typed event bus. Each event type T has its host component (EventHost<T>) on the bus's
// own object; every call uses the first live one there (see Host). A send calls T's listeners
// at once, in order, before it returns; a listener's error ends the dispatch and passes to the
// sender. Sends may nest, also of the same type. While the bus is held (the progress store's
// transaction is open) a send is queued instead: it is made when the transaction commits, from
// its Commit(), and dropped when it rolls back.
//
//   bus.AddListener<HeroEvent>(this, &Odin::OnGameStarted);  // void OnGameStarted(std::shared_ptr<HeroEvent>)
//   bus.Invoke(std::make_shared<HeroEvent>());              // a fresh event per send
#include <cstddef>
#include <cstdint>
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

 ~EventsServer() override;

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
  // walk remembers what it found, per event type, for the bus that asked. A component list
  // only grows at its end and loses components at the destruction flush, and a dying component
  // never lives again: so while no host or bus has been freed since (eventHostEpoch) and the
  // remembered host is alive, it is still there and still the first. The check reads fixed
  // places and the host's own flag, nothing in between; the walk is kept out of the sending path.
  // A second bus sending the same type walks again, which only tests do.
  template <class T>
  [[gnu::always_inline]] EventHost<T>& Host() {
    const HostCache<T>& cache = hostCache_<T>;
    if (cache.bus == this && cache.epoch == eventHostEpoch && cache.host->IsAlive()) [[likely]]
      return *cache.host;
    return FindHost<T>();
  }
  template <class T>
  [[gnu::noinline]] EventHost<T>& FindHost() {
    const engine::GameObject& go = gameObject();
    for (std::size_t i = 0, n = go.componentCount(); i < n; ++i) {
      engine::Component* c = go.GetComponentAt(i);
      if (!c->IsAlive()) continue;
      if (auto* host = dynamic_cast<EventHost<T>*>(c)) {
        hostCache_<T> = {this, host, eventHostEpoch};
        return *host;
      }
    }
    ThrowNoHost(EventTypeName<T>());
  }

  template <class T>
  struct HostCache {
    const EventsServer* bus = nullptr;  // compared only: a freed bus moves the epoch on
    EventHost<T>* host = nullptr;
    std::uint64_t epoch = 0;
  };
  template <class T>
  static inline HostCache<T> hostCache_{};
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
