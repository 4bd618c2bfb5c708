// The play file's steps: what each line becomes, and the line-numbered errors of bad ones.
#include <gtest/gtest.h>

#include "app/play/PlayScript.hpp"

namespace {

using play::ParsePlay;
using Kind = play::Step::Kind;

TEST(PlayScript, StepsAndTheirArguments) {
  const auto steps = ParsePlay(
      "# a comment\n"
      "\n"
      "until-scene Base\n"
      "wait 0.5\n"
      "tap GUI Layer/Bag Button\n"
      "doubletap item:21 in Windows/InventoryWindow\n"
      "hold Windows/X#3 0.2\n"
      "drag item:75 -> Windows/InventoryWindow/Slots/Helmet\n"
      "search Crate : 21*2 $250 16*0.5\n"
      "search Empty Box :\n"
      "zone 2\n"
      "load Location1\n"
      "print\n");
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].kind, Kind::UntilScene);
  EXPECT_EQ(steps[0].name, "Base");
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
  EXPECT_EQ(steps[2].target, "GUI Layer/Bag Button");
  EXPECT_EQ(steps[3].kind, Kind::DoubleTap);
  EXPECT_EQ(steps[3].target, "item:21 in Windows/InventoryWindow");
  EXPECT_EQ(steps[4].target, "Windows/X#3");  // "#" inside a line is a child index
  EXPECT_DOUBLE_EQ(steps[4].seconds, 0.2);
  EXPECT_EQ(steps[5].target, "item:75");
  EXPECT_EQ(steps[5].to, "Windows/InventoryWindow/Slots/Helmet");
  ASSERT_EQ(steps[6].loot.size(), 3u);
  EXPECT_EQ(steps[6].target, "Crate");
  EXPECT_EQ(steps[6].loot[0].itemId, 21);
  EXPECT_EQ(steps[6].loot[0].count, "2");
  EXPECT_EQ(steps[6].loot[1].itemId, 0);
  EXPECT_EQ(steps[6].loot[1].amount, 250);
  EXPECT_EQ(steps[6].loot[2].count, "0.5");
  EXPECT_EQ(steps[7].target, "Empty Box");
  EXPECT_TRUE(steps[7].loot.empty());
  EXPECT_EQ(steps[8].id, 2);
  EXPECT_EQ(steps[9].kind, Kind::Load);
  EXPECT_EQ(steps[10].kind, Kind::Print);
}

TEST(PlayScript, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"jump now", "play line 1: unknown step 'jump'"},
      {"\nwait soon", "play line 2: bad seconds 'soon'"},
      {"wait -1", "bad seconds '-1'"},
      {"tap", "'tap' needs an argument"},
      {"drag a b", "'drag' needs 'FROM -> TO'"},
      {"hold Button", "'hold' needs a target and seconds"},
      {"search Crate 21*1", "'search' needs 'PATH : LOOT'"},
      {"search Crate : 21", "is neither ID*COUNT nor $AMOUNT"},
      {"search Crate : $lots", "bad money amount 'lots'"},
      {"search Crate : x*1", "bad item id 'x'"},
      {"zone two", "bad zone id 'two'"},
      {"print now", "'print' takes no argument"},
  };
  for (const Case& c : cases) {
    try {
      ParsePlay(c.text);
      ADD_FAILURE() << c.text;
    } catch (const play::PlayError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << " -> " << e.what();
    }
  }
}

}  // namespace
