/*
 * Checks that a colour text is read strictly, with pairs of hex digits becoming channels from 0 to
 * 1.
 */
#include <gtest/gtest.h>

#include "foundation/utils/ColorHexToRGB.hpp"

namespace {

struct Case {
  const char* text;
  engine::Color expected;
};

TEST(ColorHexToRGB, ReadsSixAndEightDigitFormsElseTransparentBlack) {
  // Refused texts give alpha 0, which keeps them apart from a valid "#000000", whose missing alpha
  // pair counts as 1.
  const engine::Color none{0, 0, 0, 0};
  const Case cases[] = {
      {"#90867B", {0x90 / 255.0f, 0x86 / 255.0f, 0x7B / 255.0f, 1.0f}},
      {"#ff0000", {1, 0, 0, 1}},
      {"#00FF0080", {0, 1, 0, 0x80 / 255.0f}},
      {"#000000", {0, 0, 0, 1}},
      {"", none},
      {"#", none},
      {"90867B", none},
      {"#90867", none},
      {"#90867B0", none},
      {"#90867G", none},
      {"#90867B ", none},
      {"red", none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Utils::ColorHexToRGB(c.text), c.expected);
  }
}

}  // namespace
