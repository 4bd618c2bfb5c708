#include "foundation/global/Global.hpp"

GlobalRef Global::Objects;
GlobalRef G::O;

void Global::Awake() {
  Objects = this;
  G::O = this;
}

Global::~Global() {
  // A new engine (tests, a restart of the runner) must not see a dead service object.
  G::O.Release(this);
  Objects.Release(this);
}
