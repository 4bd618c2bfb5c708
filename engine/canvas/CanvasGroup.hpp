#pragma once
// Group settings for a UI subtree: its alpha, whether its buttons take input, and whether it
// is seen by pointer hit tests at all (blocksRaycasts false hides the whole subtree from them,
// so what lies below receives the pointer). A disabled group has no effect.
#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
