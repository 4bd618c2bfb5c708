#pragma once
// One toast of the HUD: adds up the frame times from its start and destroys its object in the
// first frame the sum reaches `lifeTime`.
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

class InfoItem : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> infoImage;  // the toast's picture (set in its template)
  engine::Handle<engine::GameObject> infoText;   // the toast's label (set in its template)
  float lifeTime = 3.0f;
  float startTime = 0.0f;  // seconds lived so far

 protected:
  void Start() override { startTime = 0.0f; }
  void Update() override;
};
