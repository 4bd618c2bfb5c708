#include "foundation/global/Global.hpp"

Global* Global::Objects = nullptr;
Global* G::O = nullptr;

void Global::Awake() {
  Objects = this;
  G::O = this;
}

Global::~Global() {
  // A new engine (tests, a restart of the runner) must not see a dead service object.
  if (G::O == this) G::O = nullptr;
  if (Objects == this) Objects = nullptr;
}
