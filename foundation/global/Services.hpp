#pragma once
// The one way to the services of the global object. Each accessor returns the service, or null
// after logging an error that names it when "Global" or that service is missing; once the
// engine is quitting a missing service is silent (teardown's unsubscribes log nothing).
// A returned pointer is good for this frame; keep a Handle beyond it.
//
//   if (DataManager* metrics = Services::Metrics()) metrics->SetVariable(...);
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

}  // namespace Services
