#pragma once
// The one way to the services of the global object. Each accessor returns the service, or null
// after logging an error that names it when "Global" or that service is missing; once the
// engine is quitting a missing service is silent (teardown's unsubscribes log nothing).
// A returned pointer is good for this frame; keep a Handle beyond it.
//
//   if (DataManager* metrics = Services::Metrics()) metrics->SetVariable(...);
#include <stdexcept>
#include <string>

#include "engine/core/Object.hpp"
#include "foundation/global/Global.hpp"

class DataManager;
class LocalizationManager;

namespace Services {

::Settings* Settings();
::Variables* Variables();
DataManager* Dictionary();
DataManager* Metrics();
LocalizationManager* L10n();
::EventsServer* EventsServer();
::SceneLoader* SceneLoader();
::SimpleAudioManager* SimpleAudioManager();
::HTTPClient* HTTPClient();

// What is said of a missing service `name`.
std::string MissingMessage(const char* name);
// Logs that `name` is missing, unless the engine is quitting.
void ReportMissing(const char* name);

// Any service field of Global, for the subsystems that declare its type:
//   Services::Get(&Global::PlayerData, "PlayerData")
template <class T>
T* Get(engine::Handle<T> Global::*field, const char* name) {
  Global* global = G::O;
  T* service = global ? (global->*field).Get() : nullptr;
  if (!service) ReportMissing(name);
  return service;
}

// The service or null without a word: for letting go of a service while things die, where a
// missing one is expected.
template <class T>
T* Peek(engine::Handle<T> Global::*field) {
  Global* global = G::O;
  return global ? (global->*field).Get() : nullptr;
}

// For an operation that cannot go on without the service: throws std::runtime_error with
// MissingMessage(name), which the caller's guard logs; never a null dereference.
template <class T>
T& Require(engine::Handle<T> Global::*field, const char* name) {
  Global* global = G::O;
  T* service = global ? (global->*field).Get() : nullptr;
  if (!service) throw std::runtime_error(MissingMessage(name));
  return *service;
}

}  // namespace Services
