#pragma once
// The start-up step in "Globals": 2 s after the scene starts, switch to the first game scene.
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"

class onGlobalsLoaded : public engine::Behaviour {
 public:
  enum class SceneIndex : int { Scene0 = 0, Scene1, Scene2, Scene3, Scene4, Scene5, Scene6 };

  SceneIndex nextSceneIndex = SceneIndex::Scene0;
  bool useLoadingScreen = true;
  std::vector<std::string> scenesIndexes = std::vector<std::string>(7);

  void StartWithDelay();

 protected:
  void Start() override;
};
