#pragma once
// The player state's short names for the global object's services, on the one set of checked
// accessors (foundation/global/Services.hpp), so nothing dereferences a missing service:
//   Find*(): the service or null; a missing one is logged naming it, except once the engine
//            quits (teardown's unsubscribes find the services gone and say nothing).
//   BusIfAlive(): the bus or null without a word, for letting go of it while things die.
//   Progress() and the other references: for the game's operations, where a missing service
//            fails the operation with a message naming it.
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
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

namespace GlobalServices {

inline DataManager* FindProgress() { return Services::Metrics(); }
inline EventsServer* FindBus() { return Services::EventsServer(); }
inline EventsServer* BusIfAlive() { return Services::Peek(&Global::EventsServer); }

inline DataManager& Progress() { return Services::Require(&Global::Metrics, "Metrics"); }
inline DataManager& Dictionary() { return Services::Require(&Global::Dictionary, "Dictionary"); }
inline EventsServer& Bus() { return Services::Require(&Global::EventsServer, "EventsServer"); }
inline LocalizationManager& Texts() { return Services::Require(&Global::L10n, "L10n"); }
inline ::Variables& RunState() { return Services::Require(&Global::Variables, "Variables"); }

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
