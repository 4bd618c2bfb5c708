/*
 * Runs navigation through the whole engine: a scene is written to disk as JSON, loaded, and ticked
 * while its agent component walks. Loading yields a navmesh from the marked colliders and a crowd
 * for the scene, and the agent joins that crowd when it is enabled. During ticks the crowd's
 * movement is carried into the object's transform, and a transform changed by other code is
 * carried back as a teleport. The tests read the transform as well as the agent, so they cover
 * this exchange in both directions. They also cover disabling, destroying, copying, replacing the
 * scene, bad settings and agents that carry a rigidbody.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavCrowd.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {

// A 20 m ground with a 12 m wall across its middle, as box colliders, and an agent at x = -5.
constexpr const char* kScene = R"({"objects": [
  {"name": "Ground", "position": [0, -0.1, 0],
   "components": [{"type": "BoxCollider", "size": [20, 0.2, 20], "navigationStatic": true}]},
  {"name": "Wall", "position": [0, 1, 0],
   "components": [{"type": "BoxCollider", "size": [1, 2, 12], "navigationStatic": true}]},
  {"name": "Zone", "position": [-5, 1, -4],
   "components": [{"type": "BoxCollider", "size": [4, 2, 4], "isTrigger": true, "navigationStatic": true}]},
  {"name": "Crate", "position": [5, 0.5, -4], "components": [{"type": "BoxCollider"}]},
  {"name": "Walker", "position": [-5, 0, 0],
   "components": [{"type": "NavMeshAgent", "speed": 3, "stoppingDistance": 0.2}]}
]})";

// The scene and agent pointers are borrowed from the engine and go stale once the scene is
// replaced or the object destroyed. The directory is declared before the engine, so it outlives
// it.
class NavMeshAgentTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;
  TempDir dir;
  Engine e;
  LogCapture log;
  Scene* scene = nullptr;
  NavMeshAgent* agent = nullptr;

  // Has to run before any load: writing a file does not create its folder, and the component names
  // in the JSON are looked up among the registered types.
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "scenes");
    e.scenes().SetContentRoot(dir.path().string());
    RegisterEngineTypes(e.types());
  }
  void Load(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the scene is read. Without an object called Walker, the agent pointer stays as
    // it was.
    std::ofstream(dir.path() / "scenes/Yard.json") << text;
    scene = &e.scenes().LoadScene("Yard");
    if (GameObject* w = e.Find("Walker")) agent = w->GetComponent<NavMeshAgent>();
  }
  // Dereferences without a check, so it is for tests whose loaded scene has a crowd.
  NavCrowd& crowd() { return *NavSystem::Of(e).crowdOf(*scene); }
  bool Arrived() const { return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance(); }
  // Ticks before it checks, so a success is at least 1; -1 means the limit ran out.
  int TickUntilArrived(int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      e.Tick(kDt);
      if (Arrived()) return i + 1;
    }
    return -1;
  }
  // Read from the transform and not from the crowd, so a position that the agent failed to write
  // back would be noticed.
  glm::vec3 position() const { return agent->transform().position(); }
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec3(a.x - b.x, 0, a.z - b.z)); }
};

TEST_F(NavMeshAgentTest, TheSceneNavmeshIsReadyWhenItsAgentsWakeAndTheyWalkAroundTheWall) {
  Load(kScene);
  ASSERT_NE(NavSystem::Of(e).meshOf(*scene), nullptr);
  ASSERT_TRUE(agent->isOnNavMesh());  // placed in OnEnable: the mesh was there before
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  EXPECT_TRUE(agent->pathPending());

  bool facedItsMotion = false;
  for (int i = 0; i < 600 && !Arrived(); ++i) {
    e.Tick(kDt);
    const glm::vec3 p = position();
    EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 6.0f) << "inside the wall";
    glm::vec3 v = agent->velocity();
    v.y = 0;
    // Below 1 m/s the direction is too unsteady to judge, and a zero vector cannot be normalised.
    if (glm::length(v) > 1.0f) {
      const glm::vec3 forward = agent->transform().rotation() * glm::vec3(0, 0, 1);
      // The agent turns at a limited rate and lags behind in corners, so one frame within about 18
      // degrees of its motion is enough (the cosine of 18 degrees is about 0.95).
      if (glm::dot(glm::normalize(forward), glm::normalize(v)) > 0.95f) facedItsMotion = true;
    }
  }
  ASSERT_TRUE(Arrived());
  EXPECT_TRUE(facedItsMotion);
  // The stopping distance of 0.2 from the scene plus a margin of 0.05; the 0.25 in later tests is
  // the same sum.
  EXPECT_LE(Flat(position(), {5, 0, 0}), 0.2f + 0.05f);
  EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, TriggersAndCollidersNotMarkedForNavigationDoNotShapeTheMesh) {
  Load(kScene);
  NavMesh* mesh = NavSystem::Of(e).meshOf(*scene);
  ASSERT_NE(mesh, nullptr);
  glm::vec3 on;
  // Inside the trigger zone and under the unmarked crate the ground is walkable.
  ASSERT_TRUE(mesh->FindNearest({-5, 0, -4}, {0.1f, 1.0f, 0.1f}, on));
  EXPECT_NEAR(on.y, 0.0f, 0.3f);
  EXPECT_TRUE(mesh->FindNearest({5, 0, -4}, {0.1f, 1.0f, 0.1f}, on));
}

TEST_F(NavMeshAgentTest, AZeroFrameMovesAndTurnsNothing) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  for (int i = 0; i < 15; ++i) e.Tick(kDt);
  const glm::vec3 at = position();
  const glm::quat facing = agent->transform().rotation();
  // A tick of zero length, as in a paused game. Both comparisons are exact, so even rounding from
  // writing the pose back would fail.
  for (int i = 0; i < 10; ++i) e.Tick(0.0f);
  EXPECT_EQ(position(), at);
  EXPECT_EQ(agent->transform().rotation(), facing);
}

TEST_F(NavMeshAgentTest, StandingStillKeepsTheFacing) {
  Load(kScene);
  const glm::quat facing = glm::angleAxis(glm::radians(70.0f), glm::vec3(0, 1, 0));
  // The facing is set by hand, to a value that no walk here would produce by chance.
  agent->transform().SetRotation(facing);
  agent->SetDestination({-5, 0, 0});  // where it stands
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  agent->SetDestination({5, 0, -8});
  // Now there is a path but no motion. An agent that turned towards its path instead of its
  // velocity would fail here.
  agent->SetStopped(true);
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  // Compares the directions faced and not the quaternions, since q and -q are the same rotation
  // but differ as numbers.
  EXPECT_LT(glm::length(agent->transform().rotation() * glm::vec3(0, 0, 1) - facing * glm::vec3(0, 0, 1)), 1e-4f);
  EXPECT_TRUE(agent->hasPath());
}

TEST_F(NavMeshAgentTest, CodeThatMovesTheObjectTeleportsTheAgent) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  // Written straight to the transform without telling the agent, which has to notice the
  // difference on the next tick.
  agent->transform().SetPosition({3, 0, -8});
  e.Tick(kDt);
  EXPECT_LT(Flat(position(), {3, 0, -8}), 0.3f);  // one frame's walk from there, not from the old place
  EXPECT_GT(TickUntilArrived(), 0);
  EXPECT_LE(Flat(position(), {5, 0, 0}), 0.25f);
  // A turn written by code alone is no teleport.
  const glm::vec3 at = position();
  agent->transform().SetRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
  e.Tick(kDt);
  EXPECT_EQ(position(), at);
}

// Losing the mesh must not pull the object back. It stays exactly where code put it, a warning is
// logged, and the agent rejoins by itself once it is moved onto the mesh.
TEST_F(NavMeshAgentTest, CodeThatMovesTheObjectOffTheMeshTakesTheAgentOff) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  e.Tick(kDt);
  agent->transform().SetPosition({40, 0, 0});
  e.Tick(kDt);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains("no navmesh within the placement box"));
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  EXPECT_EQ(position(), glm::vec3(40, 0, 0));
  // Moved back onto the mesh, it is placed again.
  agent->transform().SetPosition({-5, 0, 8});
  e.Tick(kDt);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({5, 0, 8}));
}

TEST_F(NavMeshAgentTest, WarpMovesTheObjectAndKeepsTheDestination) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  e.Tick(kDt);
  ASSERT_TRUE(agent->Warp({4, 0.5f, -8}));
  // Checked before any tick: a warp has to move the object at once, not on the next frame.
  EXPECT_LT(Flat(position(), {4, 0, -8}), 1e-3f);
  EXPECT_GT(TickUntilArrived(), 0);
  EXPECT_LE(Flat(position(), {5, 0, 0}), 0.25f);
  // A refused warp leaves the object where it stood.
  EXPECT_FALSE(agent->Warp({40, 0, 0}));
  EXPECT_LE(Flat(position(), {5, 0, 0}), 0.25f);
}

TEST_F(NavMeshAgentTest, AnAgentPlacedOffTheMeshIsKeptOff) {
  std::string text = kScene;
  // The pattern is 10 characters long and occurs once in the scene, as the walker's position. It
  // has to match the text exactly, because replace throws when find comes back empty-handed. The
  // new place is 5 m beyond the ground's edge.
  text.replace(text.find("[-5, 0, 0]"), 10, "[-5, 0, 15]");
  Load(text);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains("NavMeshAgent on 'Walker': no navmesh within the placement box"));
  EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  EXPECT_EQ(position(), glm::vec3(-5, 0, 15));
}

TEST_F(NavMeshAgentTest, DisabledItLeavesTheCrowdEnabledItIsPlacedAgain) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  agent->SetEnabled(false);
  // No tick in between: disabling takes the agent out of the crowd immediately, and enabling below
  // puts it back just as directly.
  EXPECT_EQ(crowd().agentCount(), 0);
  EXPECT_FALSE(agent->hasPath());
  const glm::vec3 at = position();
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  EXPECT_EQ(position(), at);

  agent->SetSpeed(0.0f);  // kept while off and applied when placed
  agent->SetEnabled(true);
  EXPECT_EQ(crowd().agentCount(), 1);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_TRUE(agent->SetDestination({5, 0, 0}));
  for (int i = 0; i < 10; ++i) e.Tick(kDt);
  // Ten ticks with a destination and no movement show that the zero speed set while disabled
  // reached the new crowd agent.
  EXPECT_LT(Flat(position(), at), 1e-3f);
}

TEST_F(NavMeshAgentTest, ADestroyedAgentIsReleasedAtTheFlush) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  e.Tick(kDt);
  // From here on the test looks at the crowd and leaves the agent pointer alone, because its
  // object goes away during the next tick.
  e.Destroy(&agent->gameObject());
  e.Tick(kDt);
  EXPECT_EQ(crowd().agentCount(), 0);
  e.Tick(kDt);  // nothing left that names it
}

// With no collider there is nothing to build from. The load still succeeds, and the agent logs the
// reason and turns destinations down.
TEST_F(NavMeshAgentTest, ASceneWithoutNavigationGeometryHasNoNavmesh) {
  Load(R"({"objects": [{"name": "Walker", "components": [{"type": "NavMeshAgent"}]}]})");
  EXPECT_EQ(NavSystem::Of(e).meshOf(*scene), nullptr);
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_TRUE(log.Contains("scene 'Yard' has no navmesh"));
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  e.Tick(kDt);
}

TEST_F(NavMeshAgentTest, ASceneReplacedWhileItsAgentsWalkTakesItsNavmeshAlong) {
  Load(kScene);
  agent->SetDestination({5, 0, 0});
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  std::ofstream(dir.path() / "scenes/Field.json") << kScene;
  Scene& field = e.scenes().LoadScene("Field");
  // The ticks let the replacement finish before the old scene is looked up. The fixture's own
  // pointers belong to the old scene by then, so the rest works with the new scene and a walker
  // found afresh.
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  EXPECT_EQ(e.scenes().GetSceneByName("Yard"), nullptr);
  NavCrowd* next = NavSystem::Of(e).crowdOf(field);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->agentCount(), 1);  // the new scene's own walker only
  auto* walker = e.Find("Walker")->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(walker->SetDestination({5, 0, 0}));
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  EXPECT_TRUE(walker->hasPath());
}

// Every bad value replaces the walker's speed and stopping distance in a fresh copy of the scene,
// so one fault is tried at a time. Height is refused at 0 already; the others are tried below
// zero.
TEST_F(NavMeshAgentTest, AgentSettingsOutOfTheirLimitsFailTheLoadNamingTheField) {
  for (const char* field : {R"("speed": -1)", R"("stoppingDistance": -0.5)", R"("radius": -1)", R"("height": 0)",
                            R"("acceleration": -2)", R"("angularSpeed": -90)"}) {
    std::string text = kScene;
    const std::string settings = R"("speed": 3, "stoppingDistance": 0.2)";
    text.replace(text.find(settings), settings.size(), field);
    std::ofstream(dir.path() / "scenes/Bad.json") << text;
    try {
      e.scenes().LoadScene("Bad");
      // Reached when the load did not throw. The failure is recorded without leaving the loop, so
      // the remaining fields are still tried.
      ADD_FAILURE() << field << " was taken";
    } catch (const std::exception& error) {
      // Cuts the name out from between the first two quotes: in "speed": -1 the second quote is at
      // index 6, which gives 5 characters from index 1.
      const std::string name = std::string(field).substr(1, std::string(field).find('"', 1) - 1);
      EXPECT_NE(std::string(error.what()).find("scenes/Bad.json"), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
    }
  }
}

TEST_F(NavMeshAgentTest, ALiveCopyTakesTheSettingsAsTheyAreNowAndIsAnAgentOfItsOwn) {
  Load(kScene);
  // The values differ from the scene file's speed of 3 and stopping distance of 0.2, so a copy
  // made from the file instead of the live object would be caught.
  agent->radius = 0.3f;
  agent->angularSpeed = 45.0f;
  agent->SetSpeed(1.5f);
  agent->SetStoppingDistance(0.7f);
  agent->SetStopped(true);
  agent->SetDestination({5, 0, 0});
  GameObject* copy = e.Instantiate(agent->gameObject());
  auto* twin = copy->GetComponent<NavMeshAgent>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->radius, 0.3f);
  EXPECT_EQ(twin->angularSpeed, 45.0f);
  EXPECT_EQ(twin->speed(), 1.5f);
  EXPECT_EQ(twin->stoppingDistance(), 0.7f);
  EXPECT_TRUE(twin->isStopped());
  EXPECT_TRUE(twin->isOnNavMesh());
  EXPECT_EQ(crowd().agentCount(), 2);
  // Settings are copied, but the walk is not: the original has a destination and the copy starts
  // without a path.
  EXPECT_FALSE(twin->hasPath());
  twin->SetStopped(false);
  ASSERT_TRUE(twin->Warp({-5, 0, 5}));  // out of the original's way: the crowd keeps agents apart
  EXPECT_TRUE(twin->SetDestination({-5, 0, 8}));
  // One second of ticks. At 1.5 m/s the copy could cover at most 1.5 m, so 0.5 m leaves room for
  // the search and for speeding up.
  for (int i = 0; i < 30; ++i) e.Tick(kDt);
  EXPECT_LT(Flat(position(), {-5, 0, 0}), 1e-3f);  // the original stays stopped
  EXPECT_GT(Flat(copy->transform().position(), {-5, 0, 5}), 0.5f);
}

// Whether the rigidbody is moved by physics or is kinematic.
struct BodyCase {
  const char* what;
  bool kinematic;
};

class NavMeshAgentBodyTest : public NavMeshAgentTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(NavMeshAgentBodyTest, ARigidbodyFollowsTheAgent) {
  std::string text = kScene;
  const std::string agentJson = R"({"type": "NavMeshAgent", "speed": 3, "stoppingDistance": 0.2})";
  // The collider and the body are spliced in behind the agent, in the same component list. The
  // searched text has to stay identical to the scene's, or replace throws.
  text.replace(text.find(agentJson), agentJson.size(),
               agentJson + R"(, {"type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.4, "height": 2},
                  {"type": "Rigidbody", "freezeRotation": true, "isKinematic": )" +
                   std::string(GetParam().kinematic ? "true" : "false") + "}");
  Load(text);
  auto* body = agent->gameObject().GetComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
  // Starts out true for a kinematic body, which skips the velocity check. A simulated body has to
  // match the agent's velocity in at least one frame above 1 m/s.
  bool bodyMovedWithIt = GetParam().kinematic;
  int frames = 0;
  for (; frames < 600 && !Arrived(); ++frames) {
    e.Tick(kDt);
    EXPECT_NEAR(position().y, 0.0f, 0.3f) << "frame " << frames;  // neither falls nor floats off
    EXPECT_FALSE(std::abs(position().x) < 0.5f && std::abs(position().z) < 6.0f) << "inside the wall";
    if (!GetParam().kinematic && glm::length(agent->velocity()) > 1.0f &&
        glm::length(body->velocity() - agent->velocity()) < 1e-3f)
      bodyMovedWithIt = true;
  }
  ASSERT_LT(frames, 600) << "never arrived";
  EXPECT_TRUE(bodyMovedWithIt);
  EXPECT_LE(Flat(position(), {5, 0, 0}), 0.25f);
  const glm::vec3 at = position();
  for (int i = 0; i < 30; ++i) e.Tick(kDt);
  EXPECT_LT(glm::length(position() - at), 1e-3f);  // and stays where it arrived
  // After a warp the body must not drag the object back to where it stood, so a few ticks pass
  // before the check.
  ASSERT_TRUE(agent->Warp({-5, 0, 8}));
  for (int i = 0; i < 5; ++i) e.Tick(kDt);
  EXPECT_LT(Flat(position(), {-5, 0, 8}), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavMeshAgentBodyTest,
                         ::testing::Values(BodyCase{"simulated", false}, BodyCase{"kinematic", true}),
                         [](const auto& info) { return std::string(info.param.what); });

// The target is on the mesh, so the refusal comes from the agent being disabled and not from the
// place.
TEST_F(NavMeshAgentTest, ADisabledAgentRefusesAWarp) {
  Load(kScene);
  agent->SetEnabled(false);
  EXPECT_FALSE(agent->Warp({3, 0, 3}));
  EXPECT_TRUE(log.Contains("warp refused, the agent is in no crowd"));
  EXPECT_EQ(position(), glm::vec3(-5, 0, 0));
}

}  // namespace engine::test
