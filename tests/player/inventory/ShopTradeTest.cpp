// Buying and selling: each is one transaction (charge and add, credit and delete), refusals
// write nothing, and a write that fails part-way leaves memory and file as before, with no
// balance or item event heard.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>

#include "player/inventory/ShopTrade.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {
namespace {

using Result = ShopTrade::Result;
using Row = std::tuple<int, std::string, int>;  // item, count, placement

// Items of the fixture: 9001 ordinary at 10, 9002 premium at 5, 9003 permanent, 9004 bad price.
constexpr int Plain = 9001, Premium = 9002, Permanent = 9003, Dear = 9004;

// Each test gets its own CellsWorld, with the four items put in the dictionary before the factory
// boots. Buy and Sell run the trades directly on that world's player and progress store.
class ShopTradeTest : public ::testing::Test {
 protected:
  CellsWorld w;
  void SetUp() override {
    w.world.EditDictionary(
        "INSERT INTO Equipment (id, name, pic, strength_type, place_type, colore_type, price, is_premium) VALUES "
        "(9001, 'Plain', 'plain', 0, 0, 1, 10, 0), (9002, 'Gem', 'gem', 0, 0, 1, 5, 1), "
        "(9003, 'Charm', 'charm', 5, 0, 1, 10, 0), (9004, 'Crown', 'crown', 0, 0, 1, 2147483647, 0);");
    w.BootFactory();
  }
  Result Buy(int item) { return ShopTrade::Buy(*w.player, *w.factory, w.Progress(), *G::O->Dictionary, item); }
  Result Sell(int rowId) { return ShopTrade::Sell(*w.player, w.Progress(), *G::O->Dictionary, rowId); }
  // The event record is cleared last, so whatever the two SetVariable calls send is not counted
  // against the trade that follows.
  void Balances(int money, int gold) {
    w.Progress().SetVariable("wood_rubles", money);
    w.Progress().SetVariable("gold_rubles", gold);
    w.sent.Clear();
  }
  // Eight rows at AddRow's default placement are enough for a purchase to answer NoRoom.
  void FillBackpack() {
    for (int i = 0; i < 8; ++i) w.AddRow(21, "1");
  }
  // The text in when supplies the trigger's timing, event, table and optional WHEN clause. The
  // trigger is stored in the file's schema, so it also acts on the game's own connection.
  // RAISE(ABORT) undoes the failing statement but leaves an open transaction active, so earlier
  // writes go back only if the trade rolls back.
  void Refuse(const std::string& when) {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
};

TEST_F(ShopTradeTest, BuyChargesThreeTimesThePriceInTheItemsCurrencyAndAddsOnePiece) {
  struct Case {
    int item, money, gold;
    bool held;
    Result result;
    int moneyAfter, goldAfter;
    std::vector<Row> rows;
  } cases[] = {
      {Plain, 30, 0, false, Result::Done, 0, 0, {{9001, "1", 0}}},
      {Plain, 29, 100, false, Result::TooLittleMoney, 29, 100, {}},
      {Premium, 100, 15, false, Result::Done, 100, 0, {{9002, "1", 0}}},
      {Premium, 100, 14, false, Result::TooLittleMoney, 100, 14, {}},
      {Plain, 100, 0, true, Result::Done, 70, 0, {{9001, "3", 2}}},  // onto the worn row
      {0, 100, 0, false, Result::NoSelection, 100, 0, {}},
      {4242, 100, 0, false, Result::Refused, 100, 0, {}},
      {Dear, 2147483647, 0, false, Result::Refused, 2147483647, 0, {}},
  };
  // A Plain costs 3 x 10 = 30, so 29 wood_rubles fail even with 100 gold_rubles beside them. A Gem
  // costs 3 x 5 = 15 and leaves wood_rubles alone. Three times the Crown's price does not fit an
  // int, so it is refused even with a balance of INT_MAX.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    CellsWorld& cw = w;
    for (auto& r : cw.Rows()) cw.Progress().DeleteRowData<MetricsTypes::Inventory>(r->id);
    // The held row has 2 pieces at placement 2. The purchase must raise it to 3 there and not open
    // a second row.
    if (c.held) cw.AddRow(Plain, "2", 2);
    Balances(c.money, c.gold);
    EXPECT_EQ(Buy(c.item), c.result);
    // Both sides are compared at float precision, where 2147483647 becomes 2^31.
    EXPECT_EQ(static_cast<float>(cw.Variable("wood_rubles")), static_cast<float>(c.moneyAfter));
    EXPECT_EQ(cw.Variable("gold_rubles"), c.goldAfter);
    EXPECT_EQ(cw.StoredRows(), c.rows);
    const bool done = c.result == Result::Done;
    EXPECT_EQ(cw.sent.balance, done ? 1 : 0);
    EXPECT_EQ(cw.sent.Count("ConsumeItem"), done ? 1 : 0);
  }
}

// The balance of 100 covers the cost of 30, so the full backpack is the reason for the refusal.
// The held row at placement 2 could take the piece, yet its count stays at 1.
TEST_F(ShopTradeTest, BuyNeedsAFreeCellEvenForAnItemAlreadyHeld) {
  FillBackpack();
  w.AddRow(Plain, "1", 2);
  Balances(100, 0);
  const auto before = w.StoredRows();
  EXPECT_EQ(Buy(Plain), Result::NoRoom);
  EXPECT_EQ(w.StoredRows(), before);
  EXPECT_EQ(w.Variable("wood_rubles"), 100);
}

TEST_F(ShopTradeTest, BuyIsOneTransactionWhicheverWriteFails) {
  for (const char* when : {"BEFORE UPDATE ON Variables WHEN NEW.name = 'wood_rubles'", "BEFORE INSERT ON Inventory",
                           "BEFORE UPDATE ON Inventory"}) {
    SCOPED_TRACE(when);
    CellsWorld& cw = w;
    for (auto& r : cw.Rows()) cw.Progress().DeleteRowData<MetricsTypes::Inventory>(r->id);
    // A held row makes the purchase update a count; without one it inserts a row. The row is
    // therefore added just for the trigger on Inventory updates, which would otherwise never fire.
    auto held = std::string(when).find("UPDATE ON Inventory") != std::string::npos ? cw.AddRow(Plain, "2") : nullptr;
    Balances(100, 0);
    const auto before = cw.StoredRows();
    Refuse(when);
    EXPECT_ANY_THROW(Buy(Plain));
    EXPECT_EQ(cw.StoredRows(), before);
    EXPECT_EQ(cw.Rows().size(), before.size());
    // The shared row object must also be back at 2, not just the stored row.
    if (held) {
      EXPECT_EQ(held->count, "2");
    }
    EXPECT_EQ(cw.Variable("wood_rubles"), 100);
    {
      // A separate connection sees committed data, so this checks the file itself, apart from the
      // value the progress store reports.
      SQLite::Database db(cw.world.ProgressFile(), SQLite::OPEN_READONLY);
      EXPECT_EQ(db.execAndGet("SELECT number FROM Variables WHERE name = 'wood_rubles'").getDouble(), 100.0);
    }
    EXPECT_EQ(cw.sent.balance, 0);
    EXPECT_TRUE(cw.sent.hero.empty());
    EXPECT_TRUE(cw.sent.statuses.empty());
    SQLite::Database db(cw.world.ProgressFile(), SQLite::OPEN_READWRITE);
    // The trigger outlives this connection. Left in place, it would make the next pass fail on
    // creating another trigger of the same name.
    db.exec("DROP TRIGGER refuse;");
  }
}

TEST_F(ShopTradeTest, SellPaysPriceTimesCountRoundedUpForABackpackRowOnly) {
  struct Case {
    int item;
    const char* count;
    int placement;
    Result result;
    int paid;
  } cases[] = {
      {Plain, "2.5", 0, Result::Done, 25},      {Plain, "1", 0, Result::Done, 10},
      {Premium, "1", 0, Result::Done, 5},       {Plain, "0.25", 0, Result::Done, 3},
      {Permanent, "1", 0, Result::Refused, 0},  {Plain, "1", 2, Result::Refused, 0},
      {Plain, "1", 9, Result::Refused, 0},
  };
  // Sales pay into wood_rubles even for the premium Gem, so gold_rubles stays at 7. A count of
  // 0.25 at price 10 gives 2.5 and pays 3. The Charm is refused at placement 0, where the Plain
  // sells, while placements 2 and 9 refuse a Plain.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item << " x " << c.count << " at " << c.placement);
    Balances(0, 7);
    auto row = w.AddRow(c.item, c.count, c.placement);
    const auto before = w.StoredRows();
    EXPECT_EQ(Sell(row->id), c.result);
    EXPECT_EQ(w.Variable("wood_rubles"), c.paid);
    EXPECT_EQ(w.Variable("gold_rubles"), 7);
    bool exists = false;
    w.Progress().GetRowData<MetricsTypes::Inventory>(row->id, exists);
    EXPECT_EQ(exists, c.result != Result::Done);
    if (c.result == Result::Done) {
      EXPECT_GE(w.sent.balance, 1);
    } else {
      EXPECT_EQ(w.StoredRows(), before);
      EXPECT_EQ(w.sent.balance, 0);
      // A refused row is still there and is removed here, so it does not carry over into the next
      // case.
      w.Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
    }
  }
}

// A balance outside what the game writes counts by its true value: 1e12 buys, NaN and -1e12
// never do, and a credit that would pass INT_MAX leaves the row unsold.
TEST_F(ShopTradeTest, OddStoredBalancesAreJudgedByTheirTrueValue) {
  struct Case {
    const char* what;
    double money;
    bool sell;  // else buy a Plain (30)
    Result result;
    double moneyAfter;
  } cases[] = {
      {"buy on 1e12", 1e12, false, Result::Done, 1e12 - 30},
      {"buy on -1e12", -1e12, false, Result::TooLittleMoney, -1e12},
      {"buy on NaN", std::nan(""), false, Result::TooLittleMoney, std::nan("")},
      {"buy on infinity", INFINITY, false, Result::Refused, INFINITY},
      {"sell past INT_MAX", 2147483647.0 - 5, true, Result::Refused, 2147483647.0 - 5},
      {"sell on 1e12", 1e12, true, Result::Refused, 1e12},
      {"sell up to INT_MAX", 2147483647.0 - 10, true, Result::Done, 2147483647.0},
  };
  // At 1e12 neighbouring floats lie 65536 apart, so the expected 1e12 - 30 holds only if the
  // balance stays a double throughout. A sale pays 10: from INT_MAX - 10 it lands exactly on
  // INT_MAX and is allowed, while from INT_MAX - 5 it would pass the limit by 5.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto& r : w.Rows()) w.Progress().DeleteRowData<MetricsTypes::Inventory>(r->id);
    // The row is null when buying; the conditional call below reads its id in the selling cases
    // alone.
    auto row = c.sell ? w.AddRow(Plain, "1") : nullptr;
    w.Progress().SetVariable("wood_rubles", c.money);
    w.sent.Clear();
    const auto before = w.StoredRows();
    EXPECT_EQ(c.sell ? Sell(row->id) : Buy(Plain), c.result);
    const double after = w.Variable("wood_rubles");
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(c.moneyAfter)) {
      EXPECT_TRUE(std::isnan(after));
    } else {
      EXPECT_EQ(after, c.moneyAfter);
    }
    if (c.result != Result::Done) {
      EXPECT_EQ(w.StoredRows(), before);
      EXPECT_EQ(w.sent.balance, 0);
    }
  }
}

// The id is kept before the row is deleted, as with a selection that outlives its row. A vanished
// id and 0 get the same answer.
TEST_F(ShopTradeTest, SellOfARowThatIsGoneDoesNothing) {
  auto row = w.AddRow(Plain, "1");
  const int id = row->id;
  w.Progress().DeleteRowData<MetricsTypes::Inventory>(id);
  Balances(0, 0);
  EXPECT_EQ(Sell(id), Result::NoSelection);
  EXPECT_EQ(Sell(0), Result::NoSelection);
  EXPECT_EQ(w.Variable("wood_rubles"), 0);
  EXPECT_EQ(w.sent.balance, 0);
}

// The sale would credit 2 x 10 = 20. Whether the credit or the delete is blocked, the balance must
// stay at 50 and the row must remain.
TEST_F(ShopTradeTest, SellIsOneTransactionWhicheverWriteFails) {
  for (const char* when : {"BEFORE UPDATE ON Variables WHEN NEW.name = 'wood_rubles'", "BEFORE DELETE ON Inventory"}) {
    SCOPED_TRACE(when);
    auto row = w.AddRow(Plain, "2");
    Balances(50, 0);
    const auto before = w.StoredRows();
    Refuse(when);
    EXPECT_ANY_THROW(Sell(row->id));
    EXPECT_EQ(w.StoredRows(), before);
    EXPECT_EQ(w.Rows().size(), before.size());
    EXPECT_EQ(w.Variable("wood_rubles"), 50);
    EXPECT_EQ(w.sent.balance, 0);
    EXPECT_TRUE(w.sent.hero.empty());
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    // The trigger has to go before the row is deleted below, since the one on Inventory deletes
    // would block this cleanup too.
    db.exec("DROP TRIGGER refuse;");
    w.Progress().DeleteRowData<MetricsTypes::Inventory>(row->id);
  }
}

}  // namespace
}  // namespace player_test
