#pragma once
// A self-running UI tween: each frame it damps the object's anchored position, local position
// and local scale towards their targets, and may destroy the object on arrival. A target of 0
// means none on that axis; an axis without a target of a move that steps is pulled towards 0.
// Arrival needs both axes of a move set and reached (anchored and local positions rounded,
// scale approximately): it clears that move's targets, or, with selfDestroyOnComplete, destroys
// the object at once when selfDestroyType names that move ("XY" for the positions, "scale"),
// else once a whole frame has passed in which none of its moves stepped. Its start does
// nothing; an object without a RectTransform has no anchored move.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.hpp"

class SimpleObjectMove : public engine::Behaviour {
 public:
  int targetLocalX = 0;
  int targetLocalY = 0;
  int targetX = 0;
  int targetY = 0;
  int needMove = 0;
  int actionsCompleted = 0;
  int actionsCompletedLast = 0;
  float targetLocalScaleX = 0.0f;
  float targetLocalScaleY = 0.0f;
  bool selfDestroyOnComplete = false;
  bool selfDestroyFade = false;  // kept for content; nothing reads it
  std::string selfDestroyType;
  glm::vec2 buttonVelocity{0.0f};   // of the anchored move
  glm::vec3 buttonVelocity3{0.0f};  // shared by the local move and the scale move
  float smoothTime = 0.2f;
  float smoothTimeScale = 0.2f;

 protected:
  void Update() override;

 private:
  // True when the object was destroyed: nothing more runs this frame.
  bool Arrived(const char* type);
  bool AnchoredMove(float dt);
  bool LocalMove(float dt);
  bool ScaleMove(float dt);
};
