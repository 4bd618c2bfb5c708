// A raid in the bundled game: "Globals" boots into Base (its scenes, UI, director and the
// survivor), then 40 or 160 copies of the director's bandit model (GameManager/Characters/bandit,
// the model its spawner copies) are let loose in the yard. Half chase the survivor, half patrol
// Base's waypoints; each looks for the survivor once a frame with a ray on the game's layers, so
// walls and buildings hide it. The survivor walks a loop round the yard on the stick. Base's
// walls, waypoint and door triggers, HUD and wall check run as in play.
//
// Hostile behaviour is not in the game yet, so a small brain per bandit stands in for it: a new
// destination every kReplanFrames frames (a chaser: short of the survivor, found again through the
// characters' own lookup; a patroller: its next waypoint once it has arrived), a sight ray every
// frame. The frames count casts, trigger entries and moves and fail when any is 0. A bandit the
// scene's crowd has no room for would stand (still looking): the run then fails naming how many.
// bench_raid_frame measures the engine alone on a synthetic yard.
//
// The fight (BM_FightInBase) runs the characters' own behaviour instead: 40 of both sides with
// pistols, rifles and knives round the survivor, shooting, stabbing and patrolling (see
// FightInBase). Beside it, the pieces a fight is made of: one idle character's step and one
// projectile's ray test.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/SightRules.hpp"
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/global/Services.hpp"
#include "level/manager/GameManager.hpp"
#include "player/state/PlayerData.hpp"
#include "bench/ProjectileTally.hpp"
#include "tests/support/app/BootedGame.hpp"
#include "tests/support/combat/BehaviourWorld.hpp"
#include "tests/support/combat/ProjectileWorld.hpp"

namespace {

constexpr int kReplanFrames = 30;     // half a second between new destinations
constexpr float kSightRange = 25.0f;  // metres a bandit sees
constexpr float kAttackReach = 1.5f;  // a chaser stops this far short of the survivor

// What the frames did, so a frame that does nothing fails.
struct Work {
  long casts = 0;
  long sightings = 0;  // casts whose first hit was the survivor
  long triggerEntries = 0;
  long moves = 0;      // bandit frames that moved it
  long replans = 0;
};

// Stands in for a hostile's chase, patrol and sight.
class RaidBrain : public engine::Behaviour {
 public:
  Work* work = nullptr;
  const std::vector<glm::vec3>* waypoints = nullptr;
  engine::Handle<engine::GameObject> survivor;
  std::uint32_t sightMask = 0;
  int index = 0;
  bool chases = false;
  std::size_t nextWaypoint = 0;

 protected:
  void Start() override {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    manager_ = gameObject().GetComponent<CharacterManager>();
    last_ = transform().position();
    if (engine::NavMeshAgent* a = agent_.Get()) a->SetStopped(false);  // the bandit's manager stops it
  }
  void Update() override {
    engine::GameObject* body = survivor.Get();
    if (!body) return;
    const glm::vec3 at = transform().position();
    if (glm::length(at - last_) > 0.0f) ++work->moves;
    last_ = at;

    const glm::vec3 eye = at + glm::vec3(0.0f, 1.6f, 0.0f);
    const glm::vec3 toChest = body->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f) - eye;
    engine::RaycastHit hit;
    ++work->casts;
    if (engine::Physics::Raycast(gameObject().engine(), eye, toChest, hit, kSightRange, sightMask,
                                 engine::QueryTriggers::Ignore) &&
        hit.gameObject() == body)
      ++work->sightings;

    if ((gameObject().engine().time().frameCount + index) % kReplanFrames != 0) return;
    engine::NavMeshAgent* a = agent_.Get();
    if (!a) return;
    ++work->replans;
    if (chases) {
      // The target found again as the characters' own lookup finds it (id 0: the survivor).
      CharacterManager* m = manager_.Get();
      engine::GameObject* found = m ? m->findCharacterByID(0) : nullptr;
      const glm::vec3 target = (found ? found : body)->transform().position();
      glm::vec3 away = at - target;
      away.y = 0.0f;
      const float d = glm::length(away);
      a->SetDestination(d > kAttackReach ? target + away * (kAttackReach / d) : at);
      return;
    }
    if (a->pathPending() || a->remainingDistance() > a->stoppingDistance() + 0.5f) return;
    nextWaypoint = (nextWaypoint + 1) % waypoints->size();
    a->SetDestination((*waypoints)[nextWaypoint]);
  }
  void OnTriggerEnter(engine::Collider&) override { ++work->triggerEntries; }

 private:
  engine::Handle<engine::NavMeshAgent> agent_;
  engine::Handle<CharacterManager> manager_;
  glm::vec3 last_{0.0f};
};

// The director of the active scene, or null.
GameManager* Director(engine::Engine& e) {
  engine::GameObject* director = e.FindWithTag("GameManager");
  return director ? director->GetComponent<GameManager>() : nullptr;
}

// The director's character model of that name (the one its spawner copies), or null.
engine::GameObject* CharacterModel(engine::Engine& e, const std::string& name) {
  GameManager* gm = Director(e);
  engine::GameObject* list = gm ? gm->charactersList.Get() : nullptr;
  return list ? list->Find(name) : nullptr;
}

// Boots the bundled game into Base and lets the loading screen go and the game start; then
// the survivor and Base's waypoints 11 to 16. What failed, or "".
std::string BootIntoBase(app_test::BootedGame& game, engine::Handle<engine::GameObject>& survivor,
                         std::vector<glm::vec3>& waypoints) {
  if (!game.RunUntilScene("Base")) return "the game did not reach Base";
  engine::Engine& e = game.e;
  for (int i = 0; i < 120; ++i) e.Tick(app_test::kFrame);
  survivor = e.FindWithTag("Player");
  if (!survivor.Get() || !Director(e)) return "Base has no survivor or no director";
  for (int id = 11; id <= 16; ++id)
    if (engine::GameObject* w = e.Find("Waypoint" + std::to_string(id))) waypoints.push_back(w->transform().position());
  if (waypoints.size() < 2) return "Base has fewer than two waypoints to patrol";
  return "";
}

// The survivor's loop round the yard, clear of the exit and the gates north of z 6.
const glm::vec3 kLoop[] = {{-8.0f, 0.0f, 2.0f}, {8.0f, 0.0f, 2.0f}, {8.0f, 0.0f, -8.0f}, {-8.0f, 0.0f, -8.0f}};

struct RaidInBase {
  engine::LogCapture quiet;  // the boot's and the full crowd's lines stay out of the figures
  app_test::BootedGame game;
  engine::Engine& e = game.e;
  Work counted;
  std::vector<glm::vec3> waypoints;
  std::vector<engine::Handle<engine::NavMeshAgent>> agents;
  engine::Handle<engine::GameObject> survivor;
  std::size_t leg = 0;
  int corners = 0;      // loop corners the survivor reached
  float walked = 0.0f;  // metres the survivor walked
  std::string failure;

  explicit RaidInBase(int bandits) {
    failure = BootIntoBase(game, survivor, waypoints);
    if (!failure.empty()) return;
    engine::GameObject* model = CharacterModel(e, "bandit");
    if (!model) {
      failure = "Base has no bandit model";
      return;
    }

    const std::uint32_t sight = engine::LayerMask::GetMask({"Default", "Player", "isDisappearing"});
    auto ready = std::make_shared<HeroEvent>();
    ready->status = HeroEvent::Status::Ready;
    for (int i = 0; i < bandits; ++i) {
      // Made as the director makes one: a copy of the model, switched on, put at its place.
      engine::GameObject* copy = e.Instantiate(*model);
      if (!copy) continue;
      if (!copy->activeSelf()) copy->SetActive(true);
      // Rows of 16 across the south of the yard, 2 m apart.
      const glm::vec3 place(-15.0f + 2.0f * static_cast<float>(i % 16), 0.0f, -15.0f + 1.8f * static_cast<float>(i / 16));
      copy->transform().SetPosition(place);
      if (auto* manager = copy->GetComponent<CharacterManager>()) manager->OnGameStarted(ready);
      auto* brain = copy->AddComponent<RaidBrain>();
      brain->work = &counted;
      brain->waypoints = &waypoints;
      brain->survivor = survivor;
      brain->sightMask = sight;
      brain->index = i;
      brain->chases = i % 2 == 0;
      brain->nextWaypoint = static_cast<std::size_t>(i) % waypoints.size();
      if (auto* agent = copy->GetComponent<engine::NavMeshAgent>()) agents.emplace_back(agent);
    }
    for (int i = 0; i < 60; ++i) Frame();  // starts, first paths
    counted = Work{};
    quiet.Clear();
  }

  // One frame of play: the stick turned toward the loop's next corner, then the engine's tick.
  void Frame() {
    if (engine::GameObject* body = survivor.Get()) {
      auto toCorner = [&] {
        glm::vec3 d = kLoop[leg] - body->transform().position();
        d.y = 0.0f;
        return d;
      };
      glm::vec3 to = toCorner();
      if (glm::length(to) < 0.5f) {
        leg = (leg + 1) % std::size(kLoop);
        ++corners;
        to = toCorner();
      }
      // The stick is read against the follow camera's flat heading, as the controller reads it.
      glm::vec3 forward = engine::kForward;
      if (engine::GameObject* cam = engine::ThirdPersonController::FollowCameraOf(*body)) {
        glm::vec3 f = cam->transform().rotation() * engine::kForward;
        f.y = 0.0f;
        if (glm::dot(f, f) > 1e-8f) forward = glm::normalize(f);
      }
      const glm::vec3 right = glm::cross(engine::kUp, forward);
      const float len = glm::length(to);
      const glm::vec2 stick = len > 1e-4f ? glm::vec2(glm::dot(to, right), glm::dot(to, forward)) / len * 0.5f : glm::vec2(0.0f);
      auto& input = engine::Input::Of(e);
      input.SetAxis("Horizontal", stick.x);
      input.SetAxis("Vertical", stick.y);
    }
    const glm::vec3 before = survivor.Get() ? survivor->transform().position() : glm::vec3(0.0f);
    e.Tick(app_test::kFrame);
    if (survivor.Get()) walked += glm::length(survivor->transform().position() - before);
  }

  int InCrowd() const {
    int n = 0;
    for (const auto& a : agents)
      if (a.Get() && a->isOnNavMesh()) ++n;
    return n;
  }
};

void BM_RaidInBase(benchmark::State& state) {
  const int bandits = static_cast<int>(state.range(0));
  RaidInBase raid(bandits);
  if (!raid.failure.empty()) {
    state.SkipWithError(raid.failure.c_str());
    return;
  }
  raid.walked = 0.0f;
  raid.corners = 0;
  for (auto _ : state) raid.Frame();
  const Work& w = raid.counted;
  if (app_test::ActiveScene(raid.e) != "Base") state.SkipWithError("the raid left Base");
  else if (w.casts == 0 || w.moves == 0) state.SkipWithError("the bandits neither looked nor moved");
  else if (w.triggerEntries == 0 || raid.walked == 0.0f)
    state.SkipWithError("no trigger was entered or the survivor did not walk");
  state.counters["bandits"] = bandits;
  const int inCrowd = raid.InCrowd();
  state.counters["in_crowd"] = inCrowd;
  if (inCrowd < static_cast<int>(raid.agents.size()))
    state.SkipWithError((std::to_string(static_cast<int>(raid.agents.size()) - inCrowd) + " bandits left out of the full crowd").c_str());
  state.counters["walked_m"] = raid.walked;
  state.counters["corners"] = raid.corners;
  auto perFrame = [&](long n) { return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations); };
  state.counters["casts"] = perFrame(w.casts);
  state.counters["sightings"] = perFrame(w.sightings);
  state.counters["moves"] = perFrame(w.moves);
  state.counters["replans"] = perFrame(w.replans);
  state.counters["trigger_entries_per_s"] =
      benchmark::Counter(static_cast<double>(w.triggerEntries) * 60.0, benchmark::Counter::kAvgIterations);
}
// Ten seconds of play for each count: one boot per count, and the walkers reach their triggers.
BENCHMARK(BM_RaidInBase)->Arg(40)->Arg(160)->Iterations(600)->Unit(benchmark::kMicrosecond);

// A fight in Base: 40 copies of the director's models, hostile bandits (side 2, "Enemy") and
// friendly traders (side 1, "Character"), in rings round the survivor, each with a pistol, a
// rifle or a knife (weapon types 3, 4, 1; the model's "Pistol" is the gun of both). Most attack
// from the start ("attackEnemy"); a quarter of each side patrols Base's waypoints
// ("moveToWaypoint"), given the next one each time a leg ends, as the director's orders would.
// The characters' own behaviour does the rest: hostiles chase, shoot and stab the survivor and
// turn on the friends who shot them, friends shoot the nearest hostile in clear sight. Hit points
// are too many to run out; the survivor's health is topped up between frames, out of the timing.
constexpr int kFighters = 40;
constexpr float kHuge = 1.0e6f;  // a 30-point hit still shows in a float
const glm::vec3 kArena(0.0f, 0.0f, 1.0f);  // the open yard between the inner wall and the gates
constexpr int kBackToPatrolFrames = 180;  // 3 s of fighting before a patroller walks its round again

struct FightWork {
  long shots = 0;           // projectiles made
  long enemyHPEvents = 0;   // projectile hits on characters
  long survivorHits = 0;    // frames the survivor's hit points dropped
  long hpDrops = 0;         // frames a character's hit points dropped
  long survivorDowned = 0;  // frames that ended with the survivor's health at 0
  long patrolling = 0;      // patrollers on their round after each frame, summed
  double inFlight = 0.0;    // projectiles alive after each frame, summed
  long frames = 0;
};

struct FightInBase {
  engine::LogCapture quiet;
  app_test::BootedGame game;
  engine::Engine& e = game.e;
  engine::Handle<engine::GameObject> survivor;
  std::vector<glm::vec3> waypoints;
  std::vector<engine::Handle<CharacterManager>> fighters;
  std::vector<bool> patroller;
  std::vector<int> framesOffPatrol;  // a patroller's frames since a shot drew it into the fight
  std::vector<float> lastHP;
  float survivorLastHP = 0.0f;
  std::vector<engine::ObjectId> flying;  // the projectiles alive after the last frame
  FightWork counted;
  std::string failure;

  FightInBase() {
    failure = BootIntoBase(game, survivor, waypoints);
    if (!failure.empty()) return;
    GameManager* gm = Director(e);
    engine::GameObject* bandit = CharacterModel(e, "bandit");
    engine::GameObject* trader = CharacterModel(e, "trader");
    if (!bandit || !trader) {
      failure = "Base has no bandit or trader model";
      return;
    }
    // The content does not wire a bullet template yet: an inactive copy of the bullet resource.
    if (!gm->bulletPrefab) {
      engine::GameObject* bullet = e.resources().Instantiate("Projectiles/Bullet");
      if (!bullet) {
        failure = "no resource Projectiles/Bullet";
        return;
      }
      bullet->SetActive(false);
      gm->bulletPrefab = bullet;
    }
    auto* body = survivor->GetComponent<PlayerManager>();
    if (!body) {
      failure = "the survivor has no PlayerManager";
      return;
    }
    survivor->transform().Teleport(kArena);
    body->hp = body->dictHP = kHuge;

    auto ready = std::make_shared<HeroEvent>();
    ready->status = HeroEvent::Status::Ready;
    for (int i = 0; i < kFighters; ++i) {
      const bool hostile = i % 2 == 0;
      // Friends fight only with guns (a friend's knife has no attack), hostiles with all three.
      constexpr int kHostileWeapons[] = {3, 4, 1};
      const int weapon = hostile ? kHostileWeapons[(i / 2) % 3] : (i / 2) % 2 == 0 ? 3 : 4;
      engine::GameObject* copy = e.Instantiate(hostile ? *bandit : *trader);
      if (!copy) continue;
      if (!copy->activeSelf()) copy->SetActive(true);
      // Three rings, 6, 10 and 14 m out, the sides interleaved.
      const float angle = 6.2831853f * static_cast<float>(i) / kFighters;
      const float radius = 6.0f + 4.0f * static_cast<float>(i % 3);
      copy->transform().Teleport(kArena + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle)));
      auto* c = copy->GetComponent<CharacterManager>();
      if (!c) continue;
      c->OnGameStarted(ready);
      c->playerSide = hostile ? 2 : 1;
      c->hp = c->dictHP = kHuge;
      c->weaponType = weapon;
      c->SetWeaponAnimation();
      if (SightRules::IsRanged(weapon)) {
        engine::GameObject* gun = copy->Find("mixamorig:Hips/RightHand/Pistol");
        if (gun) gun->SetActive(true);
        c->activeWeapon = gun;
      }
      // A rifle reaches farther and fires faster than a pistol.
      c->weaponAttackDistance = weapon == 4 ? 18.0f : 12.0f;
      c->pistolFireDelay = weapon == 4 ? 0.1f : 0.15f;
      c->pursuitDistance = 40.0f;  // nobody gives up inside the yard
      c->visibility = 20.0f;
      const bool patrols = (i / 2) % 4 == 3;
      if (patrols) {
        c->isPatrolling = true;
        c->patrolWaypoint = 11 + (i / 2) % 6;
        c->patrolDelay = 1;
        c->visibility = 2.0f;  // walks past unless it runs into the survivor
        c->actionType = "moveToWaypoint";
      } else {
        c->actionType = "attackEnemy";
      }
      fighters.emplace_back(c);
      patroller.push_back(patrols);
    }
    framesOffPatrol.assign(fighters.size(), 0);
    for (const auto& f : fighters) lastHP.push_back(f->hp);
    survivorLastHP = body->hp;
    for (int i = 0; i < 120; ++i) {  // starts, first paths, the first shots in the air
      e.Tick(app_test::kFrame);
      Tally();
    }
    counted = FightWork{};
    quiet.Clear();
  }

  // Between frames: counts what the last frame did, tops the survivor's health up and gives the
  // patrollers whose leg ended their next waypoint.
  void Tally() {
    counted.shots += bench_support::NewProjectiles(e, flying);
    counted.inFlight += static_cast<double>(flying.size());
    ++counted.frames;

    if (auto* body = survivor.Get() ? survivor->GetComponent<PlayerManager>() : nullptr) {
      if (body->hp < survivorLastHP) ++counted.survivorHits;
      survivorLastHP = body->hp;
    }
    if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) {
      if (data->health <= 0.0f) ++counted.survivorDowned;
      data->health = data->healthMax;
    }
    for (std::size_t i = 0; i < fighters.size(); ++i) {
      CharacterManager* c = fighters[i].Get();
      if (!c) continue;
      if (c->hp < lastHP[i]) ++counted.hpDrops;
      lastHP[i] = c->hp;
      if (!patroller[i]) continue;
      if (c->actionType == "moveToWaypoint") {
        ++counted.patrolling;
        framesOffPatrol[i] = 0;
      } else if (++framesOffPatrol[i] >= kBackToPatrolFrames && !c->isRotating) {
        // Back to its round, as a new order from the director would send it.
        c->enemyToAttack = nullptr;
        c->movingToWaypoint = false;
        c->actionType = "moveToWaypoint";
        framesOffPatrol[i] = 0;
      }
      // Waiting at its waypoint (its leg spread over the waypoint's 2 m box): the next one.
      const std::size_t at = static_cast<std::size_t>(c->patrolWaypoint - 11);
      if (c->isPatrolling && !c->movingToWaypoint && at < waypoints.size() &&
          SightRules::HorizontalDistance(c->gameObject().transform().position(), waypoints[at]) <= 2.5f)
        c->patrolWaypoint = 11 + static_cast<int>((at + 1) % waypoints.size());
    }
  }

  // Everybody still standing, the survivor included.
  int Fallen() const {
    int n = 0;
    for (const auto& f : fighters) n += !f.Get() || !f->isActive;
    auto* body = survivor.Get() ? survivor->GetComponent<PlayerManager>() : nullptr;
    return n + (!body || !body->isActive || counted.survivorDowned > 0);
  }
};

void BM_FightInBase(benchmark::State& state) {
  FightInBase fight;
  if (!fight.failure.empty()) {
    state.SkipWithError(fight.failure.c_str());
    return;
  }
  long enemyHP = 0;
  EventsServer* bus = Services::EventsServer();
  engine::Handle<engine::Object> owner(fight.survivor.Get());
  if (bus) bus->AddListener<EnemyHPEvent>(owner, &enemyHP, [&enemyHP](const auto&) { ++enemyHP; });
  const engine::PhysicsWorld& world = engine::PhysicsSystem::Of(fight.e).world();
  const std::uint64_t castsBefore = world.castCount();
  for (auto _ : state) {
    fight.e.Tick(app_test::kFrame);
    state.PauseTiming();
    fight.Tally();
    state.ResumeTiming();
  }
  const std::uint64_t casts = world.castCount() - castsBefore;
  if (bus) bus->RemoveListener<EnemyHPEvent>(owner, &enemyHP);
  FightWork& w = fight.counted;
  w.enemyHPEvents = enemyHP;
  const double meanInFlight = w.frames ? w.inFlight / static_cast<double>(w.frames) : 0.0;
  const int fallen = fight.Fallen();
  if (app_test::ActiveScene(fight.e) != "Base") state.SkipWithError("the fight left Base");
  else if (w.shots == 0) state.SkipWithError("nobody shot");
  else if (w.enemyHPEvents + w.survivorHits == 0) state.SkipWithError("no shot or blow hit");
  else if (casts == 0) state.SkipWithError("nobody looked");
  else if (meanInFlight < 10.0) state.SkipWithError("fewer than 10 projectiles in flight on average");
  else if (fallen > 0) state.SkipWithError((std::to_string(fallen) + " fell while measured").c_str());
  auto perFrame = [&](double n) { return benchmark::Counter(n, benchmark::Counter::kAvgIterations); };
  state.counters["fighters"] = static_cast<double>(fight.fighters.size());
  state.counters["in_flight"] = meanInFlight;
  state.counters["shots"] = perFrame(static_cast<double>(w.shots));
  state.counters["enemy_hp_events"] = perFrame(static_cast<double>(w.enemyHPEvents));
  state.counters["survivor_hits"] = perFrame(static_cast<double>(w.survivorHits));
  state.counters["hp_drops"] = perFrame(static_cast<double>(w.hpDrops));
  state.counters["patrolling"] = perFrame(static_cast<double>(w.patrolling));
  state.counters["casts"] = perFrame(static_cast<double>(casts));
}
// Ten seconds of fighting after two of warming up.
BENCHMARK(BM_FightInBase)->Iterations(600)->Unit(benchmark::kMicrosecond);

// One idle character's frame step with nothing to do: a hostile with a pistol, "idle", the
// survivor 15 m away (out of its sight) and one friend out of sight too, so the step looks
// round, judges its one candidate and the survivor's distance, casts nothing and stays idle.
void BM_IdleCharacterStep(benchmark::State& state) {
  engine::LogCapture quiet;
  combat_test::BehaviourWorld b;
  CharacterManager* c = b.Hostile("Idle", {0.0f, 0.0f, 0.0f}, 3);
  b.Friend("Far", {0.0f, 0.0f, 12.0f}, 3);
  b.Frames(1);
  const engine::PhysicsWorld& world = engine::PhysicsSystem::Of(b.engine()).world();
  const std::uint64_t casts = world.castCount();
  long steps = 0;
  for (auto _ : state) {
    c->Manager();
    c->HPCheck();
    ++steps;
  }
  if (steps == 0) state.SkipWithError("no step ran");
  else if (c->actionType != "idle" || !c->isActive || world.castCount() != casts)
    state.SkipWithError("the character found something to do");
  state.counters["steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_IdleCharacterStep)->Unit(benchmark::kNanosecond);

// One projectile's ray test over a 1.5 m segment that crosses its shooter and the survivor's
// fist collider (both passed) and ends short of a wall: every hit on the way is read, none taken.
void BM_ProjectileRayTest(benchmark::State& state) {
  engine::LogCapture quiet;
  combat_test::ProjectileWorld w;
  w.Boot();
  CharacterManager* shooter = w.cw.AddCharacter("Shooter", "Enemy", {0.0f, 0.0f, 0.0f});
  engine::GameObject* fist = w.engine().CreateObject("Fist");
  fist->SetTag("PlayerPunchCollider");
  fist->transform().SetPosition({0.7f, 0.5f, 0.0f});
  fist->AddComponent<engine::SphereCollider>()->radius = 0.1f;
  w.AddWall("Wall", {3.0f, 0.0f, 0.0f});
  const glm::vec3 from(-0.7f, 0.5f, 0.0f);
  ExplodingProjectile* p = w.AddProjectile(from + glm::vec3(1.5f, 0.0f, 0.0f), &shooter->gameObject());
  w.Frames(1);
  // What the segment crosses, as the test reads it: the shooter and the fist, to be passed.
  const std::size_t crossed =
      engine::Physics::RaycastAll(w.engine(), from, engine::kRight, 1.5f, engine::LayerMask::DefaultLayers()).size();
  const engine::PhysicsWorld& world = engine::PhysicsSystem::Of(w.engine()).world();
  const std::uint64_t before = world.castCount();
  const engine::Handle<engine::GameObject> projectile(&p->gameObject());
  for (auto _ : state) p->CheckCollision(from);
  const std::uint64_t casts = world.castCount() - before;
  if (casts == 0) state.SkipWithError("no ray was cast");
  else if (crossed < 2) state.SkipWithError("the segment does not cross both the shooter and the fist");
  else if (!projectile.Get() || p->gameObject().transform().position() != from + glm::vec3(1.5f, 0.0f, 0.0f))
    state.SkipWithError("the projectile took a hit");
  state.counters["casts"] = benchmark::Counter(static_cast<double>(casts), benchmark::Counter::kAvgIterations);
  state.counters["crossed"] = static_cast<double>(crossed);
}
BENCHMARK(BM_ProjectileRayTest)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
