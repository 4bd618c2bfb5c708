#include "app/GameTypes.hpp"

#include "combat/CombatTypes.hpp"
#include "foundation/FoundationTypes.hpp"
#include "level/LevelTypes.hpp"
#include "player/PlayerTypes.hpp"
#include "production/ProductionTypes.hpp"
#include "ui/UiTypes.hpp"

void RegisterGameTypes(engine::TypeRegistry& types) {
  // A subsystem whose library lands adds its one registration here, below the one it builds on.
  RegisterFoundationTypes(types);
  RegisterPlayerTypes(types);
  RegisterLevelTypes(types);
  RegisterCombatTypes(types);
  RegisterUiTypes(types);
  RegisterProductionTypes(types);
}
