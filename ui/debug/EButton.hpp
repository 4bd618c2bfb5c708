#pragma once
// A test button of the debug panels: a UI object whose press does nothing.
#include "foundation/base/MegaObject.hpp"

class EButton : public MegaObject {
 public:
  void Press() {}
};
