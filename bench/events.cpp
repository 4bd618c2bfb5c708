// The event bus's send beside a plain loop over std::function calling the same listeners.
// The bus object carries every host, as in the game; "near" and "far" are a host at the front
// and one behind all the others.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"

namespace {

constexpr int kListeners = 10;

class Listener : public engine::Behaviour {
 public:
  void OnHero(const std::shared_ptr<HeroEvent>& e) { sum += e->value; }
  void OnTest(const std::shared_ptr<TestEvent>& e) { sum += static_cast<long>(e->phase.size()); }
  long sum = 0;
};

template <class... Hosts>
void AddHosts(engine::GameObject& go) {
  ((go.AddComponent<Hosts>()->invoker = "Events/Invoker"), ...);
}

struct World {
  engine::Engine engine;
  EventsServer* bus = nullptr;
  std::vector<Listener*> listeners;

  World() {
    engine::GameObject* events = engine.CreateObject("Events");
    events->SetActive(false);
    bus = events->AddComponent<EventsServer>();
    AddHosts<HeroEventHost, UpdateStatusEventHost, PopupEventHost, TargetEventHost, RouteEventHost, WaypointEventHost,
             ZoneEventHost, ScenarioEventHost, SearchCorpseEventHost, AttackButtonStatusEventHost, BridgeEventHost,
             PrizeEventHost, DressingEventHost, InfoShowEventHost, UpdateBalanceEventHost, UpdateOdinEventHost,
             EnemyHPEventHost, UseWeaponEventHost, GameOverEventHost, LevelUpEventHost, DailyRewardEventHost,
             SpecialOfferEventHost, SampleEventHost, TestEventHost>(*events);
    events->SetActive(true);
    for (int i = 0; i < kListeners; ++i) {
      Listener* l = engine.CreateObject("Listener")->AddComponent<Listener>();
      bus->AddListener<HeroEvent>(l, &Listener::OnHero);
      bus->AddListener<TestEvent>(l, &Listener::OnTest);
      listeners.push_back(l);
    }
  }
};

void PerListener(benchmark::State& state) {
  state.counters["per_listener"] = benchmark::Counter(static_cast<double>(state.iterations()) * kListeners,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainFunctionLoop(benchmark::State& state) {
  World w;
  std::vector<std::function<void(const std::shared_ptr<HeroEvent>&)>> calls;
  for (Listener* l : w.listeners) calls.push_back([l](const std::shared_ptr<HeroEvent>& e) { l->OnHero(e); });
  auto event = std::make_shared<HeroEvent>();
  event->value = 1;
  for (auto _ : state) {
    for (const auto& call : calls) call(event);
    benchmark::ClobberMemory();
  }
  PerListener(state);
}
BENCHMARK(BM_PlainFunctionLoop);

void BM_InvokeHostNear(benchmark::State& state) {
  World w;
  auto event = std::make_shared<HeroEvent>();
  event->value = 1;
  for (auto _ : state) {
    w.bus->Invoke(event);
    benchmark::ClobberMemory();
  }
  PerListener(state);
}
BENCHMARK(BM_InvokeHostNear);

void BM_InvokeHostFar(benchmark::State& state) {
  World w;
  auto event = std::make_shared<TestEvent>();
  for (auto _ : state) {
    w.bus->Invoke(event);
    benchmark::ClobberMemory();
  }
  PerListener(state);
}
BENCHMARK(BM_InvokeHostFar);

}  // namespace

BENCHMARK_MAIN();
