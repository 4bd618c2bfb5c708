/*
 * Drives a crowd of agents over a navmesh built from a ground with a wall across it, and checks
 * what the crowd reports back. A test adds an agent, gives it a destination, steps the crowd by
 * hand and reads position, path and velocity between the steps. Arrival is judged from the pending
 * flag and the remaining distance together, the way a game would poll it. The parameterised suites
 * run one body over a table of cases, while the single tests cover stopping, repeated requests,
 * new destinations mid-walk, stale ids and a full crowd.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/nav/NavCrowd.hpp"
#include "engine/nav/NavMesh.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace engine::test {

// Members are built in declaration order: the geometry feeds the mesh and the mesh feeds the
// crowd, so reordering them would read a member that does not exist yet. GoogleTest makes a new
// fixture for every test, so no agent carries over.
class NavCrowdTest : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 30.0f;
  Triangles geometry = GroundWithWall();
  std::unique_ptr<NavMesh> mesh = NavMesh::Build(geometry.vertices, geometry.indices);
  NavCrowd crowd{*mesh};

  // The pending check comes first because the distance means nothing until a path is known. The
  // comparison is inclusive: with a stopping distance of 0 the crowd has to report a remaining
  // distance of exactly 0, not merely a small one.
  static bool Arrived(const NavCrowd& c, AgentId a) {
    return !c.pathPending(a) && c.remainingDistance(a) <= c.stoppingDistance(a);
  }
  // Steps until the agent arrives; the frames it took, or -1 past the limit.
  int StepUntilArrived(AgentId a, int limit = 600) {
    // Steps before it checks, so success is at least 1 even for an agent that is already there,
    // and callers can test for a result above 0.
    for (int i = 0; i < limit; ++i) {
      crowd.Update(kDt);
      if (Arrived(crowd, a)) return i + 1;
    }
    return -1;
  }
  // Distance on the ground plane. Height is left out because the mesh surface may lie slightly off
  // the y of the geometry.
  static float Flat(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
};

// One walk. The stopping distance also widens the tolerance at the goal: 1.5 allows the agent to
// end up to 1.6 from it.
struct ArrivalCase {
  const char* what;
  glm::vec3 start, goal;
  float stoppingDistance;
};

class NavCrowdArrivalTest : public NavCrowdTest, public ::testing::WithParamInterface<ArrivalCase> {};

// Sums the path step by step, so that a detour shows up as length and not just as an end position.
// The limit of 600 steps is 20 seconds of walking.
TEST_P(NavCrowdArrivalTest, WalksToTheGoalAndStaysThere) {
  const ArrivalCase& c = GetParam();
  AgentDef def;
  def.position = c.start;
  def.stoppingDistance = c.stoppingDistance;
  AgentId a = crowd.Add(def);
  ASSERT_TRUE(crowd.isOnMesh(a));
  ASSERT_TRUE(crowd.SetDestination(a, c.goal));
  EXPECT_TRUE(crowd.pathPending(a));
  EXPECT_FALSE(Arrived(crowd, a));  // the path is not known yet

  float walked = 0;
  glm::vec3 last = crowd.position(a);
  int frames = 0;
  for (; frames < 600 && !Arrived(crowd, a); ++frames) {
    crowd.Update(kDt);
    walked += Flat(crowd.position(a), last);
    last = crowd.position(a);
    // It never walks through the wall.
    EXPECT_FALSE(std::abs(last.x) < 0.5f && std::abs(last.z) < 6.0f) << "inside the wall at frame " << frames;
  }
  ASSERT_LT(frames, 600) << "never arrived";
  // Arriving uses the path up, yet its status stays Complete; a missing path alone therefore does
  // not mean failure.
  EXPECT_FALSE(crowd.hasPath(a));
  EXPECT_EQ(crowd.pathStatus(a), PathStatus::Complete);
  EXPECT_LE(Flat(crowd.position(a), c.goal), c.stoppingDistance + 0.1f);
  EXPECT_EQ(crowd.velocity(a), glm::vec3(0.0f));
  // Picks the cases whose straight line crosses the wall: the start lies within its length and the
  // goal has the opposite sign of x. From x = -5 to 5 the product is -25 and the straight way is
  // 10, so more than 12 must be walked. The walk at z = -8 passes the wall's end and is left out.
  if (std::abs(c.start.z) < 6 && c.start.x * c.goal.x < 0) {
    EXPECT_GT(walked, Flat(c.start, c.goal) + 2.0f);  // around the wall
  }

  const glm::vec3 at = crowd.position(a);
  // A further second of steps shows that the agent neither drifts nor sets off again once there.
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_LT(Flat(crowd.position(a), at), 1e-3f);
  EXPECT_TRUE(Arrived(crowd, a));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavCrowdArrivalTest,
    ::testing::Values(ArrivalCase{"open ground", {-5, 0, -8}, {5, 0, -8}, 0.0f},
                      ArrivalCase{"around the wall", {-5, 0, 0}, {5, 0, 0}, 0.0f},
                      ArrivalCase{"around the wall stopping short", {-5, 0, 0}, {5, 0, 0}, 1.5f},
                      ArrivalCase{"already there", {-5, 0, 0}, {-5, 0, 0}, 0.0f}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in case names, so "open ground"
      // becomes "open_ground". The cast matters because isalnum is undefined for negative char
      // values.
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(NavCrowdTest, StopKeepsThePathAndHaltsAtOnceResumeWalksOn) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.SetDestination(a, {5, 0, 0});
  for (int i = 0; i < 20; ++i) crowd.Update(kDt);
  ASSERT_TRUE(crowd.hasPath(a));
  ASSERT_GT(glm::length(crowd.velocity(a)), 0.5f);
  // Taken before the stop, to show below that stopping freezes the distance instead of clearing
  // it.
  const float remaining = crowd.remainingDistance(a);

  crowd.SetStopped(a, true);
  // Checked with no step in between: the velocity has to be zero as soon as the call returns,
  // without braking.
  EXPECT_EQ(crowd.velocity(a), glm::vec3(0.0f));
  const glm::vec3 at = crowd.position(a);
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  EXPECT_LT(Flat(crowd.position(a), at), 1e-3f);
  EXPECT_TRUE(crowd.hasPath(a));
  EXPECT_FALSE(crowd.pathPending(a));
  EXPECT_NEAR(crowd.remainingDistance(a), remaining, 0.05f);
  // Standing still is not arriving. The distance left is still above the stopping distance, so
  // code that polls for arrival is not misled by a pause.
  EXPECT_FALSE(Arrived(crowd, a));

  crowd.SetStopped(a, false);
  EXPECT_GT(StepUntilArrived(a), 0);
  EXPECT_LE(Flat(crowd.position(a), {5, 0, 0}), 0.1f);
}

TEST_F(NavCrowdTest, SpeedChangedWhileStoppedAppliesOnResume) {
  AgentId a = crowd.Add({.position = {-5, 0, -8}});
  crowd.SetDestination(a, {5, 0, -8});
  crowd.SetStopped(a, true);
  crowd.SetSpeed(a, 1.0f);
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_LT(Flat(crowd.position(a), {-5, 0, -8}), 1e-3f);
  crowd.SetStopped(a, false);
  // Two seconds at a top speed of 1 cover at most 2 m. Asking for more than 1 m leaves room for
  // the search and for speeding up.
  for (int i = 0; i < 60; ++i) crowd.Update(kDt);
  EXPECT_LE(glm::length(crowd.velocity(a)), 1.0f + 1e-3f);
  EXPECT_GT(Flat(crowd.position(a), {-5, 0, -8}), 1.0f);
}

// A teleport target, and whether the mesh is close enough to it for the warp to be accepted.
struct WarpCase {
  const char* what;
  glm::vec3 to;
  bool placed;
};

class NavCrowdWarpTest : public NavCrowdTest, public ::testing::WithParamInterface<WarpCase> {};

TEST_P(NavCrowdWarpTest, TeleportsAndHeadsOnForTheDestination) {
  const WarpCase& c = GetParam();
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.SetDestination(a, {5, 0, 0});
  for (int i = 0; i < 10; ++i) crowd.Update(kDt);
  const glm::vec3 before = crowd.position(a);

  EXPECT_EQ(crowd.Warp(a, c.to), c.placed);
  EXPECT_TRUE(crowd.IsValid(a));
  // A refused warp must leave everything as it was, so the position is compared exactly and the
  // old path has to survive.
  if (!c.placed) {
    EXPECT_EQ(crowd.position(a), before);
    EXPECT_TRUE(crowd.hasPath(a));
    return;
  }
  EXPECT_LT(Flat(crowd.position(a), c.to), 1e-3f);
  // No new destination is given after the warp; the agent has to find its way from the new place
  // to the one it already had.
  EXPECT_GT(StepUntilArrived(a), 0);
  EXPECT_LE(Flat(crowd.position(a), {5, 0, 0}), 0.1f);
}

// The last two ground cases bracket the vertical reach of a warp: 1 m above the ground is accepted
// and 5 m is refused.
INSTANTIATE_TEST_SUITE_P(Cases, NavCrowdWarpTest,
                         ::testing::Values(WarpCase{"across the wall", {3, 0, -8}, true},
                                           WarpCase{"a little above the ground", {-3, 1.0f, 8}, true},
                                           WarpCase{"off the mesh", {40, 0, 0}, false},
                                           WarpCase{"far above the ground", {-3, 5.0f, 8}, false}),
                         [](const auto& info) {
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

// The counterpart to a warp in mid-walk: a destination already reached is finished with, so the
// agent must not walk back from z = 8 to it.
TEST_F(NavCrowdTest, WarpAfterArrivalKeepsTheAgentThere) {
  AgentId a = crowd.Add({.position = {-5, 0, -8}});
  crowd.SetDestination(a, {-3, 0, -8});
  ASSERT_GT(StepUntilArrived(a), 0);
  ASSERT_TRUE(crowd.Warp(a, {4, 0, 8}));
  for (int i = 0; i < 30; ++i) crowd.Update(kDt);
  EXPECT_LT(Flat(crowd.position(a), {4, 0, 8}), 1e-3f);
  EXPECT_FALSE(crowd.hasPath(a));
}

TEST_F(NavCrowdTest, TheSameDestinationEveryFrameDoesNotRestartThePath) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  int pendingFrames = 0, frames = 0;
  for (; frames < 600; ++frames) {
    crowd.SetDestination(a, {5, 0, 0});
    // Counted between the request and the step, where a restarted search would show. If every
    // repeat began a new search, the count would grow with the frames instead of staying at 2 or
    // less.
    if (crowd.pathPending(a)) ++pendingFrames;
    crowd.Update(kDt);
    if (Arrived(crowd, a)) break;
  }
  EXPECT_LT(frames, 600);
  EXPECT_LE(pendingFrames, 2);
  EXPECT_LE(Flat(crowd.position(a), {5, 0, 0}), 0.1f);
  // Asking again once there does not start it over.
  crowd.SetDestination(a, {5, 0, 0});
  EXPECT_TRUE(Arrived(crowd, a));
}

TEST_F(NavCrowdTest, AMovingDestinationEveryFrameIsFollowedWithoutStayingPending) {
  // A follower chases a target walking along the far side of the wall.
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  int pendingFrames = 0;
  glm::vec3 target{5, 0, -4};
  for (int frame = 0; frame < 300; ++frame) {
    // The target moves 0.02 a frame, or 0.6 m/s. After 300 frames it has gone from z = -4 to about
    // 2, so the cap at 4 is not reached in this run.
    target.z = std::min(4.0f, target.z + 0.02f);
    crowd.SetDestination(a, target);
    if (crowd.pathPending(a)) ++pendingFrames;
    crowd.Update(kDt);
  }
  EXPECT_LE(pendingFrames, 10);
  EXPECT_LT(Flat(crowd.position(a), target), 1.0f);
}

// An agent that finds no mesh is still added and keeps a valid id and its exact position. It just
// refuses destinations until a warp places it, so validity and being on the mesh must be tested
// separately.
TEST_F(NavCrowdTest, PlacementSnapsOnlyWithinItsBox) {
  AgentId near = crowd.Add({.position = {-5, 1.2f, 3}});
  ASSERT_TRUE(crowd.isOnMesh(near));
  EXPECT_NEAR(crowd.position(near).y, 0.0f, 0.3f);

  AgentId far = crowd.Add({.position = {-5, 0, 14}});  // 4 m beyond the ground's edge
  ASSERT_TRUE(crowd.IsValid(far));
  EXPECT_FALSE(crowd.isOnMesh(far));
  EXPECT_FALSE(crowd.SetDestination(far, {5, 0, 0}));
  crowd.Update(kDt);
  EXPECT_EQ(crowd.position(far), glm::vec3(-5, 0, 14));
  EXPECT_FALSE(crowd.hasPath(far));
  // A warp onto the mesh puts it on.
  EXPECT_TRUE(crowd.Warp(far, {-5, 0, 9}));
  EXPECT_TRUE(crowd.isOnMesh(far));
  EXPECT_TRUE(crowd.SetDestination(far, {5, 0, 0}));
}

// A requested point, and whether a path to it is expected.
struct DestinationCase {
  const char* what;
  glm::vec3 asked;
  bool path;
};

class NavCrowdDestinationTest : public NavCrowdTest, public ::testing::WithParamInterface<DestinationCase> {};

TEST_P(NavCrowdDestinationTest, OffTheMeshTakesTheNearestPolygonWithinTheBoxElseNoPath) {
  const DestinationCase& c = GetParam();
  AgentId a = crowd.Add({.position = {-5, 0, -8}});
  EXPECT_EQ(crowd.SetDestination(a, c.asked), c.path);
  if (!c.path) {
    EXPECT_FALSE(crowd.pathPending(a));
    EXPECT_FALSE(crowd.hasPath(a));
    EXPECT_EQ(crowd.pathStatus(a), PathStatus::Invalid);
    crowd.Update(kDt);
    EXPECT_LT(Flat(crowd.position(a), {-5, 0, -8}), 1e-3f);
    return;
  }
  glm::vec3 snapped;
  // The expected point comes from the same mesh query with the crowd's own box, so the test still
  // holds if the mesh's edges shift a little.
  ASSERT_TRUE(mesh->FindNearest(c.asked, NavMesh::kDestinationHalfExtents, snapped));
  EXPECT_LT(glm::length(crowd.destination(a) - snapped), 1e-3f);
  EXPECT_GT(StepUntilArrived(a), 0);
  EXPECT_LE(Flat(crowd.position(a), snapped), 0.1f);
}

// The cases bracket the box both ways. With the ground ending at z = 10, a point 1.5 m past it is
// taken and one 3 m past it is not; upwards, 3.5 is taken and 6 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, NavCrowdDestinationTest,
    ::testing::Values(DestinationCase{"inside the wall", {0, 1, 0}, true},
                      DestinationCase{"just past the edge", {-5, 0, 11.5f}, true},
                      DestinationCase{"high above the ground", {-5, 3.5f, 3}, true},
                      DestinationCase{"beyond the box across", {-5, 0, 13}, false},
                      DestinationCase{"beyond the box above", {-5, 6, 3}, false}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(NavCrowdTest, ANewDestinationMidWalkKeepsAPathAllTheWay) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.SetDestination(a, {-5, 0, -8});
  for (int i = 0; i < 10; ++i) crowd.Update(kDt);
  ASSERT_TRUE(crowd.hasPath(a));
  ASSERT_TRUE(crowd.SetDestination(a, {5, 0, 8}));
  // Searched or slid along the surface, the agent is never without a path on the way: a game
  // that picks a new leg when it has none must not see a gap.
  for (int i = 0; i < 600 && !Arrived(crowd, a); ++i) {
    ASSERT_TRUE(crowd.hasPath(a)) << "frame " << i;
    crowd.Update(kDt);
  }
  EXPECT_TRUE(Arrived(crowd, a));
  EXPECT_LE(Flat(crowd.position(a), {5, 0, 8}), 0.1f);
}

TEST(NavCrowdSearchTest, ANewDestinationBehindALongWallKeepsTheOldPathWhileItIsSearched) {
  // The new destination is just across a wall whose ends are far away: sliding the path's end
  // cannot get there, so a search runs while the agent walks the old path.
  Triangles t;
  t.Ground({-20, 0, -20}, {20, 0, 20});
  // The wall leaves a 2 m gap at either end. From x = -2 to x = 2 is 4 m straight across, but
  // about 37 m around an end.
  t.Box({-0.5f, 0, -18}, {0.5f, 2, 18});
  auto mesh = NavMesh::Build(t.vertices, t.indices);
  NavCrowd crowd(*mesh);
  AgentId a = crowd.Add({.position = {-10, 0, 0}});
  crowd.SetDestination(a, {-2, 0, 0});
  for (int i = 0; i < 5; ++i) crowd.Update(1.0f / 30.0f);
  ASSERT_TRUE(crowd.hasPath(a));
  ASSERT_TRUE(crowd.SetDestination(a, {2, 0, 0}));
  EXPECT_TRUE(crowd.pathPending(a));
  EXPECT_TRUE(crowd.hasPath(a));
  // While the search runs the distance may be infinite or that of the old path. Either will do,
  // but 0 would look like an arrival.
  EXPECT_TRUE(std::isinf(crowd.remainingDistance(a)) || crowd.remainingDistance(a) > 0.0f);
  int frames = 0;
  for (; frames < 900 && (crowd.pathPending(a) || crowd.remainingDistance(a) > 0.0f); ++frames) {
    ASSERT_TRUE(crowd.hasPath(a)) << "frame " << frames;
    crowd.Update(1.0f / 30.0f);
  }
  EXPECT_LT(frames, 900);
  const glm::vec3 at = crowd.position(a);
  EXPECT_LT(glm::length(glm::vec2(at.x - 2, at.z)), 0.1f);
}

TEST_F(NavCrowdTest, AnUnreachableDestinationDropsTheOldPath) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.SetDestination(a, {5, 0, 0});
  for (int i = 0; i < 10; ++i) crowd.Update(kDt);
  ASSERT_TRUE(crowd.hasPath(a));
  // Unlike a refused warp, a refused destination does change the agent: the earlier path is given
  // up, and it does not walk on to a goal the caller has replaced.
  EXPECT_FALSE(crowd.SetDestination(a, {40, 0, 0}));
  EXPECT_FALSE(crowd.hasPath(a));
  EXPECT_EQ(crowd.pathStatus(a), PathStatus::Invalid);
}

TEST_F(NavCrowdTest, ZeroTimeStepMovesNothing) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.SetDestination(a, {5, 0, 0});
  for (int i = 0; i < 10; ++i) crowd.Update(kDt);
  const glm::vec3 at = crowd.position(a), v = crowd.velocity(a);
  for (int i = 0; i < 10; ++i) crowd.Update(0.0f);
  // Exact comparison is intended. It would also catch a division by the zero step, since a NaN is
  // unequal even to itself.
  EXPECT_EQ(crowd.position(a), at);
  EXPECT_EQ(crowd.velocity(a), v);
}

TEST_F(NavCrowdTest, IdsOfRemovedAgentsStayInvalidWhenTheirSlotIsReused) {
  AgentId a = crowd.Add({.position = {-5, 0, 0}});
  crowd.Remove(a);
  EXPECT_FALSE(crowd.IsValid(a));
  AgentId b = crowd.Add({.position = {5, 0, 0}});
  // The slot is handed out again, and the generation is what tells the two agents apart. Calls
  // with the old id must fail quietly, returning false or a zero position, and must not reach the
  // new agent.
  EXPECT_EQ(b.index, a.index);
  EXPECT_NE(b.generation, a.generation);
  EXPECT_FALSE(crowd.IsValid(a));
  EXPECT_FALSE(crowd.SetDestination(a, {0, 0, 8}));
  EXPECT_EQ(crowd.position(a), glm::vec3(0.0f));
  crowd.Remove(a);  // a stale id removes nothing
  EXPECT_TRUE(crowd.IsValid(b));
  EXPECT_EQ(crowd.agentCount(), 1);
}

TEST_F(NavCrowdTest, AFullCrowdRefusesAnotherAgent) {
  // The second argument is the capacity. One agent too many yields an invalid id, so callers have
  // to check what Add returns.
  NavCrowd small(*mesh, 2);
  EXPECT_TRUE(small.Add({.position = {-5, 0, 0}}).IsValid());
  EXPECT_TRUE(small.Add({.position = {-5, 0, 3}}).IsValid());
  EXPECT_FALSE(small.Add({.position = {-5, 0, 6}}).IsValid());
}

}  // namespace engine::test
