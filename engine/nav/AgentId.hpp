#pragma once
// An agent of a NavCrowd: a slot index and the generation the slot had when the agent was
// added. A removed agent's id stays invalid after its slot is reused.
#include <cstdint>

namespace engine {

struct AgentId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never a live generation
  bool IsValid() const { return generation != 0; }
  bool operator==(const AgentId&) const = default;
};

}  // namespace engine
