// The event bus's send beside a plain loop over std::function calling the same listeners, with
// 1, 10 and 100 listeners. The bus object carries every host, as in the game; "near" and "far"
// are a host at the front and one behind all the others. Sends go through the check for a
// progress-store transaction holding them (none is open here, as for most sends in the game).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"

namespace {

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

  explicit World(int count) {
    engine::GameObject* events = engine.CreateObject("Events");
    events->SetActive(false);
    bus = events->AddComponent<EventsServer>();
    AddHosts<HeroEventHost, UpdateStatusEventHost, PopupEventHost, TargetEventHost, RouteEventHost, WaypointEventHost,
             ZoneEventHost, ScenarioEventHost, SearchCorpseEventHost, AttackButtonStatusEventHost, BridgeEventHost,
             PrizeEventHost, DressingEventHost, InfoShowEventHost, UpdateBalanceEventHost, UpdateOdinEventHost,
             EnemyHPEventHost, UseWeaponEventHost, GameOverEventHost, LevelUpEventHost, DailyRewardEventHost,
             SpecialOfferEventHost, SampleEventHost, TestEventHost>(*events);
    events->SetActive(true);
    for (int i = 0; i < count; ++i) {
      Listener* l = engine.CreateObject("Listener")->AddComponent<Listener>();
      bus->AddListener<HeroEvent>(l, &Listener::OnHero);
      bus->AddListener<TestEvent>(l, &Listener::OnTest);
      listeners.push_back(l);
    }
  }
};

// Every listener heard every send: a send that called nobody would look fast.
void CheckCalls(benchmark::State& state, const World& w, long perCall) {
  for (const Listener* l : w.listeners)
    if (l->sum != static_cast<long>(state.iterations()) * perCall) state.SkipWithError("a listener missed sends");
}

void PerListener(benchmark::State& state) {
  state.counters["per_listener"] = benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlainFunctionLoop(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  std::vector<std::function<void(const std::shared_ptr<HeroEvent>&)>> calls;
  for (Listener* l : w.listeners) calls.push_back([l](const std::shared_ptr<HeroEvent>& e) { l->OnHero(e); });
  auto event = std::make_shared<HeroEvent>();
  event->value = 1;
  for (auto _ : state) {
    for (const auto& call : calls) call(event);
    benchmark::ClobberMemory();
  }
  CheckCalls(state, w, 1);
  PerListener(state);
}
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

void BM_InvokeHostNear(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  auto event = std::make_shared<HeroEvent>();
  event->value = 1;
  for (auto _ : state) {
    w.bus->Invoke(event);
    benchmark::ClobberMemory();
  }
  CheckCalls(state, w, 1);
  PerListener(state);
}
BENCHMARK(BM_InvokeHostNear)->Arg(1)->Arg(10)->Arg(100);

void BM_InvokeHostFar(benchmark::State& state) {
  World w(static_cast<int>(state.range(0)));
  auto event = std::make_shared<TestEvent>();
  for (auto _ : state) {
    w.bus->Invoke(event);
    benchmark::ClobberMemory();
  }
  CheckCalls(state, w, static_cast<long>(event->phase.size()));
  PerListener(state);
}
BENCHMARK(BM_InvokeHostFar)->Arg(1)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
