/*
 * Hands the scene components to the engine's type registry, tying a string name to each listed
 * field or operation through a member pointer. Renaming a C++ member leaves its registered name as
 * it was, so the strings can stay stable for content.
 */
#include "foundation/scenes/SceneTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/scenes/LoadingSceneAgent.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/scenes/onGlobalsLoaded.hpp"

void RegisterSceneTypes(engine::TypeRegistry& types) {
  // StartWithDelay is also the string that onGlobalsLoaded::Start gives to Invoke, so the two
  // spellings must stay equal.
  types.Register<onGlobalsLoaded>("onGlobalsLoaded")
      .Field("nextSceneIndex", &onGlobalsLoaded::nextSceneIndex)
      .Field("useLoadingScreen", &onGlobalsLoaded::useLoadingScreen)
      .Field("scenesIndexes", &onGlobalsLoaded::scenesIndexes)
      .Operation("StartWithDelay", &onGlobalsLoaded::StartWithDelay);
  types.Register<SceneLoader>("SceneLoader")
      .Field("loadingSceneName", &SceneLoader::loadingSceneName)
      .Field("delayBeforHideLoadingScene", &SceneLoader::delayBeforHideLoadingScene)
      .Field("unloadLoadingScene", &SceneLoader::unloadLoadingScene);
  types.Register<LoadingSceneAgent>("LoadingSceneAgent")
      .Field("incidentDaysAgo", &LoadingSceneAgent::incidentDaysAgo)
      .Field("loadingBar", &LoadingSceneAgent::loadingBar)
      .Field("loadingItem", &LoadingSceneAgent::loadingItem)
      .Field("screens", &LoadingSceneAgent::screens);
}
