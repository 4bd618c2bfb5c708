#pragma once
// The bundled game started as the runner starts it: every game type registered, "Globals" loaded
// from the sample content, with a fresh user data folder and a fake wall clock that live as long
// as the game. RunUntilScene ticks 60 frames a second into a scene (for the first scene, "Base":
// 2 s of "Globals" and the loading screen). Declare a LogCapture before the game to see its boot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameTypes.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace app_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The active scene's name; "" when there is none.
inline std::string ActiveScene(engine::Engine& e) {
  engine::Scene* active = e.scenes().activeScene();
  return active ? active->name() : std::string();
}

// Ticks frames of kFrame until `scene` is active, at most `maxFrames` [Limit: >= 0]; true when it is.
inline bool RunUntilScene(engine::Engine& e, std::string_view scene, int maxFrames = 900) {
  for (int i = 0; i < maxFrames && ActiveScene(e) != scene; ++i) e.Tick(kFrame);
  return ActiveScene(e) == scene;
}

// Taps the story popup on screen ("Windows/Popup") away through the pointer pipeline, as a
// player would, and ticks three seconds: its press and closing animations end, the queue moves
// on, and a popup whose task icon flew is gone (2 s after it closed). False when no popup was
// shown. While a popup is up it and its blocker swallow taps on the scene's windows under it.
inline bool TapPopupAway(engine::Engine& e) {
  engine::GameObject* button = e.Find("Windows/Popup/Button");
  if (!button || !engine::EventSystem::Of(e).TapObject(*button)) return false;
  for (int i = 0; i < 180; ++i) e.Tick(kFrame);
  return true;
}

class BootedGame {
 public:
  // The wall clock stands at `unixSeconds`, `utcOffsetSeconds` from UTC, until a test moves it.
  explicit BootedGame(std::int64_t unixSeconds = 1'800'000'000, std::int64_t utcOffsetSeconds = 0)
      : clock_(std::make_shared<engine::FakeClock>(unixSeconds, utcOffsetSeconds)) {
    RegisterGameTypes(e.types());
    e.scenes().LoadScene("Globals");
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  bool RunUntilScene(std::string_view scene, int maxFrames = 900) { return app_test::RunUntilScene(e, scene, maxFrames); }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }

 private:
  // Before the engine: it quits (and saves) into the folder before the folder goes.
  engine::test::TempDir dataDir_;
  engine::test::ScopedEnv dataEnv_{"VALDRA_DATA_DIR", dataDir_.path().string()};
  engine::ScopedClock clock_;

 public:
  engine::Engine e;
};

}  // namespace app_test
