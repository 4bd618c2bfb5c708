#pragma once
// What UI pictures and labels share: a colour and whether the pointer hit test sees it. Only an
// enabled graphic on an object with a RectTransform under a canvas can be hit.
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Graphic : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace engine
