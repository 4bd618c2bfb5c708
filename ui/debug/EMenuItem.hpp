#pragma once
// An entry of the debug panels' test menu: a UI object holding its button.
#include "foundation/base/MegaObject.hpp"
#include "ui/debug/EButton.hpp"

class EMenuItem : public MegaObject {
 public:
  engine::Handle<EButton> button;  // set in the test scene; may be unset
};
