#pragma once
// The scripted component: a Component that can own routines and delayed calls by name.
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class Behaviour : public Component {
 public:
  // Refused (logged, returns none) when the object is not active in the hierarchy.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineId id) const;
  // Routines by name: StopRoutine(name) stops every running routine of this behaviour that was
  // started under that name. An empty name is refused (logged, returns none).
  RoutineId StartRoutine(const std::string& name, Routine routine);
  void StopRoutine(std::string_view name);
  bool IsRoutineRunning(std::string_view name) const;

  // Calls the registered operation `operation` of this component's type after `delay`
  // seconds of scaled time. Dies with the object; survives deactivation.
  void Invoke(const std::string& operation, float delay);
  void CancelInvoke(const std::string& operation);
  void CancelInvoke();
  bool IsInvoking(const std::string& operation) const;
};

}  // namespace engine
