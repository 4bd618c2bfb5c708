// The loot of one search, kept apart from its icons: which rows are offered, where each sits,
// and what a close takes, deletes and gives back.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/Log.hpp"
#include "player/inventory/LootSession.hpp"

namespace {

using MetricsTypes::Inventory;
using Row = LootSession::Row;
using Where = LootSession::Where;
using Kind = LootSession::Kind;
using Tuple = std::tuple<int, int, int, std::string>;  // id, item, placement, count

// These tests drive a LootSession without any icons: Open sorts rows into offered and held back,
// Move and Take record where an offered row went, and FullClose or SmallLeftovers work out the
// outcome. The session finds an offered row by its pointer, so the tests keep the row objects they
// passed in. Rows to take or delete are compared as pointers, leftovers by their values.
Row Item(int item, const char* count, int id = 0) {
  auto r = std::make_shared<Inventory>();
  r->id = id;
  r->item_id = item;
  r->count = count;
  return r;
}
// Money is a row with item 0 whose amount is in placement. The count stays "1" whatever the
// amount, so Money(0) is held back because of its placement.
Row Money(int amount) {
  auto r = std::make_shared<Inventory>();
  r->item_id = 0;
  r->placement = amount;
  r->count = "1";
  return r;
}
// Leftovers are new row objects, so comparing pointers would fail; the tuples compare contents and
// order instead.
std::vector<Tuple> Tuples(const std::vector<Row>& rows) {
  std::vector<Tuple> out;
  for (const auto& r : rows) out.emplace_back(r->id, r->item_id, r->placement, r->count.value_or(""));
  return out;
}
bool Known(int id) { return id == 3 || id == 5 || id == 7 || id == 9; }
// The classifier is bound to Known, so only items 3, 5, 7 and 9, and money, can be offered in
// these sessions.
LootSession Opened(const std::vector<Row>& loot) {
  LootSession s;
  s.Open(loot, [](const Inventory& r) { return LootSession::Classify(r, Known); });
  return s;
}

TEST(LootSession, ClassifiesMoneyItemsAndRowsThatCannotBeOffered) {
  struct Case {
    Row row;
    Kind kind;
  } cases[] = {
      {Money(250), Kind::Money},        {Money(0), Kind::HeldBack},       {Money(-5), Kind::HeldBack},
      {Item(3, "2"), Kind::Item},       {Item(3, "0.5"), Kind::Item},     {Item(-3, "1"), Kind::HeldBack},
      {Item(42, "1"), Kind::HeldBack},  {Item(3, "lots"), Kind::HeldBack}, {Item(3, "0"), Kind::HeldBack},
      {Item(3, "-1"), Kind::HeldBack},
  };
  engine::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row->item_id << " " << *c.row->count << " " << c.row->placement);
    EXPECT_EQ(LootSession::Classify(*c.row, Known), c.kind);
  }
  // Seven of the ten cases are held back and log one line each; the three offerable rows add none.
  // A count of "0.5" is still offerable, while "0" is not.
  EXPECT_EQ(log.Count("it stays loot"), 7u);
}

TEST(LootSession, OffersTheFirstThreeOfferableRowsAndHoldsTheRestBackInListOrder) {
  const auto bad = Item(42, "1");
  const auto a = Item(3, "1"), b = Money(10), c = Item(5, "2"), d = Item(7, "1");
  // The bad row uses up no place, so a, b and c fill places 0 to 2. Row d is offerable but comes
  // fourth, so it joins the bad row among those held back.
  auto s = Opened({bad, a, b, c, d});
  ASSERT_EQ(s.offered().size(), 3u);
  EXPECT_EQ(s.offered()[0].row, a);
  EXPECT_EQ(s.offered()[1].row, b);
  EXPECT_EQ(s.offered()[1].kind, Kind::Money);
  EXPECT_EQ(s.offered()[2].row, c);
  EXPECT_EQ(s.heldBack(), (std::vector<Row>{bad, d}));
  // Untouched: the places last to first, then the held-back rows in list order.
  EXPECT_EQ(Tuples(s.FullClose({}).leftovers),
            (std::vector<Tuple>{{0, 5, 0, "2"}, {0, 0, 10, "1"}, {0, 3, 0, "1"}, {0, 42, 0, "1"}, {0, 7, 0, "1"}}));
  EXPECT_TRUE(s.FullClose({}).take.empty());
  // Unlike FullClose, this lists the places first to last; the held-back rows follow in list order
  // in both.
  EXPECT_EQ(Tuples(s.SmallLeftovers()),
            (std::vector<Tuple>{{0, 3, 0, "1"}, {0, 0, 10, "1"}, {0, 5, 0, "2"}, {0, 42, 0, "1"}, {0, 7, 0, "1"}}));
}

TEST(LootSession, FullCloseTakesLootFromCellsAndSlotsAndGivesBackLootCellsLastToFirst) {
  const auto a = Item(3, "1"), b = Item(5, "2"), c = Item(7, "1");
  // The stored row has id 17, yet its leftover is expected with id 0: the loot gets a new row and
  // the stored one goes into deleteStored.
  const auto stored = Item(9, "4", 17);
  struct Case {
    const char* name;
    std::vector<std::tuple<int, Where, int>> moves;  // place, where, cell
    // Entry i is the stored row lying in loot cell i, or null if there is none.
    std::array<Row, 3> storedIn;
    std::vector<Row> take;
    std::vector<Tuple> leftovers;
    std::vector<Row> deleted;
  } cases[] = {
      {"untouched", {}, {}, {}, {{0, 7, 0, "1"}, {0, 5, 0, "2"}, {0, 3, 0, "1"}}, {}},
      {"two into the backpack, one into a slot",
       {{0, Where::BackpackCell, 2}, {1, Where::BackpackCell, 6}, {2, Where::Slot, 7}},
       {},
       {b, a, c},
       {},
       {}},
      {"a stored row dragged into the emptied first cell",
       {{0, Where::BackpackCell, 4}},
       {stored, nullptr, nullptr},
       {a},
       {{0, 7, 0, "1"}, {0, 5, 0, "2"}, {0, 9, 0, "4"}},
       {stored}},
      {"under the finger from a backpack cell: taken",
       {{1, Where::BackpackCell, 3}, {1, Where::Finger, 0}},
       {},
       {b},
       {{0, 7, 0, "1"}, {0, 3, 0, "1"}},
       {}},
      {"under the finger from its loot cell: given back in its place",
       {{2, Where::Finger, 0}},
       {},
       {},
       {{0, 7, 0, "1"}, {0, 5, 0, "2"}, {0, 3, 0, "1"}},
       {}},
      {"moved between loot cells", {{0, Where::LootCell, 2}, {2, Where::LootCell, 0}}, {}, {},
       {{0, 3, 0, "1"}, {0, 5, 0, "2"}, {0, 7, 0, "1"}}, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    auto s = Opened({a, b, c});
    // The place is the row's original one and does not change when it moves, so a case can move
    // the same row twice. A row on the finger counts by where it was picked up: from backpack cell
    // 3 it is taken, from its loot cell it is given back.
    for (const auto& [place, where, cell] : cs.moves) s.Move(s.OfPlace(place)->row.get(), where, cell);
    const auto plan = s.FullClose(cs.storedIn);
    // Backpack cells are taken last to first and slots come after them: cells 2 and 6 and slot 7
    // give b, a, c.
    EXPECT_EQ(plan.take, cs.take);
    EXPECT_EQ(Tuples(plan.leftovers), cs.leftovers);
    EXPECT_EQ(plan.deleteStored, cs.deleted);
  }
}

TEST(LootSession, TakenRowsNeverComeBackAndBackpackCellsCountAsUsed) {
  const auto a = Item(3, "1"), m = Money(20), c = Item(7, "1");
  auto s = Opened({a, m, c});
  s.Take(m.get());
  s.Move(a.get(), Where::BackpackCell, 0);
  s.Move(c.get(), Where::Finger, 0);
  // The row on the finger does not count as using a cell until it is put down, which raises the
  // number from 1 to 2.
  EXPECT_EQ(s.InBackpackCells(), 1);
  s.Move(c.get(), Where::BackpackCell, 1);
  EXPECT_EQ(s.InBackpackCells(), 2);
  s.Move(m.get(), Where::LootCell, 1);  // a taken row stays taken
  EXPECT_EQ(s.Find(m.get())->where, Where::Taken);
  // One row was already taken and the other two lie in backpack cells, so nothing is left to give
  // back.
  EXPECT_TRUE(s.FullClose({}).leftovers.empty());
  s.Closed();
  EXPECT_FALSE(s.open());
  EXPECT_TRUE(s.offered().empty());
}

TEST(LootSession, LeftoversAreNewRowsNotTheSearchesOwn) {
  const auto a = Item(3, "1.5");
  auto s = Opened({a});
  const auto left = s.SmallLeftovers();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NE(left[0], a);
  // The search's own row is changed after the leftovers were made; the leftover still reads "1.5",
  // so the two share no data.
  a->count = "9";
  EXPECT_EQ(*left[0]->count, "1.5");
}

}  // namespace
