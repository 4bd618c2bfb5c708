#pragma once
// The services of the global object that the player state works through, all reached here and
// never through G::O directly, so nothing dereferences a missing global object or service.
//   Find*(): the service or null; a missing one is logged as an error naming it, except once
//            the engine quits (teardown's unsubscribes find the services gone and say nothing).
//   BusIfAlive(): the bus or null without a word, for letting go of it while things die.
//   Progress() and the other references: for the game's operations, where a missing service
//            is a content error that fails the operation with a message naming it.
// The pointers are valid this frame; keep a Handle to hold one longer.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

namespace GlobalServices {

inline bool Quitting() { return engine::Engine::HasCurrent() && engine::Engine::Current().quitting(); }

inline std::string MissingMessage(const char* what) {
  return std::string("No ") + what + (G::O ? " on the global object" : ": the global object is gone");
}

template <class T>
T* Find(engine::Handle<T> Global::*service, const char* what) {
  T* found = G::O ? (G::O->*service).Get() : nullptr;
  if (!found && !Quitting()) engine::Log::Error(MissingMessage(what));
  return found;
}

template <class T>
T& Required(engine::Handle<T> Global::*service, const char* what) {
  T* found = G::O ? (G::O->*service).Get() : nullptr;
  if (!found) throw std::runtime_error(MissingMessage(what));
  return *found;
}

inline constexpr const char* kProgress = "progress store (Metrics)";
inline constexpr const char* kDictionary = "static data store (Dictionary)";
inline constexpr const char* kBus = "event bus (EventsServer)";
inline constexpr const char* kTexts = "localization (L10n)";
inline constexpr const char* kRunState = "run state (Variables)";

inline DataManager* FindProgress() { return Find(&Global::Metrics, kProgress); }
inline EventsServer* FindBus() { return Find(&Global::EventsServer, kBus); }
inline EventsServer* BusIfAlive() { return G::O ? G::O->EventsServer.Get() : nullptr; }

inline DataManager& Progress() { return Required(&Global::Metrics, kProgress); }
inline DataManager& Dictionary() { return Required(&Global::Dictionary, kDictionary); }
inline EventsServer& Bus() { return Required(&Global::EventsServer, kBus); }
inline LocalizationManager& Texts() { return Required(&Global::L10n, kTexts); }
inline ::Variables& RunState() { return Required(&Global::Variables, kRunState); }

template <class T>
void Raise(std::shared_ptr<T> event) {
  Bus().Invoke(std::move(event));
}
inline void RaiseStatus(const std::string& type) {
  auto ev = std::make_shared<UpdateStatusEvent>();
  ev->type = type;
  Raise(std::move(ev));
}
// The general text with that key, "" when its column is empty.
inline std::string Text(const std::string& key) { return Texts().GetText(key).value_or(""); }

inline float Number(const std::string& variable) {
  return static_cast<float>(Progress().GetVariable(variable).number);
}

}  // namespace GlobalServices
