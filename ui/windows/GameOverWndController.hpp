#pragma once
// The game-over window under "Windows", opened by the router on the survivor's death and by the
// HUD's game-over button. So far it only shows or hides its offer block.
#include "foundation/base/MegaBehavior.hpp"

class GameOverWndController : public MegaBehavior {
 public:
  bool isActive = true;  // the double-tap guard of the restart buttons

  // Shows the child "Spec" when state is true, hides it otherwise; a window without that child
  // logs and changes nothing.
  void SetSpec(bool state);
};
