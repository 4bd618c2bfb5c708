#pragma once
// The parameter values of one animator, by the controller's parameter index: floats, ints,
// bools and triggers all kept as doubles (exact for every int; a bool or trigger 0 or 1). A trigger stays set until a
// transition that tests it fires, or until it is reset.
#include <vector>

#include "engine/anim/AnimatorController.hpp"

namespace engine {

class AnimatorParameters {
 public:
  void Reset(const AnimatorController& controller);

  double value(int index) const { return values_[static_cast<std::size_t>(index)]; }
  void Set(int index, double value) { values_[static_cast<std::size_t>(index)] = value; }

  bool Holds(const AnimatorCondition& c) const;
  bool HoldAll(const std::vector<AnimatorCondition>& conditions) const;
  // Clears the triggers `conditions` test: a transition that fired used them up.
  void Consume(const std::vector<AnimatorCondition>& conditions, const AnimatorController& controller);

 private:
  std::vector<double> values_;
};

}  // namespace engine
