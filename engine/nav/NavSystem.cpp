/*
 * Gives loaded scenes a navmesh and a crowd, and keeps agents' transforms in step with them. A
 * built scene's mesh comes from the tile kept for its name, the baked file or a fresh build, in
 * that order; Install pairs it with a new crowd and places waiting agents. Once a frame
 * AfterUpdate turns outside transform writes into warps, advances the crowds and writes the
 * results back. An agent's written_ and noted_ separate the crowd's own writes from those of other
 * code, so code here that moves an agent must update both.
 */
#include "engine/nav/NavSystem.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/nav/BakedNavMesh.hpp"
#include "engine/nav/NavCrowd.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/nav/SceneGeometry.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine {

struct NavSystem::SceneNav {
  Handle<Scene> scene;
  ObjectId sceneId;
  std::string name;
  std::unique_ptr<NavMesh> mesh;
  std::unique_ptr<NavCrowd> crowd;  // declared after the mesh it walks: dies first
};

namespace {

std::string Describe(const glm::vec3& p) {
  char text[96];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

// A simulated body on the agent's object: the agent drives it (see the header).
Rigidbody* DrivenBody(const NavMeshAgent& agent) {
  Rigidbody* rb = agent.gameObject().GetComponent<Rigidbody>();
  // A kinematic or disabled body gives null: the agent is then handled as if it had no body, and
  // code moving its transform counts as a teleport.
  return rb && rb->isActiveAndEnabled() && !rb->isKinematic ? rb : nullptr;
}

}  // namespace

NavSystem::NavSystem(Engine& engine) : engine_(engine), source_(CollectNavigationGeometry) {
  if (auto* scenes = engine.FindSystem<SceneManager>())
    builtHandler_ = scenes->AddSceneBuilt([this](Scene& scene) { OnSceneBuilt(scene); });
}

NavSystem::~NavSystem() {
  // 0 means the constructor registered nothing. The handler captures this, so it is taken off
  // before the system is gone.
  if (builtHandler_ != 0)
    if (auto* scenes = engine_.FindSystem<SceneManager>()) scenes->RemoveSceneBuilt(builtHandler_);
}

NavSystem& NavSystem::Of(Engine& engine) {
  if (auto* s = engine.FindSystem<NavSystem>()) return *s;
  throw std::logic_error("this engine has no navigation system");
}

void NavSystem::OnSceneBuilt(Scene& scene) {
  if (!source_) return;
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  source_(scene, vertices, indices);
  if (indices.empty()) return;  // nothing walkable in this scene: no navmesh, and no fault
  const std::uint64_t hash = NavGeometryHash(vertices, indices, settings_);
  std::unique_ptr<NavMesh> mesh;
  std::string error;
  if (auto it = made_.find(scene.name()); it != made_.end() && it->second.geometryHash == hash)
    mesh = NavMesh::FromTileData(it->second.tile, settings_, &error);
  // Each source is tried when the one before gave no mesh, so a kept tile that is refused falls
  // through to the baked file and then to a build.
  if (!mesh) mesh = LoadBaked(scene.name(), hash);
  if (!mesh) {
    ++buildsAtLoad_;
    mesh = NavMesh::Build(vertices, indices, settings_, &error);
    // Agents, zones and routes of the scene all need the mesh: the load stops here.
    if (!mesh) throw ContentError("scene '" + scene.name() + "': its navmesh cannot be built: " + error);
  }
  const auto tile = mesh->tileData();
  // Wherever the mesh came from, its bytes are copied here, since the mesh itself goes with the
  // scene. The next load of the same geometry can then skip both the file and the build.
  made_[scene.name()] = BakedNavMesh{hash, {tile.begin(), tile.end()}};
  Install(scene, std::move(mesh));
}

std::unique_ptr<NavMesh> NavSystem::LoadBaked(const std::string& sceneName, std::uint64_t hash) {
  const std::filesystem::path file = BakedNavMeshFile(sceneName);
  BakedNavMesh baked;
  std::string why;
  switch (ReadBakedNavMesh(file, baked, &why)) {
    case BakedRead::Missing:
      Log::Info("navmesh of scene '" + sceneName + "': none baked at " + file.string() + "; built at load");
      return nullptr;
    case BakedRead::Refused:
      Log::Warning("navmesh of scene '" + sceneName + "': baked file " + file.string() + " refused (" + why + "); rebuilt at load");
      return nullptr;
    case BakedRead::Ok:
      break;
  }
  // Compared before the tile is used: a whole file baked from other geometry would load without
  // complaint yet not fit this scene.
  if (baked.geometryHash != hash) {
    Log::Info("navmesh of scene '" + sceneName + "': the geometry differs from the one baked at " + file.string() +
              "; rebuilt at load");
    return nullptr;
  }
  auto mesh = NavMesh::FromTileData(baked.tile, settings_, &why);
  if (!mesh) Log::Warning("navmesh of scene '" + sceneName + "': baked file " + file.string() + " refused (" + why + "); rebuilt at load");
  return mesh;
}

bool NavSystem::BuildScene(Scene& scene, std::span<const glm::vec3> vertices, std::span<const int> indices) {
  std::string error;
  auto mesh = NavMesh::Build(vertices, indices, settings_, &error);
  if (!mesh) {
    // The old mesh goes too, so no paths run on replaced geometry. Agents keep their entries and
    // old ids, but CrowdOf finds no scene and gives null until Install places them again.
    std::erase_if(scenes_, [&](const auto& n) { return n->sceneId == scene.id(); });
    Log::Error("navmesh of scene '" + scene.name() + "': " + error);
    return false;
  }
  Install(scene, std::move(mesh));
  return true;
}

void NavSystem::Install(Scene& scene, std::unique_ptr<NavMesh> mesh) {
  std::erase_if(scenes_, [&](const auto& n) { return n->sceneId == scene.id(); });
  auto nav = std::make_unique<SceneNav>();
  nav->scene = &scene;
  nav->sceneId = scene.id();
  nav->name = scene.name();
  // The crowd is built on the mesh by reference; moving the unique_ptr afterwards leaves the
  // NavMesh at the same address.
  nav->crowd = std::make_unique<NavCrowd>(*mesh);
  nav->mesh = std::move(mesh);
  NavCrowd& crowd = *nav->crowd;
  scenes_.push_back(std::move(nav));
  // Agents already on the scene's old crowd start over on the new one.
  for (Entry& e : entries_)
    if (e.sceneId == scene.id())
      if (NavMeshAgent* a = e.agent.Get()) Place(*a, e, crowd);
}

NavSystem::SceneNav* NavSystem::NavOf(ObjectId sceneId) const {
  for (const auto& n : scenes_)
    if (n->sceneId == sceneId) return n.get();
  return nullptr;
}

NavMesh* NavSystem::meshOf(const Scene& scene) const {
  SceneNav* n = NavOf(scene.id());
  return n ? n->mesh.get() : nullptr;
}

NavCrowd* NavSystem::crowdOf(const Scene& scene) const {
  SceneNav* n = NavOf(scene.id());
  return n ? n->crowd.get() : nullptr;
}

NavCrowd* NavSystem::CrowdOf(const NavMeshAgent& agent) const {
  if (!agent.agentId_.IsValid()) return nullptr;
  SceneNav* n = NavOf(agent.sceneId_);
  return n ? n->crowd.get() : nullptr;
}

NavSystem::Entry* NavSystem::EntryOf(const NavMeshAgent& agent) {
  for (Entry& e : entries_)
    if (e.agent.id() == agent.id()) return &e;
  return nullptr;
}

// Adds the agent to the crowd from its current transform and settings. The id goes into both the
// component, where CrowdOf reads it, and the entry, where Destroyed still finds it once the
// component is gone.
void NavSystem::Place(NavMeshAgent& agent, Entry& entry, NavCrowd& crowd) {
  Transform& t = agent.transform();
  AgentDef def;
  def.position = t.position();
  def.radius = agent.radius;
  def.height = agent.height;
  def.speed = agent.speed_;
  def.acceleration = agent.acceleration;
  def.stoppingDistance = agent.stoppingDistance_;
  const AgentId id = crowd.Add(def);
  if (!id.IsValid()) {
    Log::Error("NavMeshAgent on '" + agent.gameObject().name() + "': the crowd is full; the agent stays off");
  } else {
    crowd.SetStopped(id, agent.stopped_);
    if (!crowd.isOnMesh(id))
      Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "': no navmesh within the placement box of " +
                   Describe(def.position) + "; the agent stays off");
  }
  entry.agentId = agent.agentId_ = id;
  // The place asked for, not the crowd's snapped one: where they differ, WriteBack sees a position
  // other than written_ and moves the object onto the mesh.
  agent.written_ = def.position;
  agent.noted_ = Transform::Now();
}

void NavSystem::Attach(NavMeshAgent& agent) {
  Scene* scene = agent.gameObject().scene();
  // The entry is made even when the scene has no navmesh, so a later BuildScene finds the agent
  // and places it.
  entries_.push_back(Entry{&agent, scene ? scene->id() : ObjectId{}, {}});
  agent.sceneId_ = entries_.back().sceneId;
  agent.agentId_ = {};
  SceneNav* nav = scene ? NavOf(scene->id()) : nullptr;
  if (!nav) {
    Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "': scene '" + (scene ? scene->name() : std::string()) +
                 "' has no navmesh; the agent stays off");
    return;
  }
  Place(agent, entries_.back(), *nav->crowd);
}

void NavSystem::Detach(NavMeshAgent& agent) {
  if (NavCrowd* crowd = CrowdOf(agent)) crowd->Remove(agent.agentId_);
  agent.agentId_ = {};
  std::erase_if(entries_, [&](const Entry& e) { return e.agent.id() == agent.id(); });
}

void NavSystem::WriteBack(NavMeshAgent& agent, NavCrowd& crowd, float dt) {
  // An agent off the mesh has no crowd position to follow, so its object stays where code put it.
  if (!crowd.isOnMesh(agent.agentId_)) return;
  Transform& t = agent.transform();
  const glm::vec3 at = crowd.position(agent.agentId_);
  Rigidbody* body = DrivenBody(agent);
  // The physics step moves a simulated body's transform too: the agent's place wins.
  if (at != agent.written_ || (body && t.position() != at)) {
    t.SetPosition(at);
    agent.written_ = at;
  }
  if (body) body->SetVelocity(crowd.velocity(agent.agentId_));
  if (agent.updateRotation) {
    // The climb is dropped so that an agent on a slope stays upright. The turn is limited by the
    // frame time: 120 degrees per second over 0.02 s allows 2.4 degrees.
    glm::vec3 v = crowd.velocity(agent.agentId_);
    v.y = 0.0f;
    // Standing still has no direction: the facing stays as it is (TurnTowards keeps it).
    if (glm::dot(v, v) > 1e-8f) t.SetRotation(TurnTowards(t.rotation(), v, std::max(0.0f, agent.angularSpeed) * dt));
  }
  // Stamped after the writes above, so the next AfterUpdate does not take them for a move by other
  // code.
  agent.noted_ = Transform::Now();
}

void NavSystem::AfterUpdate() {
  // Unloaded scenes go first, so the lookups below give no crowd for their agents and their crowds
  // are not advanced.
  std::erase_if(scenes_, [](const auto& n) {
    Scene* s = n->scene.Get();
    return !s || !s->isLoaded();
  });
  const float dt = engine_.time().deltaTime;

  // Code that wrote an agent's transform since the crowd did teleports the agent there.
  for (Entry& e : entries_) {
    NavMeshAgent* agent = e.agent.Get();
    if (!agent || !e.agentId.IsValid()) continue;
    NavCrowd* crowd = CrowdOf(*agent);
    if (!crowd) continue;
    Transform& t = agent->transform();
    if (t.worldChangeStamp() <= agent->noted_ || DrivenBody(*agent)) continue;
    const glm::vec3 now = t.position();
    const glm::vec3 d = now - agent->written_;
    // 1e-8 is the square of 0.0001 m, so moves up to 0.1 mm are ignored; the stamp alone does not
    // tell how far the object went.
    if (glm::dot(d, d) <= 1e-8f) continue;
    if (crowd->Warp(e.agentId, now)) {
      agent->written_ = crowd->position(e.agentId);
      if (agent->written_ != now) t.SetPosition(agent->written_);
      agent->noted_ = Transform::Now();
    } else if (crowd->isOnMesh(e.agentId)) {
      crowd->Remove(e.agentId);  // placed again where code put it: off the mesh, logged
      Place(*agent, e, *crowd);
    } else {
      agent->written_ = now;  // still off: try again at the next move
      agent->noted_ = Transform::Now();
    }
  }
  // The warps above come before this test, so an object that code moves during a pause still takes
  // its agent along.
  if (!(dt > 0.0f)) return;  // a paused frame moves and turns nothing
  for (const auto& n : scenes_) n->crowd->Update(dt);
  for (Entry& e : entries_) {
    NavMeshAgent* agent = e.agent.Get();
    if (!agent) continue;
    if (NavCrowd* crowd = CrowdOf(*agent)) WriteBack(*agent, *crowd, dt);
  }
}

void NavSystem::Destroyed(std::span<const ObjectId> ids) {
  (void)ids;  // a freed agent no longer resolves; its entry says where it was
  // Detach erases the entry itself, so what is dropped here are agents freed while still
  // registered.
  std::erase_if(entries_, [this](const Entry& e) {
    if (e.agent.Get()) return false;
    if (SceneNav* n = NavOf(e.sceneId)) n->crowd->Remove(e.agentId);
    return true;
  });
}

}  // namespace engine
