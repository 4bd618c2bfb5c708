#pragma once
// The services of the global object that the player state works through. A missing one is a
// content error and fails with a message naming it.
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

namespace GlobalServices {

template <class T>
T& Required(const engine::Handle<T>& handle, const char* what) {
  T* service = handle.Get();
  if (!service) throw std::runtime_error(std::string("No ") + what + " on the global object");
  return *service;
}

inline Global& O() {
  if (!G::O) throw std::runtime_error("No global object");
  return *G::O;
}
inline DataManager& Progress() { return Required(O().Metrics, "progress store (Metrics)"); }
inline DataManager& Dictionary() { return Required(O().Dictionary, "static data store (Dictionary)"); }
inline EventsServer& Bus() { return Required(O().EventsServer, "event bus (EventsServer)"); }
inline LocalizationManager& Texts() { return Required(O().L10n, "localization (L10n)"); }
inline ::Variables& RunState() { return Required(O().Variables, "run state (Variables)"); }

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
