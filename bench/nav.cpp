// Navigation: a plain Detour crowd beside our crowd and our whole navigation frame with the
// same agents walking to and fro across an arena of walls, and the navmesh builds (the arena,
// and the bundled Location1 as its load builds it). Each
// benchmark counts the agents that moved and fails when none did.
#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <vector>

#include <glm/geometric.hpp>

#include "app/GameTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/NavCrowd.hpp"
#include "engine/nav/NavMesh.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/NavSystem.hpp"
#include "engine/nav/SceneGeometry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/NavGeometry.hpp"

namespace {

// The three crowd benchmarks share this step, so one iteration covers the same simulated time in
// each.
constexpr float kDt = 1.0f / 30.0f;

// 40 m square with five walls the agents must go around.
engine::test::Triangles Arena() {
  // The middle wall spans z -12 to 12 on ground that spans -20 to 20, so 8 m stay open at either
  // end. An agent crossing at z 0 has to go round it.
  engine::test::Triangles t;
  t.Ground({-20, 0, -20}, {20, 0, 20});
  t.Box({-0.5f, 0, -12}, {0.5f, 2, 12});
  t.Box({-10, 0, -4}, {-9, 2, 16});
  t.Box({9, 0, -16}, {10, 2, 4});
  t.Box({-16, 0, 17}, {-4, 2, 18});
  t.Box({4, 0, -18}, {16, 2, -17});
  return t;
}

// Agent i starts on the west side and walks east, then back, and so on.
glm::vec3 West(int i) { return {-15.0f, 0.0f, -14.0f + 28.0f * static_cast<float>(i % 20) / 19.0f + (i >= 20 ? 0.7f : 0.0f)}; }
// East keeps the z of West, so an agent's two goals face each other. Agent 0 has z -14, agent 19
// has z 14, and agent 20 starts the second row at -13.3.
glm::vec3 East(int i) { return {15.0f, 0.0f, West(i).z}; }

// Holds which side each agent is heading for. All start as false, so the first Next sends an agent
// east.
struct Goals {
  std::vector<bool> east;
  // Each call flips the side, so call it once per arrival; a second call would send the agent back
  // to where it stands.
  glm::vec3 Next(int i) {
    east[i] = !east[i];
    return east[i] ? East(i) : West(i);
  }
};

void Report(benchmark::State& state, long long moved) {
  // The total is divided by the iterations: 40 agents that all move in every frame give 40.
  state.counters["agents_moved_per_frame"] = benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
  if (moved == 0) state.SkipWithError("no agent moved");
}

void BM_PlainDetourCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto geometry = Arena();
  auto mesh = engine::NavMesh::Build(geometry.vertices, geometry.indices);
  dtCrowd* crowd = dtAllocCrowd();
  // The radius limit is NavCrowd's own, so both crowds are set up for agents of the same largest
  // size.
  crowd->init(n, engine::NavCrowd::kMaxAgentRadius, &mesh->detourMesh());
  Goals goals{std::vector<bool>(n, false)};
  // Half extents of the search around a goal: 2 m to each side and 4 m up and down.
  const float box[3] = {2, 4, 2};
  // Detour wants a polygon and a point on it, not a free position, so the goal is first snapped to
  // the navmesh.
  auto request = [&](int i, const glm::vec3& goal) {
    dtPolyRef ref = 0;
    float at[3];
    mesh->query().findNearestPoly(&goal.x, box, crowd->getFilter(0), &ref, at);
    crowd->requestMoveTarget(i, ref, at);
  };
  for (int i = 0; i < n; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.5f;
    p.height = 2.0f;
    p.maxAcceleration = 8.0f;
    p.maxSpeed = 3.5f;
    // The two ranges are 12 and 30 times the radius of 0.5.
    p.collisionQueryRange = 6.0f;
    p.pathOptimizationRange = 15.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE |
                    DT_CROWD_SEPARATION;
    const glm::vec3 start = West(i);
    // The returned index is not kept: a new crowd fills its slots in order, so agent i sits in
    // slot i, and request and getAgent rely on that.
    crowd->addAgent(&start.x, &p);
    request(i, goals.Next(i));
  }
  std::vector<glm::vec3> last(n);
  long long moved = 0;
  for (auto _ : state) {
    crowd->update(kDt, nullptr);
    for (int i = 0; i < n; ++i) {
      const dtCrowdAgent* ag = crowd->getAgent(i);
      const glm::vec3 p{ag->npos[0], ag->npos[1], ag->npos[2]};
      if (p != last[i]) ++moved;
      last[i] = p;
      const glm::vec3 goal = goals.east[i] ? East(i) : West(i);
      // Height is left out of the distance, since the agent's y on the navmesh need not equal the
      // goal's 0. The 0.5 matches the stopping distance the other two crowd benchmarks set.
      if (glm::length(glm::vec3(p.x - goal.x, 0, p.z - goal.z)) < 0.5f) request(i, goals.Next(i));
    }
  }
  Report(state, moved);
  // dtAllocCrowd's result has no owner that frees it. It goes here, while the mesh it was
  // initialised with still lives.
  dtFreeCrowd(crowd);
}
BENCHMARK(BM_PlainDetourCrowd)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_NavCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto geometry = Arena();
  auto mesh = engine::NavMesh::Build(geometry.vertices, geometry.indices);
  // The crowd is built on the mesh, which is declared before it and so is destroyed after it.
  engine::NavCrowd crowd(*mesh, n);
  Goals goals{std::vector<bool>(n, false)};
  std::vector<engine::AgentId> ids;
  for (int i = 0; i < n; ++i) {
    // Ids come back from Add and are kept by agent number, so ids[i] and goals.east[i] speak of
    // the same agent.
    ids.push_back(crowd.Add({.position = West(i), .stoppingDistance = 0.5f}));
    crowd.SetDestination(ids[i], goals.Next(i));
  }
  std::vector<glm::vec3> last(n);
  long long moved = 0;
  for (auto _ : state) {
    crowd.Update(kDt);
    for (int i = 0; i < n; ++i) {
      const glm::vec3 p = crowd.position(ids[i]);
      if (p != last[i]) ++moved;
      last[i] = p;
      // The distance is asked for only when no path is pending, so an agent that has just been
      // given a goal is not turned round before its path is there.
      if (!crowd.pathPending(ids[i]) && crowd.remainingDistance(ids[i]) <= crowd.stoppingDistance(ids[i]))
        crowd.SetDestination(ids[i], goals.Next(i));
    }
  }
  Report(state, moved);
}
BENCHMARK(BM_NavCrowd)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

// The whole frame of an engine whose scene has only the agents: the crowd, the transforms
// written back and turned, the teleport checks.
void BM_NavSystemTick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  engine::LogCapture quiet;
  engine::Engine e;
  engine::Scene& scene = e.scenes().EnsureActiveScene();
  auto geometry = Arena();
  // The arena goes in as bare triangles, with no wall objects in the scene, and before the first
  // agent is made.
  engine::NavSystem::Of(e).BuildScene(scene, geometry.vertices, geometry.indices);
  Goals goals{std::vector<bool>(n, false)};
  std::vector<engine::NavMeshAgent*> agents;
  for (int i = 0; i < n; ++i) {
    engine::GameObject* go = e.CreateObject("Agent");
    // The object is put on its start before the agent component is added, so the agent begins at
    // West(i) and not at the origin.
    go->transform().SetPosition(West(i));
    auto* a = go->AddComponent<engine::NavMeshAgent>();
    a->SetStoppingDistance(0.5f);
    a->SetDestination(goals.Next(i));
    agents.push_back(a);
  }
  std::vector<glm::vec3> last(n);
  long long moved = 0;
  for (auto _ : state) {
    e.Tick(kDt);
    for (int i = 0; i < n; ++i) {
      // The position is read from the transform, so what is counted is movement that reached the
      // scene object and not just the crowd.
      const glm::vec3 p = agents[i]->transform().position();
      if (p != last[i]) ++moved;
      last[i] = p;
      if (!agents[i]->pathPending() && agents[i]->remainingDistance() <= agents[i]->stoppingDistance())
        agents[i]->SetDestination(goals.Next(i));
    }
  }
  Report(state, moved);
}
BENCHMARK(BM_NavSystemTick)->Arg(25)->Arg(40)->Unit(benchmark::kMicrosecond);

void BM_NavMeshBuildArena(benchmark::State& state) {
  auto geometry = Arena();
  long long polygons = 0;
  for (auto _ : state) {
    // The mesh lives for one iteration, so freeing it is part of the measured time.
    auto mesh = engine::NavMesh::Build(geometry.vertices, geometry.indices);
    // A failed build gives no mesh and adds 0; if all of them fail the sum stays 0 and the
    // benchmark reports an error.
    polygons += mesh ? mesh->polygonCount() : 0;
  }
  state.counters["polygons"] = benchmark::Counter(static_cast<double>(polygons), benchmark::Counter::kAvgIterations);
  if (polygons == 0) state.SkipWithError("nothing built");
}
BENCHMARK(BM_NavMeshBuildArena)->Unit(benchmark::kMillisecond);

// The bundled Location1's navmesh, from the colliders its load reads.
void BM_NavMeshBuildLocation1(benchmark::State& state) {
  engine::LogCapture quiet;
  engine::Engine e;
  // The game's types are registered before the load, which has to create objects of them.
  RegisterGameTypes(e.types());
  engine::Scene& scene = e.scenes().LoadScene("Location1");
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  // The geometry is gathered once, outside the loop, so the time is that of the build alone.
  engine::CollectNavigationGeometry(scene, vertices, indices);
  long long polygons = 0;
  for (auto _ : state) {
    auto mesh = engine::NavMesh::Build(vertices, indices);
    polygons += mesh ? mesh->polygonCount() : 0;
  }
  state.counters["polygons"] = benchmark::Counter(static_cast<double>(polygons), benchmark::Counter::kAvgIterations);
  // Three indices make one triangle, so 36 indices count as 12.
  state.counters["triangles"] = static_cast<double>(indices.size() / 3);
  if (polygons == 0) state.SkipWithError("nothing built");
}
BENCHMARK(BM_NavMeshBuildLocation1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
