#pragma once
// A platform service that takes part in the frame (scenes, scheduler, HTTP, input, and later
// physics, navigation and animation). The engine knows the phases, not the systems: a system
// names the phases it joins and its place among the others, and Engine::Tick walks them.
//
// Phases of one tick, in order (see Engine::Tick):
//   PreFrame     input and UI pointer events, before the fixed steps
//   FixedStep    once per fixed step, after the components' FixedUpdate (the physics step)
//   AfterFixed   once per fixed step, after every FixedStep (buffered trigger/contact events)
//   AfterUpdate  after the components' Update: delayed calls and routines, scene loading, crowd
//   Animate      animation advance with its events and state hooks
//   Late         after the components' LateUpdate
//   Poll         after Late: completions from outside (HTTP)
//   Destroyed    once per destruction flush, with the ids of every object and component freed
//   Quit         once, after the components' OnApplicationQuit, before teardown
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Object.hpp"

namespace engine {

class Engine;

enum class Phase : std::uint8_t { PreFrame, FixedStep, AfterFixed, AfterUpdate, Animate, Late, Poll, Destroyed, Quit, Count };

// A set of phases: PhaseMask{Phase::PreFrame} | Phase::Poll.
struct PhaseMask {
  std::uint32_t bits = 0;
  constexpr PhaseMask() = default;
  constexpr PhaseMask(Phase p) : bits(1u << static_cast<unsigned>(p)) {}
  constexpr PhaseMask operator|(PhaseMask o) const { PhaseMask m; m.bits = bits | o.bits; return m; }
  constexpr bool Has(Phase p) const { return (bits >> static_cast<unsigned>(p)) & 1u; }
};

// Places of the built-in systems within a phase; lower runs first. [Limit: any int]
namespace SystemOrder {
inline constexpr int DeviceInput = 50;  // PreFrame: axes, buttons, touches of the frame
inline constexpr int Input = 100;      // PreFrame: the UI pointer pipeline
inline constexpr int Physics = 100;    // FixedStep, AfterFixed
inline constexpr int Scheduler = 100;  // AfterUpdate: delayed calls, then routines
inline constexpr int Scenes = 200;     // AfterUpdate: background loads and unloads
inline constexpr int Crowd = 300;      // AfterUpdate: navigation agents
inline constexpr int Animation = 100;  // Animate
inline constexpr int Http = 100;       // Poll
}  // namespace SystemOrder

class System {
 public:
  virtual ~System() = default;

  virtual void PreFrame() {}
  virtual void FixedStep(float step) { (void)step; }  // step: fixed delta time in seconds, > 0
  virtual void AfterFixed() {}
  virtual void AfterUpdate() {}
  virtual void Animate(float dt) { (void)dt; }  // dt: scaled frame time in seconds, >= 0
  virtual void Late() {}
  virtual void Poll() {}
  // Valid for the call only; do not store the span. Ids no longer resolve.
  virtual void Destroyed(std::span<const ObjectId> ids) { (void)ids; }
  virtual void Quit() {}
};

namespace detail {
std::size_t NextSystemTypeIndex();
template <class T>
std::size_t SystemTypeIndex() {
  static const std::size_t index = NextSystemTypeIndex();
  return index;
}
}  // namespace detail

// Adds the engine library's own systems (scenes, HTTP) to a new engine. Defined beside them in
// the engine library, so that core includes none of their folders.
void InstallStandardSystems(Engine& engine);

}  // namespace engine
