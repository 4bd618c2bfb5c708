/*
 * Passes routines and delayed calls to the engine's scheduler under this component's id, so the
 * scheduler holds all their state and this class none. Starting needs a live object that is active
 * in the hierarchy; stopping and asking do not check for that.
 */
#include "engine/core/Behaviour.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scheduler.hpp"

namespace engine {

RoutineId Behaviour::StartRoutine(Routine routine) {
  if (!IsAlive() || !gameObject().activeInHierarchy()) {
    Log::Warning(name() + ": a routine cannot start on an inactive object");
    return {};
  }
  return gameObject().engine().scheduler().Start(id(), std::move(routine));
}

RoutineId Behaviour::StartRoutine(const std::string& name, Routine routine) {
  if (name.empty()) {
    Log::Warning(this->name() + ": a routine by name needs a name");
    return {};
  }
  if (!IsAlive() || !gameObject().activeInHierarchy()) {
    // The parameter hides the name() method, hence the explicit this.
    Log::Warning(this->name() + ": routine '" + name + "' cannot start on an inactive object");
    return {};
  }
  return gameObject().engine().scheduler().Start(id(), std::move(routine), name);
}

void Behaviour::StopRoutine(std::string_view name) {
  // An empty name does nothing here, as no routine can be started by name under one.
  if (!name.empty()) gameObject().engine().scheduler().StopNamed(id(), name);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
  return !name.empty() && gameObject().engine().scheduler().IsNamedRunning(id(), name);
}

void Behaviour::StopRoutine(RoutineId routine) {
  // The empty id that a refused start returns is accepted and ignored.
  if (routine) gameObject().engine().scheduler().Stop(routine);
}

void Behaviour::StopAllRoutines() { gameObject().engine().scheduler().StopAllOf(id()); }

bool Behaviour::IsRoutineRunning(RoutineId routine) const {
  return routine && gameObject().engine().scheduler().IsRunning(routine);
}

void Behaviour::Invoke(const std::string& operation, float delay) {
  if (!IsAlive()) return;
  Engine& e = gameObject().engine();
  // The due time is absolute: at game time 12.0 a delay of 0.5 is due at 12.5. Activity is not
  // checked, so an inactive object can schedule a call.
  e.scheduler().Delay(id(), operation, e.time().time + static_cast<double>(delay));
}

void Behaviour::CancelInvoke(const std::string& operation) { gameObject().engine().scheduler().CancelDelayed(id(), &operation); }

// Null in place of an operation name cancels this component's delayed calls whatever their name.
void Behaviour::CancelInvoke() { gameObject().engine().scheduler().CancelDelayed(id(), nullptr); }

bool Behaviour::IsInvoking(const std::string& operation) const {
  return gameObject().engine().scheduler().IsDelayed(id(), operation);
}

}  // namespace engine
