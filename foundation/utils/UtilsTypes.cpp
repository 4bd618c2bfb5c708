/*
 * Binds two component classes to the names content uses; FPS also exposes one field.
 */
#include "foundation/utils/UtilsTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/utils/FPS.hpp"
#include "foundation/utils/TestSceneAgent.hpp"

void RegisterUtilsTypes(engine::TypeRegistry& types) {
  types.Register<FPS>("FPS").Field("FPSText2", &FPS::FPSText2);
  types.Register<TestSceneAgent>("TestSceneAgent");
}
