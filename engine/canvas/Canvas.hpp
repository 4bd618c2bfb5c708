#pragma once
// The root of a screen-space UI tree. A root canvas (no enabled canvas above it) covers the
// screen: its rectangle is engine::Screen's size and its lower-left corner the screen's origin,
// so world units below it are pixels. Canvases draw in sortingOrder, the higher on top; of two
// with the same order the one enabled later is on top. A canvas below another is a plain node.
#include "engine/canvas/Rect.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class RectTransform;

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  bool IsRoot() const;
  // The canvas's own RectTransform (added when missing).
  RectTransform& rectTransform();
  // Places a root canvas over the screen: size, position, no rotation, unit scale.
  void FitToScreen();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
