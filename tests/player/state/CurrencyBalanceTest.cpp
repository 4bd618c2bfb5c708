// Currency changes and stored balances: a change that would pass the int range, or one on a
// balance that is not finite, is refused; an odd stored balance is reported once at the start
// and left as stored.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Log.hpp"
#include "player/state/CurrencyBalance.hpp"
#include "tests/support/player/PlayerWorld.hpp"

namespace {

// Checks the currency rules twice: first as plain functions over tables of balances, then through
// a started player whose stored balances are odd or ordinary. Balances are doubles while amounts
// are ints, so a balance can lie outside the int range and still be counted exactly.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Both ends of the range are inclusive: INT_MAX - 5 accepts 5 and refuses 6. Beyond the range the
// direction decides: 1e12 accepts -1 although the result is still outside, and refuses 1.
TEST(CurrencyBalance, ChangedTable) {
  struct Case {
    double balance;
    int amount;
    std::optional<double> want;
  } cases[] = {
      {100, 5, 105},
      {INT_MAX - 5.0, 5, INT_MAX},
      {INT_MAX - 5.0, 6, std::nullopt},
      {INT_MAX, INT_MAX, std::nullopt},
      {INT_MIN + 5.0, -5, INT_MIN},
      {INT_MIN + 5.0, -6, std::nullopt},
      {1e12, 1, std::nullopt},
      {1e12, -1, 1e12 - 1},    // towards the range
      {-1e12, 1, -1e12 + 1},
      {-1e12, -1, std::nullopt},
      {1e12, 0, 1e12},
      {std::nan(""), 1, std::nullopt},
      {std::nan(""), -1, std::nullopt},
      {kInf, -1, std::nullopt},
      {-kInf, 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyBalance::Changed(c.balance, c.amount), c.want) << c.balance << " + " << c.amount;
}

// The range is judged before the sign: -1e12 is reported as beyond the range, while INT_MIN still
// fits and is merely negative.
TEST(CurrencyBalance, ProblemTable) {
  struct Case {
    double balance;
    const char* want;
  } cases[] = {
      {0, ""},          {INT_MAX, ""},  {2147483648.0, "beyond the int range"}, {-1, "negative"},
      {INT_MIN, "negative"}, {-1e12, "beyond the int range"}, {std::nan(""), "not finite"}, {kInf, "not finite"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyBalance::Problem(c.balance), c.want) << c.balance;
}

TEST(CurrencyBalance, OddStoredBalancesAreReportedOnceAtTheStartAndLeftAsStored) {
  player_test::PlayerWorld w;
  w.Boot();
  w.Progress().SetVariable("wood_rubles", 1e12);
  w.Progress().SetVariable("gold_rubles", -7);
  engine::LogCapture log;
  w.Start();
  // One more frame, so a report repeated on each tick would raise the counts below.
  w.world.engine.Tick(0.1f);
  EXPECT_EQ(log.Count("stored wood_rubles 1e+12 is beyond the int range; left as stored"), 1u);
  EXPECT_EQ(log.Count("stored gold_rubles -7 is negative; left as stored"), 1u);
  // A separate read-only connection reads the file itself, not the values the game holds in
  // memory.
  SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READONLY);
  EXPECT_EQ(db.execAndGet("SELECT number FROM Variables WHERE name = 'wood_rubles'").getDouble(), 1e12);
  EXPECT_EQ(db.execAndGet("SELECT number FROM Variables WHERE name = 'gold_rubles'").getDouble(), -7.0);
}

TEST(CurrencyBalance, OrdinaryBalancesAreNotReported) {
  player_test::PlayerWorld w;
  w.Boot();
  engine::LogCapture log;
  w.Start();
  // This ending is common to both kinds of report above, so either one would be caught.
  EXPECT_FALSE(log.Contains("left as stored"));
}

}  // namespace
