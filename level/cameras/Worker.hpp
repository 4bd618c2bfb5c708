#pragma once
// A sample component that sizes a UI object: at start its rectangle becomes 100 x 100.
#include "engine/core/Object.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/base/MegaObject.hpp"

class Worker : public MegaBehavior {
 public:
  engine::Handle<MegaObject> objectToWork;

 protected:
  void Start() override;
};
