#pragma once
// Navigation of the loaded scenes: one navmesh and one crowd per scene, and the agents on them.
// A scene's navmesh comes from its walkable geometry (by default its navigationStatic
// colliders, SceneGeometry.hpp) once its objects are built, before they wake; a scene without
// such geometry has none. The mesh baked for the scene when the content was built
// (BakedNavMesh.hpp, in NavDataDir()) is used when the hash of the geometry matches; else the
// mesh is built at load, logged once (a missing, refused or outdated file), and kept for later
// loads of the same geometry. Geometry from which no mesh can be built fails the scene's load
// (ContentError naming the scene). BuildScene builds one from a triangle list. Once a frame, after the routines and
// scene loading (SystemOrder::Crowd), the crowds advance and write their agents' positions and
// facings to the transforms; an agent whose transform code moved since is warped there first.
// Agents are released when their component is freed (Destroyed phase).
//
// A Rigidbody on an agent's object follows the agent. A kinematic one moves with the transform
// the crowd writes. A simulated one would fight the crowd, so the agent owns its place: each
// frame the transform takes the agent's position (the physics teleports the body there before
// its next step) and the body's velocity is the agent's; what the physics step writes to the
// transform is not taken for a teleport, so code moves such an agent with Warp.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"
#include "engine/nav/AgentId.hpp"
#include "engine/nav/BakedNavMesh.hpp"
#include "engine/nav/NavMesh.hpp"

namespace engine {

class Engine;
class Scene;
class NavCrowd;
class NavMeshAgent;

class NavSystem final : public System {
 public:
  // Collects a scene's walkable geometry as world-space triangles (three indices each).
  using GeometrySource = std::function<void(Scene&, std::vector<glm::vec3>& vertices, std::vector<int>& indices)>;

  explicit NavSystem(Engine& engine);
  ~NavSystem() override;
  // The engine's system; throws std::logic_error on an engine without one.
  static NavSystem& Of(Engine& engine);

  // Replaces the geometry read from a scene at load (CollectNavigationGeometry by default).
  void SetGeometrySource(GeometrySource source) { source_ = std::move(source); }
  void SetSettings(const NavMeshSettings& settings) { settings_ = settings; }

  // Builds (or rebuilds) the scene's navmesh and a new, empty crowd on it. Agents of the scene
  // on the old crowd are placed again. False, logged with the scene's name, when the geometry
  // is bad or has nothing walkable; the scene then has no navmesh.
  bool BuildScene(Scene& scene, std::span<const glm::vec3> vertices, std::span<const int> indices);
  // Null when the scene has none. Valid while the scene stays loaded and is not rebuilt.
  NavMesh* meshOf(const Scene& scene) const;
  NavCrowd* crowdOf(const Scene& scene) const;
  // How many scene loads had to build their navmesh (no fitting baked or earlier one).
  int buildsAtLoad() const { return buildsAtLoad_; }

  void AfterUpdate() override;
  void Destroyed(std::span<const ObjectId> ids) override;

 private:
  friend class NavMeshAgent;
  struct SceneNav;
  struct Entry {
    Handle<NavMeshAgent> agent;
    ObjectId sceneId;  // whose crowd holds it
    AgentId agentId;
  };

  void OnSceneBuilt(Scene& scene);
  // The scene's baked mesh when its file is sane and was baked from geometry of `hash`; null
  // (logged) otherwise.
  std::unique_ptr<NavMesh> LoadBaked(const std::string& sceneName, std::uint64_t hash);
  void Install(Scene& scene, std::unique_ptr<NavMesh> mesh);
  SceneNav* NavOf(ObjectId sceneId) const;
  // The agent's crowd, or null when its scene has none.
  NavCrowd* CrowdOf(const NavMeshAgent& agent) const;
  void Attach(NavMeshAgent& agent);
  void Detach(NavMeshAgent& agent);
  Entry* EntryOf(const NavMeshAgent& agent);
  void Place(NavMeshAgent& agent, Entry& entry, NavCrowd& crowd);
  void WriteBack(NavMeshAgent& agent, NavCrowd& crowd, float dt);

  Engine& engine_;
  GeometrySource source_;
  NavMeshSettings settings_;
  std::vector<std::unique_ptr<SceneNav>> scenes_;
  std::vector<Entry> entries_;
  // The last mesh of each scene name with the hash it was made from, for the next load.
  std::unordered_map<std::string, BakedNavMesh> made_;
  int buildsAtLoad_ = 0;
  int builtHandler_ = 0;
};

}  // namespace engine
