/*
 * Frees the coroutine a Routine still owns, and reads the current engine's clocks for the timed
 * waits.
 */
#include "engine/core/Routine.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    // Leaves the source empty, so its destructor does not destroy the same coroutine again.
    o.h_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

namespace detail {
double ScaledNow() { return Engine::Current().time().time; }
double RealNow() { return Engine::Current().time().realtimeSinceStartup; }
}  // namespace detail

}  // namespace engine
