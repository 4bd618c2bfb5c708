#pragma once
// The debug panels' test menu, a check of the UI object base: it logs "TEST MEGA SYSTEM" when
// made and, when its scene starts, empties the label of the button of its descendant entry
// "MenuItem1". A missing entry, button or label is logged and left alone.
#include "foundation/base/MegaObject.hpp"

class EMenu : public MegaObject {
 protected:
  void Awake() override;
  void Start() override;
};
