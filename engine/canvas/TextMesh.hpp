#pragma once
// A rich-text label, on the screen (with a RectTransform) or in the world (without one).
// Layout is deterministic, not measured from a font: every visible character (a UTF-8 code
// point once the tags <b> <i> <u> <s> <color=..> <size=..> and their closing forms are taken
// out) is half the font size wide, so the preferred width is the longest line's character count
// times fontSize / 2. Size tags do not change the width. Anything else between < and > is text.
#include <string>
#include <string_view>

#include "engine/canvas/Graphic.hpp"

namespace engine {

class TextMesh : public Graphic {
 public:
  static constexpr float kCharWidthPerFontSize = 0.5f;

  std::string text;
  float fontSize = 36.0f;

  // The text as shown: rich-text tags taken out.
  static std::string StripTags(std::string_view richText);
  std::string parsedText() const { return StripTags(text); }
  float preferredWidth() const;
};

}  // namespace engine
