// The HUD's grant of a received task prize: items, money and experience in list order, in one
// transaction, and the three redraw events after it.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/ui/hud/OdinEquipmentWorld.hpp"

namespace {

using hud_test::EquipmentHud;
using Prize = PrizeEvent::Prize;
using Type = PrizeEvent::PrizeType;
using StoredRows = std::vector<std::tuple<int, std::string, int>>;

std::shared_ptr<PrizeEvent> Received(std::vector<Prize> prizes, PrizeEvent::Phase phase = PrizeEvent::Phase::Received) {
  auto ev = std::make_shared<PrizeEvent>();
  ev->phase = phase;
  ev->prizes = std::make_shared<std::vector<Prize>>(std::move(prizes));
  return ev;
}

class PrizeGrantTest : public testing::Test {
 protected:
  void SetUp() override {
    h.Boot();
    h.w.Progress().SetVariable("wood_rubles", 100);
    h.player().exp = 10;
  }
  void Refuse(const std::string& when) {
    SQLite::Database db(h.w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  EquipmentHud h;
};

// An item, money and experience: three grants in list order (their own events go out with the
// commit), then "Inventory", "Profile" and the balance event.
TEST_F(PrizeGrantTest, GrantsInListOrderThenTheThreeEvents) {
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 2}, {Type::Money, 0, 40}, {Type::Xp, 0, 30}}));
  EXPECT_EQ(h.w.StoredRows(), (StoredRows{{21, "2", 0}}));
  EXPECT_DOUBLE_EQ(h.w.Variable("wood_rubles"), 140.0);
  EXPECT_EQ(h.player().exp, 40);
  EXPECT_DOUBLE_EQ(h.w.Variable("exp"), 40.0);
  EXPECT_EQ(h.sent, (std::vector<std::string>{"hero 4 21", "status ConsumeItem",  // the item
                                              "balance", "hero 3 40",             // the money
                                              "status Profile",                   // the experience
                                              "status Inventory", "status Profile", "balance"}));
}

TEST_F(PrizeGrantTest, AnItemAlreadyHeldStacksOnItsRow) {
  h.w.AddRow(21, "1");
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 3}}));
  EXPECT_EQ(h.w.StoredRows(), (StoredRows{{21, "4", 0}}));
}

// The three events come once the grant is in the file.
TEST_F(PrizeGrantTest, TheEventsComeAfterTheCommit) {
  StoredRows seen;
  G::O->EventsServer->AddListener<UpdateStatusEvent>(engine::Handle<engine::Object>(G::O), &seen, [&](const auto& e) {
    if (e->type == "Inventory") seen = h.w.StoredRows();
  });
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 2}, {Type::Money, 0, 40}}));
  EXPECT_EQ(seen, (StoredRows{{21, "2", 0}}));
}

// A write failing part-way grants nothing: the rows and variables written before the failing
// one roll back with it, the survivor's experience stays, and no event goes out.
struct FailCase {
  const char* what;
  const char* trigger;
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.what; }
};

class PrizeWriteFails : public PrizeGrantTest, public testing::WithParamInterface<FailCase> {};

TEST_P(PrizeWriteFails, NothingIsGrantedAndNothingAnnounced) {
  h.w.AddRow(21, "1");
  const StoredRows before = h.w.StoredRows();
  const double storedExp = h.w.Variable("exp");
  Refuse(GetParam().trigger);
  engine::LogCapture log;
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 2}, {Type::Eqp, 22, 1}, {Type::Xp, 0, 30}, {Type::Money, 0, 40}}));
  EXPECT_TRUE(log.Contains("PRIZE: nothing granted")) << GetParam().what;
  EXPECT_EQ(h.w.StoredRows(), before);
  EXPECT_EQ(player_test::Counts(h.w.Rows()), (std::vector<std::string>{"1"}));  // the cache too
  EXPECT_DOUBLE_EQ(h.w.Variable("wood_rubles"), 100.0);
  EXPECT_EQ(h.player().exp, 10);
  EXPECT_DOUBLE_EQ(h.w.Variable("exp"), storedExp);
  EXPECT_TRUE(h.sent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    PrizeGrant, PrizeWriteFails,
    testing::Values(FailCase{"the money, last", "BEFORE UPDATE ON Variables WHEN NEW.name = 'wood_rubles'"},
                    FailCase{"the experience, third", "BEFORE UPDATE ON Variables WHEN NEW.name = 'exp'"},
                    FailCase{"the new item row, second", "BEFORE INSERT ON Inventory"}),
    [](const testing::TestParamInfo<FailCase>& info) { return "Case" + std::to_string(info.index); });

// Money the balance cannot take is refused, and with it the whole grant.
TEST_F(PrizeGrantTest, ARefusedCreditGrantsNothing) {
  h.w.Progress().SetVariable("wood_rubles", 2147483647.0 - 10);
  engine::LogCapture log;
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 2}, {Type::Money, 0, 40}}));
  EXPECT_TRUE(log.Contains("PRIZE: nothing granted"));
  EXPECT_TRUE(h.w.StoredRows().empty());
  EXPECT_TRUE(h.sent.empty());
}

// A prize with an item id or amount below 1 is skipped with a warning; the rest is granted.
TEST_F(PrizeGrantTest, PrizesBelowOneAreSkippedAndLogged) {
  engine::LogCapture log;
  h.odin->GivePrizeListener(Received({{Type::Eqp, 0, 2},
                                      {Type::Eqp, 21, 0},
                                      {Type::Eqp, -4, 1},
                                      {Type::Money, 0, -50},
                                      {Type::Money, 0, 0},
                                      {Type::Xp, 0, -5},
                                      {static_cast<Type>(7), 21, 1},
                                      {Type::Eqp, 22, 1}}));
  EXPECT_EQ(log.Count("skipped: id and amount must be 1 or more"), 6u);
  EXPECT_EQ(log.Count("PRIZE: unknown type 7 skipped"), 1u);
  EXPECT_EQ(h.w.StoredRows(), (StoredRows{{22, "1", 0}}));
  EXPECT_DOUBLE_EQ(h.w.Variable("wood_rubles"), 100.0);
  EXPECT_EQ(h.player().exp, 10);
  EXPECT_EQ(h.sent, (std::vector<std::string>{"hero 4 22", "status ConsumeItem", "status Inventory", "status Profile",
                                              "balance"}));
}

TEST_F(PrizeGrantTest, OnlyAReceivedPrizeIsGranted) {
  h.odin->GivePrizeListener(Received({{Type::Eqp, 21, 2}}, PrizeEvent::Phase::Unlocked));
  auto noList = std::make_shared<PrizeEvent>();
  noList->phase = PrizeEvent::Phase::Received;
  h.odin->GivePrizeListener(noList);  // no list: nothing to grant, the views still redraw
  EXPECT_TRUE(h.w.StoredRows().empty());
  EXPECT_EQ(h.sent, (std::vector<std::string>{"status Inventory", "status Profile", "balance"}));
}

}  // namespace
