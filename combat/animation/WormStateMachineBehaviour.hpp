#pragma once
// The hook on a worm's attack states ("attack 1", "attack 2"): the worm's `isAttacking` is set
// while the state runs and cleared when it is left, so it attacks again only after an attack
// has ended. The same rule as the walking characters' attack hook.
#include "combat/animation/VimbroStateMachineBehaviour.hpp"

class WormStateMachineBehaviour : public VimbroStateMachineBehaviour {};
