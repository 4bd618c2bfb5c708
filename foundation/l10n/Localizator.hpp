#pragma once
// Fills its object's label once, when it starts, with one general text.
#include <string>

#include "foundation/base/MegaObject.hpp"

class Localizator : public MegaObject {
 public:
  std::string genericTextID;

 protected:
  void Start() override;
};
