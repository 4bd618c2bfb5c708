#pragma once
// The base warning window under "Windows": a raid gate refused the survivor for hunger or
// tiredness. So far the router only opens it, remembering which of the two it was for.
#include "engine/core/Behaviour.hpp"

class LeavingBase : public engine::Behaviour {
 public:
  bool isFoodWindow = false;  // opened for food (else for energy)

  void showBaseWarningWindow(bool isFood);
};
