#pragma once
// Every scene switch of the game: the loading scene goes up, the old scene goes, the target loads
// in the background with its progress shown, the opening is counted, the special-offer and
// daily-reward windows may open, and the loading scene goes down after a delay. Requests while a
// switch runs are ignored.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/base/MegaBehavior.hpp"

class SceneLoader : public MegaBehavior {
 public:
  using ProgressAction = std::function<void(const std::string& sceneName, float progress)>;

  struct Loading {
    std::shared_ptr<engine::AsyncOperation> op;
    float progress = 0.0f;
    bool isDone = false;
  };

  std::string loadingSceneName;
  float delayBeforHideLoadingScene = 0.0f;
  bool unloadLoadingScene = true;
  Loading loading;
  std::string prevSceneName;
  std::string nextSceneName;

  void Load(const std::string& sceneName);
  bool busy() const { return busy_; }
  // The post-load checks, also for callers: the special offer of the active scene that is due
  // opens through the scene's window router; then the daily-reward window when it is due.
  void ShowSpecialOffer();
  void ShowDailyReward();

  // Listeners run in subscription order; `owner` keeps a dead listener from being called.
  void AddProgressListener(engine::Handle<engine::Object> owner, const void* key, ProgressAction action);
  void RemoveProgressListener(const void* key);

 private:
  struct Listener {
    engine::Handle<engine::Object> owner;
    const void* key;
    ProgressAction action;
  };

  void OnLoadingSceneLoaded(engine::Scene& scene);
  engine::Routine LoadingRoutine();
  void OnLoadCompleted(engine::AsyncOperation& op);
  void CountOpening(const std::string& sceneName);
  void HideLoadingScene();
  void Notify(float progress);

  bool busy_ = false;
  int loadedHandler_ = 0;
  engine::Handle<engine::Scene> previousScene_;
  engine::Handle<engine::Scene> loadingScene_;
  std::vector<Listener> listeners_;
};
