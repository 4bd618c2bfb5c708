// The play file's steps: what each line becomes, and the line-numbered errors of bad ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/play/PlayScript.hpp"

namespace {

using play::BeforeBoot;
using play::ParsePlay;
using Kind = play::Step::Kind;

// The play is refused at `line`, with an error that holds `message`.
void ExpectRefused(const std::string& text, int line, const std::string& message) {
  // ParsePlay reports a bad line by throwing, so control reaches ADD_FAILURE only if it returned
  // normally. Without that line, a play that was wrongly accepted would pass the test unnoticed.
  try {
    ParsePlay(text);
    ADD_FAILURE() << text;
  } catch (const play::PlayError& e) {
    // Both checks are non-fatal, so a wrong line number still lets the message be compared, and
    // the caller goes on to its next case. The streamed text tells which case failed.
    EXPECT_EQ(e.line(), line) << text;
    // The message is looked up as a substring, so a case may give just the part that matters, such
    // as "'clock' takes", and leave out the usage text after it.
    EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << text << " -> " << e.what();
  }
}

// Runs one script through the basic steps and checks the fields each step fills. The indexes below
// follow the script's order without its comment and blank line, so a line added in the middle
// shifts the later ones.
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
  // The script has 13 lines, and the comment and the blank one yield no step, which leaves 11.
  // This is an ASSERT because the code below indexes the vector and must not run on a shorter one.
  ASSERT_EQ(steps.size(), 11u);
  EXPECT_EQ(steps[0].kind, Kind::UntilScene);
  EXPECT_EQ(steps[0].name, "Base");
  // Skipped lines still count for numbering: the first step stands after a comment and a blank
  // line, so its line is 3, counted from 1.
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_DOUBLE_EQ(steps[1].seconds, 0.5);
  EXPECT_EQ(steps[2].target, "GUI Layer/Bag Button");
  EXPECT_EQ(steps[3].kind, Kind::DoubleTap);
  // The "in" part stays inside target as written; the parser does not split it into a field of its
  // own.
  EXPECT_EQ(steps[3].target, "item:21 in Windows/InventoryWindow");
  EXPECT_EQ(steps[4].target, "Windows/X#3");  // "#" inside a line is a child index
  EXPECT_DOUBLE_EQ(steps[4].seconds, 0.2);
  // A drag is cut at "->": the left side goes to target, the right side to the field `to`, both
  // without the spaces around the arrow.
  EXPECT_EQ(steps[5].target, "item:75");
  EXPECT_EQ(steps[5].to, "Windows/InventoryWindow/Slots/Helmet");
  // Loot entries are separated by spaces and come in two forms. "21*2" gives itemId 21 with count
  // "2", and "$250" gives amount 250. The count is kept as text, so "0.5" is compared as a string
  // and not as a rounded number.
  ASSERT_EQ(steps[6].loot.size(), 3u);
  EXPECT_EQ(steps[6].target, "Crate");
  EXPECT_EQ(steps[6].loot[0].itemId, 21);
  EXPECT_EQ(steps[6].loot[0].count, "2");
  // A money entry has itemId 0, which is how it differs from an item entry in the same list.
  EXPECT_EQ(steps[6].loot[1].itemId, 0);
  EXPECT_EQ(steps[6].loot[1].amount, 250);
  EXPECT_EQ(steps[6].loot[2].count, "0.5");
  EXPECT_EQ(steps[7].target, "Empty Box");
  // The colon is required but the loot after it is not: "search Empty Box :" is a valid step with
  // an empty list. Leaving out the colon is an error, tested in BadLinesNameTheirLine.
  EXPECT_TRUE(steps[7].loot.empty());
  EXPECT_EQ(steps[8].id, 2);
  EXPECT_EQ(steps[9].kind, Kind::Load);
  EXPECT_EQ(steps[10].kind, Kind::Print);
}

// The hash has two uses: after a space, or at the start of a line, it opens a comment; right after
// a name it is a child index. The second line of the script holds both, and only the later hash
// may cut the text.
TEST(PlayScript, CommentsStartAtAHashAfterASpace) {
  const auto steps = ParsePlay(
      "wait 1 # one second\n"
      "tap Windows/X#3   # its fourth child\n"
      "search Crate : 21*2 # $250\n"
      "# print\n");
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_DOUBLE_EQ(steps[0].seconds, 1.0);
  // The step's text is the line without its comment and without the space before the hash.
  EXPECT_EQ(steps[0].text, "wait 1");
  EXPECT_EQ(steps[1].target, "Windows/X#3");
  // "$250" stands behind the hash here, so it must not become a second loot entry as it does in
  // the first test.
  ASSERT_EQ(steps[2].loot.size(), 1u);
  EXPECT_EQ(steps[2].loot[0].count, "2");
}

TEST(PlayScript, BadLinesNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // A number can fail in two ways, with different messages: one not in the expected form is "bad
  // seconds", while a well-formed one that is too large names the bound, as 3600.5 does against
  // 3600. Keep the two apart when changing the parser.
  const Case cases[] = {
      {"jump now", 1, "unknown step 'jump'"},
      {"\nwait soon", 2, "bad seconds 'soon'"},
      {"wait -1", 1, "bad seconds '-1'"},
      {"tap", 1, "'tap' needs an argument"},
      {"drag a b", 1, "'drag' needs 'FROM -> TO'"},
      {"hold Button", 1, "'hold' needs a target and seconds"},
      {"search Crate 21*1", 1, "'search' needs 'PATH : LOOT'"},
      {"search Crate : 21", 1, "is neither ID*COUNT nor $AMOUNT"},
      {"search Crate : $lots", 1, "bad money amount 'lots'"},
      {"search Crate : x*1", 1, "bad item id 'x'"},
      {"zone two", 1, "bad zone id 'two'"},
      {"print now", 1, "'print' takes no argument but 'fight' or 'world'"},
      {"wait#1 2", 1, "unknown step 'wait#1'"},  // a hash right after a word is no comment
      // Longer than an hour of game time.
      {"wait 1\nwait 3600.5", 2, "seconds '3600.5' exceed the bound of 3600"},
      {"hold Button 7200", 1, "seconds '7200' exceed the bound of 3600"},
      // Numbers in other than plain decimal form.
      {"wait 0x10", 1, "bad seconds '0x10'"},
      {"wait 1e3", 1, "bad seconds '1e3'"},
      {"wait inf", 1, "bad seconds 'inf'"},
      {"wait nan", 1, "bad seconds 'nan'"},
      {"wait .5", 1, "bad seconds '.5'"},
      {"zone 0x2", 1, "bad zone id '0x2'"},
      {"zone +2", 1, "bad zone id '+2'"},
      {"search Crate : $1e3", 1, "bad money amount '1e3'"},
      {"search Crate : 21*1e2", 1, "bad count '1e2'"},
      {"search Crate : 21*-1", 1, "bad count '-1'"},
      {"tap item:0x15", 1, "bad item id '0x15'"},
      // Empty object paths and a trailing "in".
      {"tap /", 1, "empty name in object path '/'"},
      {"tap Windows//Close", 1, "empty name in object path 'Windows//Close'"},
      {"tap Windows/Close/", 1, "empty name in object path"},
      {"search / : 21*1", 1, "empty name in object path"},
      {"tap item:21 in", 1, "'in' needs a path after it"},
      {"drag item:21 in -> Windows/Slot", 1, "'in' needs a path after it"},
      {"tap money in  /", 1, "empty name in object path"},
      {"tap Windows/X#", 1, "bad child index"},
      {"tap Windows/X#2/Y", 1, "bad child index"},
  };
  for (const Case& c : cases) ExpectRefused(c.text, c.line, c.message);
}

// Covers the steps with optional or signed numbers. Each text must give exactly one step, and
// fields the step does not use are checked against their defaults too.
TEST(PlayScript, FightSteps) {
  struct Case {
    const char* text;
    Kind kind;
    std::string target;
    float x, y;
    // A step without WITHIN is expected to have 1.0 here, also for kinds that do not walk, so this
    // is the field's default and not a value that walk-to alone sets.
    double seconds, within;
  };
  // The axis limits -1 and 1 are themselves allowed, as is a stick time of 0. A walk-to path may
  // contain spaces, so its end is found by the word WITHIN: "Raid Gate WITHIN 2.5" gives the path
  // "Raid Gate" and the distance 2.5. Tabs separate words as spaces do.
  const Case cases[] = {
      {"stick 0 1 2", Kind::Stick, "", 0.0f, 1.0f, 2.0, 1.0},
      {"stick -0.5 -1 0.25", Kind::Stick, "", -0.5f, -1.0f, 0.25, 1.0},
      {"stick -0 1.0 0", Kind::Stick, "", 0.0f, 1.0f, 0.0, 1.0},
      {"walk-to GameManager/Characters/bandit", Kind::WalkTo, "GameManager/Characters/bandit", 0, 0, 0, 1.0},
      {"walk-to Raid Gate WITHIN 2.5", Kind::WalkTo, "Raid Gate", 0, 0, 0, 2.5},
      {"walk-to Gate\tWITHIN\t3", Kind::WalkTo, "Gate", 0, 0, 0, 3.0},
      {"walk-to Points/Point#2 WITHIN 0.1  # a child", Kind::WalkTo, "Points/Point#2", 0, 0, 0, 0.1},
      {"print fight", Kind::PrintFight, "", 0, 0, 0, 1.0},
      {"print world", Kind::PrintWorld, "", 0, 0, 0, 1.0},
      {"show GUI Layer/Profile/Food Bar", Kind::Show, "GUI Layer/Profile/Food Bar", 0, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    const auto steps = ParsePlay(c.text);
    // A wrong step count ends the whole test at this case, since steps[0] would not exist for an
    // empty result.
    ASSERT_EQ(steps.size(), 1u) << c.text;
    const auto& s = steps[0];
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.target, c.target) << c.text;
    // "-0" parses to a zero that may carry a sign; the float comparison treats -0 and +0 as equal,
    // so that case needs no special value.
    EXPECT_FLOAT_EQ(s.x, c.x) << c.text;
    EXPECT_FLOAT_EQ(s.y, c.y) << c.text;
    EXPECT_DOUBLE_EQ(s.seconds, c.seconds) << c.text;
    EXPECT_DOUBLE_EQ(s.within, c.within) << c.text;
  }
}

TEST(PlayScript, BadFightStepsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Several cases sit just past a limit that FightSteps accepts: -1.01 against -1 for an axis, and
  // 0 against 0.1 for a distance. A minus sign is read for axes but a plus sign is not. The three
  // adjacent literals join into one number with hundreds of digits, which must still be reported
  // as over the bound and not as malformed.
  const Case cases[] = {
      {"stick", "'stick' needs an argument"},
      {"stick 1 1", "'stick' needs X Y SECONDS"},
      {"stick 1 1 1 1", "'stick' needs X Y SECONDS"},
      {"stick 1.5 0 1", "stick axis '1.5' is outside [-1, 1]"},
      {"stick 0 -1.01 1", "stick axis '-1.01' is outside [-1, 1]"},
      {"stick +1 0 1", "bad stick axis '+1'"},
      {"stick -x 0 1", "bad stick axis '-x'"},
      {"stick 1e0 0 1", "bad stick axis '1e0'"},
      {"stick 0 nan 1", "bad stick axis 'nan'"},
      {"stick 0 1 -2", "bad seconds '-2'"},
      {"stick 0 1 4000", "seconds '4000' exceed the bound of 3600"},
      {"walk-to", "'walk-to' needs an argument"},
      {"walk-to WITHIN 2", "'walk-to' needs a PATH before 'WITHIN'"},
      {"walk-to Gate WITHIN", "'WITHIN' needs a distance after it"},
      {"walk-to Gate WITHIN far", "bad distance 'far'"},
      {"walk-to Gate WITHIN -1", "bad distance '-1'"},
      {"walk-to Gate WITHIN 0", "distance '0' must be above 0"},
      {"walk-to Gate WITHIN 20000", "distance '20000' exceeds the bound of 10000"},
      {"stick 0 1 1000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
       "exceed the bound of 3600"},
      {"walk-to Gate//Post", "empty name in object path"},
      {"print fights", "'print' takes no argument but 'fight' or 'world'"},
      {"show", "'show' needs an argument"},
  };
  for (const Case& c : cases) ExpectRefused(std::string("wait 1\n") + c.text, 2, c.message);
}

// A rows step keeps its table in name. Both gameover forms share one kind and leave name empty, so
// withAmmo is the only checked field that tells "restart" (false) from "withammo" (true).
TEST(PlayScript, StoreAndGameOverSteps) {
  struct Case {
    const char* text;
    Kind kind;
    std::string name;
    bool withAmmo;
  };
  const Case cases[] = {
      {"rows Inventory", Kind::Rows, "Inventory", false},
      {"rows ChestsOpenTime  # the chests", Kind::Rows, "ChestsOpenTime", false},
      {"rows GenericChestsOpenTime", Kind::Rows, "GenericChestsOpenTime", false},
      {"rows Variables", Kind::Rows, "Variables", false},
      {"gameover restart", Kind::GameOver, "", false},
      {"gameover   withammo", Kind::GameOver, "", true},
  };
  for (const Case& c : cases) {
    const auto steps = ParsePlay(c.text);
    ASSERT_EQ(steps.size(), 1u) << c.text;
    EXPECT_EQ(steps[0].kind, c.kind) << c.text;
    EXPECT_EQ(steps[0].name, c.name) << c.text;
    EXPECT_EQ(steps[0].withAmmo, c.withAmmo) << c.text;
  }
}

TEST(PlayScript, BadStoreAndGameOverStepsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Everything after the step's word is taken as one argument, so "Inventory Variables" is a
  // single unknown name and not two tables. Matching is case-sensitive for tables and for the
  // gameover words alike. The first table message stops after "Buildings, ", so the rest of the
  // list can change without breaking it.
  const Case cases[] = {
      {"rows", "'rows' needs an argument"},
      {"rows inventory", "unknown table 'inventory' (one of Buildings, "},  // names are exact
      {"rows Levels", "unknown table 'Levels'"},                            // a static table
      {"rows Inventory; DROP TABLE Inventory", "unknown table 'Inventory; DROP TABLE Inventory'"},
      {"rows Inventory Variables", "unknown table 'Inventory Variables'"},
      {"gameover", "'gameover' needs an argument"},
      {"gameover Restart", "'gameover' takes 'restart' or 'withammo', not 'Restart'"},
      {"gameover restart now", "not 'restart now'"},
      {"gameover 1", "not '1'"},
  };
  for (const Case& c : cases) ExpectRefused(std::string("wait 1\n") + c.text, 2, c.message);
}

TEST(PlayScript, FilesThatCannotBeReadAreRefused) {
  // One folder per process: other builds may run this test at the same time.
  const auto dir = std::filesystem::temp_directory_path() / ("valdra_play_script_test_" + std::to_string(getpid()));
  // The folder has to exist before the cases run: the first one passes the folder itself as the
  // play file, and the second a name in it that was never created.
  std::filesystem::create_directories(dir);
  struct Case {
    std::filesystem::path path;
    const char* message;
  };
  const Case cases[] = {
      {dir, "is a directory"},
      {dir / "missing.play", "cannot read the play file"},
  };
  for (const Case& c : cases) {
    try {
      play::LoadPlay(c.path.string());
      ADD_FAILURE() << c.path;
    } catch (const play::PlayError& e) {
      EXPECT_EQ(e.line(), 0) << c.path;
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.path << " -> " << e.what();
    }
  }
  // The checks in the loop are non-fatal, so a failed one still lets the test reach this cleanup.
  std::filesystem::remove_all(dir);
}

}  // namespace

// This test and those below stand after the unnamed namespace has closed, yet Kind, ParsePlay and
// ExpectRefused still resolve, because the names in it stay visible for the rest of the same
// source file.
TEST(PlayScript, SetAndPrizeSteps) {
  struct Case {
    const char* text;
    Kind kind;
    std::string name;
    int prizeType, id, amount;
  };
  // The prize type comes from the word and not from the leading number: row 1 gives type 2 with
  // "money" but type 1 with "item", and "xp" gives 3. Only the item form fills id, so "prize 1
  // item 21 2" is id 21 with amount 2. An amount of 0 is valid for set.
  const Case cases[] = {
      {"set food 40", Kind::Set, "food", 0, 0, 40},
      {"set gold  6", Kind::Set, "gold", 0, 0, 6},
      {"set energy 0", Kind::Set, "energy", 0, 0, 0},
      {"prize 1 money 500", Kind::Prize, "", 2, 0, 500},
      {"prize 3 xp 10", Kind::Prize, "", 3, 0, 10},
      {"prize 1 item 21 2", Kind::Prize, "", 1, 21, 2},
      {"gone Windows/Popup", Kind::Gone, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto steps = ParsePlay(c.text);
    ASSERT_EQ(steps.size(), 1u) << c.text;
    EXPECT_EQ(steps[0].kind, c.kind) << c.text;
    EXPECT_EQ(steps[0].name, c.name) << c.text;
    EXPECT_EQ(steps[0].prizeType, c.prizeType) << c.text;
    EXPECT_EQ(steps[0].id, c.id) << c.text;
    EXPECT_EQ(steps[0].amount, c.amount) << c.text;
  }
}

TEST(PlayScript, BadSetAndPrizeStepsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A line with the wrong words or the wrong number of them gets the usage message, and one of the
  // right shape with an unreadable number names that number. 99999999999 does not fit a 32-bit int
  // and must be refused, not wrapped. "set food" already has an argument, so it gets the usage
  // text and not "needs an argument".
  const Case cases[] = {
      {"set", "'set' needs an argument"},
      {"set health 50", "'set' takes 'food N', 'energy N' or 'gold N'"},
      {"set food", "'set' takes 'food N', 'energy N' or 'gold N'"},
      {"set food -5", "bad amount '-5'"},
      {"set food 4.5", "bad amount '4.5'"},
      {"set gold 99999999999", "bad amount '99999999999'"},
      {"prize 1 gold 5", "'prize' takes 'ROW money N', 'ROW xp N' or 'ROW item ID N'"},
      {"prize money 5", "'prize' takes"},
      {"prize 1 money", "'prize' takes"},
      {"prize 1 money 5 6", "'prize' takes"},
      {"prize 1 item 21", "'prize' takes"},
      {"prize 1 item x 2", "bad item id 'x'"},
      {"prize x money 5", "bad task row 'x'"},
      {"gone", "'gone' needs an argument"},
      {"gone Windows//Popup", "empty name in object path 'Windows//Popup'"},
  };
  for (const Case& c : cases) ExpectRefused(std::string("wait 1\n") + c.text, 2, c.message);
}

// Checks how clock and server-time share the same fields, and how a local date with its zone
// becomes seconds since 1970 in UTC.
TEST(PlayScript, ClockAndServerSteps) {
  struct Case {
    const char* text;
    Kind kind;
    bool advance, off;
    // What wallSeconds means depends on the step: a UTC time for a dated clock, a number of
    // seconds to add when advance is set, and a signed offset for server-time. The utcOffset is in
    // seconds, positive to the east.
    std::int64_t wallSeconds, utcOffset;
  };
  // UTC is local time minus the offset: 09:30 at -05:30 is 15:00 UTC, which is 19800 seconds later
  // than 09:30 UTC. The year 9999 case needs more than 32 bits. 315360000 is 3650 days of 86400
  // seconds and is still accepted.
  const Case cases[] = {
      // Local 09:30 three hours ahead of UTC is 06:30 UTC.
      {"clock 2027-03-14T09:30:00 +03:00", Kind::Clock, false, false, 1805005800, 10800},
      {"clock 2027-03-14T09:30:00 UTC", Kind::Clock, false, false, 1805016600, 0},
      {"clock 2027-03-14T09:30:00 -05:30", Kind::Clock, false, false, 1805016600 + 19800, -19800},
      {"clock 1970-01-01T00:00:00 UTC", Kind::Clock, false, false, 0, 0},
      {"clock 2028-02-29T23:59:59 +14:00", Kind::Clock, false, false, 1835481599 - 50400, 50400},  // a leap day
      {"clock 9999-12-31T23:59:59 UTC", Kind::Clock, false, false, 253402300799, 0},
      {"clock +0", Kind::Clock, true, false, 0, 0},
      {"clock +86400  # a day", Kind::Clock, true, false, 86400, 0},
      {"clock +315360000", Kind::Clock, true, false, 315360000, 0},
      {"server-time +60", Kind::ServerTime, false, false, 60, 0},
      {"server-time -172800", Kind::ServerTime, false, false, -172800, 0},
      {"server-time off", Kind::ServerTime, false, true, 0, 0},
      {"requests", Kind::Requests, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    const auto steps = ParsePlay(c.text);
    ASSERT_EQ(steps.size(), 1u) << c.text;
    EXPECT_EQ(steps[0].kind, c.kind) << c.text;
    EXPECT_EQ(steps[0].advance, c.advance) << c.text;
    EXPECT_EQ(steps[0].off, c.off) << c.text;
    EXPECT_EQ(steps[0].wallSeconds, c.wallSeconds) << c.text;
    EXPECT_EQ(steps[0].utcOffset, c.utcOffset) << c.text;
  }
}

// A progress step must come before anything that runs the game. BeforeBoot tells which kinds may
// stand in front of it, and the parser enforces the order while reading the script.
TEST(PlayScript, ProgressGoesBeforeTheBoot) {
  const auto steps = ParsePlay("clock 2027-03-14T09:30:00 UTC\nserver-time off\nprogress fixtures/start 1.db\nuntil-scene Base\n");
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[2].kind, Kind::Progress);
  // The rest of the line is the file name, so a space inside it does not end it.
  EXPECT_EQ(steps[2].name, "fixtures/start 1.db");
  EXPECT_TRUE(BeforeBoot(steps[0].kind) && BeforeBoot(steps[1].kind) && BeforeBoot(steps[2].kind));
  EXPECT_FALSE(BeforeBoot(steps[3].kind));
  const auto restart = ParsePlay("until-scene Base\nrestart   # quit and boot again\nuntil-scene Base\n");
  ASSERT_EQ(restart.size(), 3u);
  EXPECT_EQ(restart[1].kind, Kind::Restart);
  // Although it boots the game again, restart is not a step for before the boot.
  EXPECT_FALSE(BeforeBoot(Kind::Restart));
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"progress", 1, "'progress' needs an argument"},
      {"progress   # no file", 1, "'progress' needs an argument"},
      {"until-scene Base\nprogress start.db", 2, "'progress' after line 1, which runs the game: it goes before the boot"},
      {"clock +60\nrequests\nprogress start.db", 3, "'progress' after line 2, which runs the game"},
      {"progress a.db\n\nprogress b.db", 3, "a second 'progress' (the first is at line 1)"},
      {"until-scene Base\nrestart now", 2, "'restart' takes no argument"},
  };
  // These texts go in without a "wait 1" line in front, because what comes before progress is the
  // very thing under test.
  for (const Case& c : cases) ExpectRefused(c.text, c.line, c.message);
}

TEST(PlayScript, BadClockAndServerStepsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The number of words is judged before their content. With three words, "2027-03-14 09:30:00
  // UTC" gets the usage message; with two, "2027-03-14 09:30:00" gets as far as a bad date. A
  // leading plus selects the seconds form, which takes one word. A date in the right form that the
  // calendar lacks has its own message: 2027 is no leap year, so it has no February 29.
  const Case cases[] = {
      {"clock", "'clock' needs an argument"},
      {"clock 2027-03-14T09:30:00", "'clock' takes 'YYYY-MM-DDTHH:MM:SS TZ' or '+SECONDS'"},
      {"clock 2027-03-14T09:30:00 UTC now", "'clock' takes"},
      {"clock +60 UTC", "'clock' takes"},
      {"clock 2027-03-14 09:30:00 UTC", "'clock' takes"},
      {"clock 2027-03-14 09:30:00", "bad date '2027-03-14'"},
      {"clock 2027-3-14T09:30:00 UTC", "bad date '2027-3-14T09:30:00'"},
      {"clock 2027-03-14T09:30 UTC", "bad date '2027-03-14T09:30'"},
      {"clock 2027-03-14t09:30:00 UTC", "bad date"},
      {"clock +027-03-14T09:30:00 UTC", "'clock' takes"},
      {"clock 1969-12-31T23:59:59 UTC", "date '1969-12-31T23:59:59' is before 1970"},
      {"clock 2027-02-29T00:00:00 UTC", "there is no date '2027-02-29T00:00:00'"},
      {"clock 2027-13-01T00:00:00 UTC", "there is no date"},
      {"clock 2027-04-31T00:00:00 UTC", "there is no date"},
      {"clock 2027-00-10T00:00:00 UTC", "there is no date"},
      {"clock 2027-03-14T24:00:00 UTC", "there is no date"},
      {"clock 2027-03-14T09:60:00 UTC", "there is no date"},
      {"clock 2027-03-14T09:30:60 UTC", "there is no date"},
      {"clock 2027-03-14T09:30:00 utc", "bad time zone 'utc' (UTC, +HH:MM or -HH:MM)"},
      {"clock 2027-03-14T09:30:00 +3", "bad time zone '+3'"},
      {"clock 2027-03-14T09:30:00 +0300", "bad time zone '+0300'"},
      {"clock 2027-03-14T09:30:00 03:00", "bad time zone '03:00'"},
      {"clock 2027-03-14T09:30:00 +14:01", "time zone '+14:01' is outside -14:00 to +14:00"},
      {"clock 2027-03-14T09:30:00 -15:00", "is outside -14:00 to +14:00"},
      {"clock 2027-03-14T09:30:00 +03:60", "is outside -14:00 to +14:00"},
      {"clock -60", "'clock' takes"},
      {"clock -60 UTC", "bad date '-60'"},
      {"clock +", "bad seconds '+' (whole seconds after '+', such as +3600)"},
      {"clock +1.5", "bad seconds '+1.5'"},
      {"clock +0x10", "bad seconds '+0x10'"},
      {"clock ++5", "bad seconds '++5'"},
      {"clock +315360001", "seconds '+315360001' exceed the bound of 315360000"},
      {"clock +99999999999999999999999", "exceed the bound of 315360000"},
      {"server-time", "'server-time' needs an argument"},
      {"server-time 60", "'server-time' takes '+SECONDS', '-SECONDS' or 'off'"},
      {"server-time on", "'server-time' takes"},
      {"server-time off now", "'server-time' takes"},
      {"server-time +60 s", "'server-time' takes"},
      {"server-time -", "bad seconds '-' (whole seconds after '+' or '-', such as +3600)"},
      {"server-time -1e3", "bad seconds '-1e3'"},
      {"server-time -315360001", "exceed the bound of 315360000"},
      {"requests all", "'requests' takes no argument"},
  };
  // As in the other tables, the bad step is the second line. The server-time cases show that the
  // bound holds for the size of the number in both directions: -315360001 is refused just as
  // +315360001 is for clock.
  for (const Case& c : cases) ExpectRefused(std::string("wait 1\n") + c.text, 2, c.message);
}
