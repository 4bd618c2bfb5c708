// A scene's navmesh baked ahead (as the content build does) is loaded with the scene instead of
// built; a file that no longer fits the geometry, or one that is damaged, is refused with a log
// and the mesh built at load; geometry from which no mesh can be built fails the load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/nav/BakedNavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

// A 20 m ground with a wall across it, at `wallX`, and an agent.
std::string Yard(float wallX = 0.0f) {
  // The ground's top lies at height 0. The wall is 12 m long on a 20 m ground, so it leaves 4 m
  // free at either end: there is no straight way from x = -5 to x = 5, but a way around exists.
  return R"({"objects": [
    {"name": "Ground", "position": [0, -0.1, 0],
     "components": [{"type": "BoxCollider", "size": [20, 0.2, 20], "navigationStatic": true}]},
    {"name": "Wall", "position": [)" + std::to_string(wallX) + R"(, 1, 0],
     "components": [{"type": "BoxCollider", "size": [1, 2, 12], "navigationStatic": true}]},
    {"name": "Walker", "position": [-5, 0, 0], "components": [{"type": "NavMeshAgent"}]}
  ]})";
}

class NavBakeTest : public ::testing::Test {
 protected:
  TempDir content;
  TempDir baked;
  // Needs the path of the folder above, so it is declared after it; it is also in place before the
  // engine is made.
  ScopedEnv navDir{"VALDRA_NAV_DIR", baked.path().string()};
  LogCapture log;
  Engine e;

  void SetUp() override {
    std::filesystem::create_directories(content.path() / "scenes");
    e.scenes().SetContentRoot(content.path().string());
    // Scene files name their components as text, so the types must be registered before a scene is
    // read.
    RegisterEngineTypes(e.types());
  }
  void Write(const std::string& scene, const std::string& text) {
    std::ofstream(content.path() / "scenes" / (scene + ".json")) << text;
  }
  std::filesystem::path File(const std::string& scene) const { return baked.path() / (scene + ".nav"); }
  void Bake(const std::string& scene) {
    // The scene is opened just for the bake and is not made the active one. An ASSERT inside the
    // lambda leaves the lambda alone, not this method.
    e.scenes().Inspect(scene, [&](Scene& s) {
      std::string error;
      ASSERT_TRUE(BakeSceneNavMesh(s, {}, BakedNavMeshFile(scene), &error)) << error;
    });
    // Stops here if the bake failed above, and also if the engine's own path for the file differs
    // from the one these tests damage.
    ASSERT_TRUE(std::filesystem::exists(File(scene)));
  }
  NavSystem& nav() { return NavSystem::Of(e); }
  // The agent can walk around the wall: the mesh is there and whole.
  bool WalksAroundTheWall() {
    auto* agent = e.Find("Walker")->GetComponent<NavMeshAgent>();
    // False when the scene has no mesh or the target is not accepted, so callers need no separate
    // check for a mesh.
    if (!nav().meshOf(*e.scenes().activeScene()) || !agent->SetDestination({5, 0, 0})) return false;
    // At most 600 ticks of 1/30 s, which is 20 s of game time, so an agent that gets stuck fails
    // the test instead of hanging it.
    for (int i = 0; i < 600; ++i) {
      e.Tick(1.0f / 30.0f);
      // The remaining distance is trusted only once the path is no longer pending.
      if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance()) return true;
    }
    return false;
  }
};

TEST_F(NavBakeTest, ALoadUsesTheBakedFileAndBuildsNothing) {
  Write("Yard", Yard());
  Bake("Yard");
  e.scenes().LoadScene("Yard");
  // Zero builds alone could also mean no mesh at all; the walk below rules that out.
  EXPECT_EQ(nav().buildsAtLoad(), 0);
  EXPECT_FALSE(log.Contains("navmesh of scene"));
  EXPECT_TRUE(WalksAroundTheWall());
}

TEST_F(NavBakeTest, WithoutABakedFileTheMeshIsBuiltAtLoadAndKeptForTheNextLoad) {
  Write("Yard", Yard());
  e.scenes().LoadScene("Yard");
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  EXPECT_EQ(log.Count("none baked"), 1u);
  // The geometry is the same, so the mesh from the first load is used again: neither the build
  // count nor the log count goes up.
  e.scenes().LoadScene("Yard");
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  EXPECT_EQ(log.Count("none baked"), 1u);
  EXPECT_TRUE(WalksAroundTheWall());
}

TEST_F(NavBakeTest, ChangedGeometryIsRebuiltAtLoadLoggedOnce) {
  Write("Yard", Yard());
  Bake("Yard");
  // Written after the bake, so the baked file describes a wall at x = 0 while the scene has it at
  // x = 2. The walk to x = 5 still has to pass it.
  Write("Yard", Yard(2.0f));  // the wall moved since the bake
  e.scenes().LoadScene("Yard");
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  EXPECT_EQ(log.Count("the geometry differs"), 1u);
  e.scenes().LoadScene("Yard");  // the same changed geometry: the mesh made at the first load
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  EXPECT_EQ(log.Count("the geometry differs"), 1u);
  EXPECT_TRUE(WalksAroundTheWall());
}

// One way to spoil a baked file, with the words the log must give as the reason for refusing it.
struct FileDamage {
  const char* what;
  std::function<void(std::string& bytes)> apply;
  const char* reason;
};

class NavBakedFileDamageTest : public NavBakeTest, public ::testing::WithParamInterface<FileDamage> {};

TEST_P(NavBakedFileDamageTest, IsRefusedLoggedAndTheMeshRebuilt) {
  Write("Yard", Yard());
  Bake("Yard");
  // The whole file is read as binary and the input closed at the end of the block, before the same
  // path is opened for writing.
  std::string bytes;
  {
    std::ifstream in(File("Yard"), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  GetParam().apply(bytes);
  std::ofstream(File("Yard"), std::ios::binary | std::ios::trunc) << bytes;

  e.scenes().LoadScene("Yard");
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  // Refused once, with one build in its place: a damaged file costs time at load but does not fail
  // it.
  EXPECT_EQ(log.Count("refused"), 1u);
  EXPECT_TRUE(log.Contains(GetParam().reason)) << (log.entries().empty() ? "" : log.entries().back().text);
  EXPECT_TRUE(WalksAroundTheWall());
}

// The rows reach different checks. An empty file is too short for a header, while 32 bytes pass
// that check and fail as truncated. A 99 at index 8 comes back in the log as the format number.
// The XOR flips one bit, so the byte is certain to change while the length stays right.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavBakedFileDamageTest,
    ::testing::Values(FileDamage{"Empty", [](std::string& b) { b.clear(); }, "shorter than its header"},
                      FileDamage{"HeaderOnly", [](std::string& b) { b.resize(32); }, "truncated"},
                      FileDamage{"Truncated", [](std::string& b) { b.resize(b.size() / 2); }, "truncated"},
                      FileDamage{"NotOurs", [](std::string& b) { b[0] = 'X'; }, "not a baked navmesh"},
                      FileDamage{"OtherFormat", [](std::string& b) { b[8] = 99; }, "format 99"},
                      FileDamage{"FlippedTileByte", [](std::string& b) { b[40] = static_cast<char>(b[40] ^ 0x10); },
                                 "damaged"}));

TEST_F(NavBakeTest, ABakedTileThatIsNotSaneIsRefusedEvenWithItsOwnHashRight) {
  Write("Yard", Yard());
  Bake("Yard");
  BakedNavMesh file;
  ASSERT_EQ(ReadBakedNavMesh(File("Yard"), file), BakedRead::Ok);
  // Eight bytes are cut from the tile itself and not from the file, so this passes the file reader
  // and has to be caught when the tile is turned into a mesh.
  file.tile.resize(file.tile.size() - 8);  // written again: the file's own checks pass
  ASSERT_TRUE(WriteBakedNavMesh(File("Yard"), file));
  e.scenes().LoadScene("Yard");
  EXPECT_EQ(nav().buildsAtLoad(), 1);
  EXPECT_TRUE(log.Contains("navmesh tile data refused"));
  EXPECT_TRUE(WalksAroundTheWall());
}

TEST_F(NavBakeTest, GeometryWithNothingWalkableFailsTheLoadNamingTheSceneAndKeepsTheWorld) {
  Write("Yard", Yard());
  // Loaded first so that there is a working world for the failed load to leave alone.
  e.scenes().LoadScene("Yard");
  // A post too thin for an agent to stand on: navigation geometry, but no mesh from it.
  Write("Post", R"({"objects": [{"name": "Post", "position": [0, 1, 0],
    "components": [{"type": "BoxCollider", "size": [0.2, 2, 0.2], "navigationStatic": true}]}]})");
  // Caught by hand because the message is checked too: it must name the scene and the navmesh.
  try {
    e.scenes().LoadScene("Post");
    FAIL() << "the load went on";
  } catch (const ContentError& error) {
    EXPECT_NE(std::string(error.what()).find("scene 'Post'"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("navmesh"), std::string::npos) << error.what();
  }
  // Nothing of the failed scene may remain, neither in the list of scenes nor among the objects.
  EXPECT_EQ(e.scenes().GetSceneByName("Post"), nullptr);
  ASSERT_NE(e.scenes().activeScene(), nullptr);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Yard");
  EXPECT_EQ(e.Find("Post"), nullptr);
  // The earlier scene's mesh must also have survived, which its name alone would not show.
  EXPECT_TRUE(WalksAroundTheWall());
}

TEST_F(NavBakeTest, ABakeOfASceneWithoutNavigationGeometryLeavesNoFile) {
  Write("Empty", R"({"objects": [{"name": "Lamp"}]})");
  // Left as if from a time when the scene still had geometry; the bake has to remove it, or a
  // later load would find it.
  std::ofstream(File("Empty")) << "stale";
  // Having nothing to bake counts as success, not as an error.
  e.scenes().Inspect("Empty", [&](Scene& s) { EXPECT_TRUE(BakeSceneNavMesh(s, {}, File("Empty"))); });
  EXPECT_FALSE(std::filesystem::exists(File("Empty")));
}

}  // namespace
}  // namespace engine::test
