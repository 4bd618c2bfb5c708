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
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "combat/characters/CharacterManager.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/nav/NavMeshAgent.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "level/manager/GameManager.hpp"
#include "tests/support/app/BootedGame.hpp"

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
    if (!game.RunUntilScene("Base")) {
      failure = "the game did not reach Base";
      return;
    }
    for (int i = 0; i < 120; ++i) e.Tick(app_test::kFrame);  // the loading screen goes, the game starts
    survivor = e.FindWithTag("Player");
    engine::GameObject* director = e.FindWithTag("GameManager");
    GameManager* gm = director ? director->GetComponent<GameManager>() : nullptr;
    engine::GameObject* list = gm ? gm->charactersList.Get() : nullptr;
    engine::GameObject* model = list ? list->Find("bandit") : nullptr;
    if (!survivor.Get() || !model) {
      failure = "Base has no survivor or no bandit model";
      return;
    }
    for (int id = 11; id <= 16; ++id)
      if (engine::GameObject* w = e.Find("Waypoint" + std::to_string(id))) waypoints.push_back(w->transform().position());
    if (waypoints.size() < 2) {
      failure = "Base has fewer than two waypoints to patrol";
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

}  // namespace

BENCHMARK_MAIN();
