#include "app/GameTypes.hpp"

#include "foundation/FoundationTypes.hpp"
#include "player/PlayerTypes.hpp"
#include "ui/UiTypes.hpp"

void RegisterGameTypes(engine::TypeRegistry& types) {
  // A subsystem whose library lands adds its one registration here, below the one it builds on.
  RegisterFoundationTypes(types);
  RegisterPlayerTypes(types);
  RegisterUiTypes(types);
}
