// The content build bakes every bundled scene's navmesh from the geometry a load of the scene
// sees, so the game loads the baked files and builds none.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/GameTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Paths.hpp"
#include "engine/nav/BakedNavMesh.hpp"
#include "engine/nav/SceneGeometry.hpp"
#include "engine/scene/SceneManager.hpp"

namespace {

TEST(BakedNavMeshTest, EveryBundledSceneWithNavigationGeometryHasAFittingBakedFile) {
  engine::LogCapture quiet;
  engine::Engine e;
  RegisterGameTypes(e.types());
  int withGeometry = 0;
  for (const auto& entry : std::filesystem::directory_iterator(engine::ContentDir() / "scenes")) {
    const std::string name = entry.path().stem().string();
    e.scenes().Inspect(name, [&](engine::Scene& scene) {
      std::vector<glm::vec3> vertices;
      std::vector<int> indices;
      engine::CollectNavigationGeometry(scene, vertices, indices);
      engine::BakedNavMesh baked;
      const engine::BakedRead read = engine::ReadBakedNavMesh(engine::BakedNavMeshFile(name), baked);
      if (indices.empty()) {
        EXPECT_EQ(read, engine::BakedRead::Missing) << name;
        return;
      }
      ++withGeometry;
      ASSERT_EQ(read, engine::BakedRead::Ok) << name;
      EXPECT_EQ(baked.geometryHash, engine::NavGeometryHash(vertices, indices, {})) << name;
    });
  }
  EXPECT_GE(withGeometry, 2);  // Base and Location1
}

}  // namespace
