#include "foundation/FoundationTypes.hpp"

#include "engine/EngineTypes.hpp"
#include "foundation/audio/AudioTypes.hpp"
#include "foundation/base/BaseTypes.hpp"
#include "foundation/data/DataStoreTypes.hpp"
#include "foundation/l10n/LocalizationTypes.hpp"
#include "foundation/net/NetTypes.hpp"

void RegisterFoundationTypes(engine::TypeRegistry& types) {
  engine::RegisterEngineTypes(types);
  RegisterBaseTypes(types);
  RegisterDataStoreTypes(types);
  RegisterLocalizationTypes(types);
  RegisterNetTypes(types);
  RegisterAudioTypes(types);
}
