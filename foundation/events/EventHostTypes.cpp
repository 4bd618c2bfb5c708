/*
 * Registers the bus and its hosts as content types and turns the "listeners" array of a host into
 * callbacks on its ListenerList. This takes two stages: ReadListeners checks the entries and
 * defers a closure for each, and the closure later resolves the path, looks up the operation and
 * adds the callback. A host class missing from the RegisterHosts list gets neither its name nor
 * its fields registered here.
 */
#include "foundation/events/EventHostTypes.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"

namespace {

// "listeners": [{"ref": "Path/To/Object", "component": "Type", "operation": "Name"}, ...].
// A configured callback calls a registered operation of that component; registered operations
// take no argument, so it does not see the event itself.
template <class H>
void ReadListeners(H& host, const nlohmann::json& j, engine::LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array of callbacks");
  // Each entry extends ctx.where with its index, so that a failure in the third one is reported at
  // base + "[2]"; the plain base is put back after the loop.
  const std::string base = ctx.where;
  for (std::size_t i = 0; i < j.size(); ++i) {
    ctx.where = base + "[" + std::to_string(i) + "]";
    const nlohmann::json& e = j[i];
    // A missing key and a value that is not a string both give an empty text. contains() is false
    // for anything but an object, so these lookups may run before the is_object() check. An empty
    // component type passes that check; an empty path or operation does not.
    auto text = [&](const char* key) { return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : ""; };
    std::string path = text("ref"), type = text("component"), operation = text("operation");
    if (!e.is_object() || path.empty() || operation.empty())
      ctx.Fail("expected {\"ref\": path, \"component\": type, \"operation\": name}");
    H* target = &host;
    engine::LoadContext* c = &ctx;
    // The texts are copied into the closure, but the host and the context are held by address, so
    // both must still exist when it runs.
    ctx.Defer([target, c, path, type, operation] {
      for (engine::Component* comp : c->ResolveComponents(path, type)) {
        // typeid of the dereferenced component gives its actual class, so the operation is sought
        // in that class's registration.
        const engine::TypeInfo* info = comp->gameObject().engine().types().Find(typeid(*comp));
        const auto* op = info ? info->FindOperation(operation) : nullptr;
        if (!op) continue;
        target->listeners.AddConfigured(comp->id(), [call = *op](engine::Object& receiver, const auto&) {
          call(static_cast<engine::Component&>(receiver));
        });
        // The first component that has the operation ends the search; others at the same path are
        // not bound.
        return;
      }
      c->Fail("no component with operation '" + operation + "' at '" + path + "'");
    });
  }
  ctx.where = base;
}

// The comma fold registers the hosts from left to right, each with its own instance of
// ReadListeners.
template <class... Hosts>
void RegisterHosts(engine::TypeRegistry& types) {
  (types.Register<Hosts>(EventTypeName<Hosts>())
       .Field("invoker", &Hosts::invoker)
       .FieldWith("listeners", &ReadListeners<Hosts>),
   ...);
}

}  // namespace

void RegisterEventHostTypes(engine::TypeRegistry& types) {
  types.Register<EventsServer>("EventsServer")
      .Field("debugTrace", &EventsServer::debugTrace)
      .Field("waypointTraceMutedDevices", &EventsServer::waypointTraceMutedDevices)
      .Field("routeTraceMutedDevices", &EventsServer::routeTraceMutedDevices);
  RegisterHosts<HeroEventHost, UpdateStatusEventHost, PopupEventHost, TargetEventHost, RouteEventHost,
                WaypointEventHost, ZoneEventHost, ScenarioEventHost, SearchCorpseEventHost,
                AttackButtonStatusEventHost, BridgeEventHost, PrizeEventHost, DressingEventHost,
                InfoShowEventHost, UpdateBalanceEventHost, UpdateOdinEventHost, EnemyHPEventHost,
                UseWeaponEventHost, GameOverEventHost, LevelUpEventHost, DailyRewardEventHost,
                SpecialOfferEventHost, SampleEventHost, TestEventHost>(types);
}
