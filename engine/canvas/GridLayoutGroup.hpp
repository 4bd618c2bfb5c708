#pragma once
// Lays its object's active children out in a grid of equal cells, left to right and top to
// bottom from its rectangle's upper-left corner, in child order: what a list or grid content
// needs when code adds and removes cells. It places them once per frame (late update) and on
// demand; each child's anchors and pivot become its upper-left corner and centre, its size the
// cell size. Inactive children keep no place.
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.hpp"

namespace engine {

class GridLayoutGroup : public Behaviour {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};  // [Limit: >= 0] pixels
  glm::vec2 spacing{0.0f, 0.0f};       // between cells, pixels
  glm::vec2 padding{0.0f, 0.0f};       // left and top margin, pixels
  int constraintCount = 1;             // cells per row [Limit: >= 1; below 1 counts as 1]

  // Places the children now.
  void Arrange();

 protected:
  void LateUpdate() override { Arrange(); }
};

}  // namespace engine
