/*
 * Each accessor passes a Global member and its name to Get, which reads G::O afresh on each call
 * and reports through ReportMissing when it finds nothing.
 */
#include "foundation/global/Services.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/SceneLoader.hpp"

namespace Services {

// Tells the two causes apart: "The global object has no Metrics" when G::O is set, "No global
// object: service Metrics is out of reach" when it is not.
std::string MissingMessage(const char* name) {
  return G::O ? std::string("The global object has no ") + name
              : std::string("No global object: service ") + name + " is out of reach";
}

// HasCurrent comes first because Current needs an engine to return; with no engine at all the
// error is still logged.
void ReportMissing(const char* name) {
  if (engine::Engine::HasCurrent() && engine::Engine::Current().quitting()) return;
  engine::Log::Error(MissingMessage(name));
}

::Settings* Settings() { return Get(&Global::Settings, "Settings"); }
::Variables* Variables() { return Get(&Global::Variables, "Variables"); }
// Dictionary and Metrics share one type, so the name is what tells them apart in the log.
DataManager* Dictionary() { return Get(&Global::Dictionary, "Dictionary"); }
DataManager* Metrics() { return Get(&Global::Metrics, "Metrics"); }
LocalizationManager* L10n() { return Get(&Global::L10n, "L10n"); }
::EventsServer* EventsServer() { return Get(&Global::EventsServer, "EventsServer"); }
::SceneLoader* SceneLoader() { return Get(&Global::SceneLoader, "SceneLoader"); }
::SimpleAudioManager* SimpleAudioManager() { return Get(&Global::SimpleAudioManager, "SimpleAudioManager"); }
::HTTPClient* HTTPClient() { return Get(&Global::HTTPClient, "HTTPClient"); }

}  // namespace Services
