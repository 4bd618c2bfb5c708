/*
 * Checks that LibUtils::ObjectProps mirrors the placement of the object it sits on, first with a
 * panel built from inline JSON and then with a bar from the sample loading scene. Both tests fix
 * the screen size before building anything, then read the Transform and RectTransform snapshots
 * straight from the component. The first test compares them right after the build and again after
 * one tick, while the second boots a whole GameWorld and runs a frame before looking.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/base/LibUtils.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace {

// Placed from content, the snapshots hold the object's place when it is enabled and after each
// frame; an object without a rectangle transform leaves that snapshot alone.
TEST(LibUtilsObjectProps, SnapshotsFollowTheTransformFromContent) {
  engine::test::ScopedScreen screen{800, 600};
  engine::Engine e;
  engine::RegisterEngineTypes(e.types());
  // The content names its components by string, so both sets of types are registered before Build
  // reads it.
  RegisterFoundationTypes(e.types());
  engine::GameObject* canvas = engine::test::MakeCanvas(e);
  const auto tree = nlohmann::json::parse(R"({"name": "Panel", "position": [1, 2, 0], "components": [
      {"type": "RectTransform", "anchoredPosition": [30, -40], "sizeDelta": [200, 100]},
      {"type": "LibUtils.ObjectProps"}],
    "children": [{"name": "Plain", "position": [5, 0, 0], "components": [{"type": "LibUtils.ObjectProps"}]}]})");
  auto roots = e.scenes().Build(tree, "resources/Panel.json", e.scenes().EnsureActiveScene(), canvas);
  auto* props = roots.at(0)->GetComponent<LibUtils::ObjectProps>();
  ASSERT_NE(props, nullptr);
  // No frame has run yet, so these values can only come from the component being enabled during
  // Build.
  EXPECT_EQ(props->RectTransform.anchoredPosition, glm::vec3(30, -40, 0));
  EXPECT_EQ(props->RectTransform.rect.width, 200.0f);
  EXPECT_EQ(props->RectTransform.rect.height, 100.0f);

  // The live component is moved here, and the snapshot is compared only after a tick has refreshed
  // it.
  roots[0]->GetComponent<engine::RectTransform>()->SetAnchoredPosition({-7, 8});
  e.Tick(0.02f);
  EXPECT_EQ(props->RectTransform.anchoredPosition, glm::vec3(-7, 8, 0));
  EXPECT_EQ(props->Transform.localPosition, roots[0]->transform().localPosition());
  EXPECT_EQ(props->Transform.position, roots[0]->transform().position());

  // Plain has no RectTransform in the content, so its Transform snapshot is filled while the
  // rectangle one stays at zero.
  auto* plain = roots[0]->GetChild(0)->GetComponent<LibUtils::ObjectProps>();
  EXPECT_EQ(plain->Transform.localPosition, glm::vec3(5, 0, 0));
  EXPECT_EQ(plain->RectTransform.anchoredPosition, glm::vec3(0));
}

// The sample loading screen carries one on its progress bar.
TEST(LibUtilsObjectProps, TheSampleLoadingBarIsSnapshot) {
  engine::test::ScopedScreen screen{1920, 1080};
  game_test::GameWorld world;
  world.engine.scenes().SetContentRoot(VALDRA_CONTENT_DIR);
  world.Boot([](engine::GameObject& go, Global& g) { g.SceneLoader = go.AddComponent<SceneLoader>(); });
  world.engine.scenes().LoadScene("LoadingScene", engine::LoadSceneMode::Additive);
  world.Frames(1);
  engine::GameObject* bar = world.engine.Find("LoadingCanvas/Content/LoadingBar");
  ASSERT_NE(bar, nullptr);
  auto* props = bar->GetComponent<LibUtils::ObjectProps>();
  ASSERT_NE(props, nullptr);
  // These numbers are the sample scene's layout at 1920 by 1080, so moving or resizing the bar in
  // the content means changing them here.
  EXPECT_EQ(props->RectTransform.anchoredPosition, glm::vec3(0, -450, 0));
  EXPECT_EQ(props->RectTransform.rect.width, 1240.0f);
  EXPECT_EQ(props->Transform.position, bar->transform().position());
}

}  // namespace
