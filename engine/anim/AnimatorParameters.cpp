/*
 * Stores an animator's parameter values and tests transition conditions against them. Reset must
 * run first, as it sizes the list that condition indices point into.
 */
#include "engine/anim/AnimatorParameters.hpp"

namespace engine {

void AnimatorParameters::Reset(const AnimatorController& controller) {
  values_.clear();
  for (const auto& p : controller.parameters) values_.push_back(p.defaultValue);
}

bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
  const double v = value(c.parameter);
  switch (c.mode) {
    case AnimatorConditionMode::If: return v != 0.0;
    case AnimatorConditionMode::IfNot: return v == 0.0;
    case AnimatorConditionMode::Greater: return v > c.threshold;
    case AnimatorConditionMode::Less: return v < c.threshold;
    // Exact comparison is sound because whole numbers in the int range are exact as doubles.
    case AnimatorConditionMode::Equals: return v == c.threshold;
    case AnimatorConditionMode::NotEqual: return v != c.threshold;
  }
  return false;
}

// An empty list holds, which lets a transition with only an exit time fire.
bool AnimatorParameters::HoldAll(const std::vector<AnimatorCondition>& conditions) const {
  for (const auto& c : conditions)
    if (!Holds(c)) return false;
  return true;
}

// Bools tested by the same transition keep their value.
void AnimatorParameters::Consume(const std::vector<AnimatorCondition>& conditions, const AnimatorController& controller) {
  for (const auto& c : conditions)
    if (controller.parameters[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger) Set(c.parameter, 0.0);
}

}  // namespace engine
