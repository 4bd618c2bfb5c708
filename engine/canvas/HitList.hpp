#pragma once
// The raycast targets of the laid-out UI in draw order, flattened for pointer hit tests. Filled
// by walking canvases (which also lays their trees out); answers for the UI as it was walked.
// A target is an active object with a RectTransform and an enabled raycast-target graphic whose
// subtree no enabled CanvasGroup hides; within a canvas later in pre-order is drawn on top.
#include <cstdint>
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/canvas/Rect.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Canvas;
class Component;
class GameObject;

class HitList {
 public:
  void Clear();
  // Lays out a root canvas's active tree and appends its targets (drawn over those already in).
  void LayOutAndCollect(Canvas& canvas);
  // The top-most live target containing the screen point, or null.
  GameObject* TopMost(glm::vec2 point) const;
  std::size_t size() const { return bounds_.size(); }

 private:
  struct Target {
    glm::mat2 toLocal;  // screen -> the rectangle's own space
    glm::vec2 origin;
    Rect local;
    bool axisAligned;  // bounds are exact
    ObjectId object;
  };
  enum class Kind : std::uint8_t { Other, RectTransform, Graphic, CanvasGroup };
  struct KindSlot {
    std::uint32_t generation = 0;  // never a live one
    Kind kind = Kind::Other;
  };
  Kind KindOf(Component& c);
  void Walk(GameObject& go, const glm::mat4& parentWorld, const Rect& parentRect, bool collect, bool isCanvas);
  void Add(GameObject& go, const glm::mat4& world, const Rect& local);

  std::vector<glm::vec4> bounds_;  // xMin, yMin, xMax, yMax: scanned first
  std::vector<Target> targets_;
  std::vector<KindSlot> kinds_;  // by component slot: what each component is, found once
};

}  // namespace engine
