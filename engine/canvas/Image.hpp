#pragma once
// A UI picture: a sprite by resource path, tinted by its colour, shown up to fillAmount (0 to 1).
// Hit tests use its whole rectangle whatever the fill or alpha.
#include <string>

#include "engine/canvas/Graphic.hpp"

namespace engine {

class Image : public Graphic {
 public:
  std::string sprite;  // resource path, "" for none
  float fillAmount = 1.0f;
};

}  // namespace engine
