/*
 * Gathers the registrations of the engine and of the foundation's modules into one call on a
 * single registry. The engine's types go in first, then each module adds its own.
 */
#include "foundation/FoundationTypes.hpp"

#include "engine/EngineTypes.hpp"
#include "foundation/audio/AudioTypes.hpp"
#include "foundation/base/BaseTypes.hpp"
#include "foundation/data/DataStoreTypes.hpp"
#include "foundation/events/EventHostTypes.hpp"
#include "foundation/global/GlobalTypes.hpp"
#include "foundation/l10n/LocalizationTypes.hpp"
#include "foundation/net/NetTypes.hpp"
#include "foundation/scenes/SceneTypes.hpp"
#include "foundation/utils/UtilsTypes.hpp"
#include "foundation/ui/UiWidgetTypes.hpp"

// A new module's registration belongs in this list, ahead of the one for Global if Global refers
// to it.
void RegisterFoundationTypes(engine::TypeRegistry& types) {
  engine::RegisterEngineTypes(types);
  RegisterBaseTypes(types);
  RegisterDataStoreTypes(types);
  RegisterLocalizationTypes(types);
  RegisterNetTypes(types);
  RegisterAudioTypes(types);
  RegisterEventHostTypes(types);
  RegisterSceneTypes(types);
  RegisterUtilsTypes(types);
  RegisterUiWidgetTypes(types);
  // Global refers to the services above, so it goes last.
  RegisterGlobalTypes(types);
}
