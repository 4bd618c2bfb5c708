#pragma once
// A frame-rate readout: each frame 1 / frame time, rounded half to even, into its label.
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Behaviour.hpp"

class FPS : public engine::Behaviour {
 public:
  engine::Handle<engine::TextMesh> FPSText2;

 protected:
  void Update() override;
};
