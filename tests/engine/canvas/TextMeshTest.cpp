#include "engine/canvas/TextMesh.hpp"

#include <gtest/gtest.h>

namespace engine {

TEST(TextMesh, PreferredWidthCountsTheVisibleCharactersOfTheLongestLine) {
  struct Case {
    const char* text;
    const char* shown;
    float width;  // at font size 20: 10 per character
  } cases[] = {
      {"Hello", "Hello", 50},
      {"<color=#FF0000>Hi</color> <b>all</b>", "Hi all", 60},
      {"<size=40>Загрузка</size>", "Загрузка", 80},  // code points, not bytes; size tags keep the width
      {"<B><I>x</i></b>", "x", 10},
      {"a < b > c", "a < b > c", 90},
      {"<sprite=1>x</color=red>", "<sprite=1>x</color=red>", 230},  // not tags we know
      {"two\nlines!", "two\nlines!", 60},
      {"", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextMesh label;
    label.text = c.text;
    label.fontSize = 20;
    EXPECT_EQ(label.parsedText(), c.shown);
    EXPECT_FLOAT_EQ(label.preferredWidth(), c.width);
  }
}

}  // namespace engine
