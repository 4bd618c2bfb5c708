#pragma once
// The loading screen of "LoadingScene": one of three captioned screens (one names the stored
// incident date), the version line, blinking tips, and a progress bar that follows the loader;
// at progress 1 the screen fades out.
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "foundation/base/MegaBehavior.hpp"

class LoadingSceneAgent : public MegaBehavior {
 public:
  int incidentDaysAgo = 0;
  engine::Handle<engine::GameObject> loadingBar;
  engine::Handle<engine::GameObject> loadingItem;
  std::vector<engine::Handle<engine::GameObject>> screens = std::vector<engine::Handle<engine::GameObject>>(3);
  float progress = 0.0f;
  int currScreenIndex = 0;
  float screenTime = 0.0f;
  engine::Handle<engine::CanvasGroup> canvas;
  engine::Handle<engine::TextMesh> loadingItemLabel;
  int currLoadingItemIndex = 0;
  std::vector<std::string> loadingItemsNames;

  void OnLoadingProgress(const std::string& sceneName, float p);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // An object by name in the loading scene first, then among all active objects.
  engine::GameObject* FindByName(const std::string& name) const;
  void SetLabel(const std::string& objectName, const std::string& text) const;
  int ChooseIncidentScreen();
  std::string Caption(int screenIndex);
  void ShowTip(int index);

  std::int64_t incidentDate_ = 0;
};
