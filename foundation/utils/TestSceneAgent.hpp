#pragma once
// Opens the level-up window of its own "Windows" descendant when a test scene starts.
#include "foundation/base/MegaBehavior.hpp"

class TestSceneAgent : public MegaBehavior {
 protected:
  void Start() override;
};
