#pragma once
// A plain text label: its text is shown as written, without rich-text tags. Labels that may be
// either kind read the rich one (TextMesh) first.
#include <string>

#include "engine/canvas/Graphic.hpp"

namespace engine {

class PlainText : public Graphic {
 public:
  std::string text;
  float fontSize = 36.0f;
};

}  // namespace engine
