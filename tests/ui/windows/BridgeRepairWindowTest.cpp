// The bridge repair window: opened by a bridge asking to be repaired, its " ИЗ " labels and
// colours, paying item by item or all at once, and each payment as one transaction with the
// bridge's progress row (the announcement after the commit; a failing write changes nothing).
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "level/world/BridgeManager.hpp"
#include "tests/support/ui/SceneWindowWorld.hpp"
#include "ui/windows/BridgePayment.hpp"
#include "ui/windows/RestoreBridge.hpp"

namespace {

using Row = MetricsTypes::GenericChestsOpenTime;
using Items = std::vector<std::tuple<int, std::string, int>>;

constexpr engine::Color kGrey{238 / 255.0f, 238 / 255.0f, 238 / 255.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 104 / 255.0f, 104 / 255.0f, 1.0f};
constexpr engine::Color kDimmed{85 / 255.0f, 85 / 255.0f, 85 / 255.0f, 1.0f};
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

TEST(BridgePaymentTest, InstalmentTable) {
  struct Case {
    int required, invested;
    float held;
    int n;
  };
  const std::vector<Case> cases{
      {10, 0, 4.0f, 4},    // all that is held
      {10, 4, 6.0f, 6},    // exactly what is missing
      {10, 4, 9.0f, 6},    // never more than is missing
      {10, 0, 3.7f, 3},    // rounded down
      {10, 0, 0.0f, 0},    // nothing held
      {10, 10, 5.0f, 0},   // paid already
      {10, 12, 5.0f, 0},   // a stored amount beyond the requirement
      {10, 0, -2.0f, 0},   // a negative count holds nothing
      {10, 0, std::nanf(""), 0},
      {2147483647, -2147483647 - 1, 3.0e9f, 2147483647},  // no overflow
  };
  for (const auto& c : cases)
    EXPECT_EQ(BridgePayment::Instalment(c.required, c.invested, c.held), c.n) << c.required << " " << c.invested << " " << c.held;
  EXPECT_EQ(BridgePayment::Add(2147483647, 5), 2147483647);
  EXPECT_EQ(BridgePayment::Label(3, 10), "3 ИЗ 10");
  // The held amount against the whole requirement, not against what is missing.
  EXPECT_FALSE(BridgePayment::Covers(6.0f, 10));
  EXPECT_TRUE(BridgePayment::Covers(10.0f, 10));
}

class BridgeRepairTest : public ::testing::Test {
 protected:
  ui_test::SceneWindowWorld s;
  RestoreBridge* window = nullptr;
  BridgeManager* bridge = nullptr;
  engine::Image *item1 = nullptr, *item2 = nullptr, *button = nullptr;
  engine::TextMesh *count1 = nullptr, *count2 = nullptr, *buttonText = nullptr, *header = nullptr;
  std::vector<std::string> announced;  // each BridgeCompleted as the listeners hear it

  void SetUp() override {
    s.Boot();
    engine::Engine& e = s.engine();
    engine::GameObject* go = e.CreateObject("Bridge");
    go->SetActive(false);
    go->SetTag("Bridge");
    go->transform().SetPosition({3, 4, 0});
    bridge = go->AddComponent<BridgeManager>();
    for (auto [id, amount] : {std::pair{76, 10}, std::pair{77, 5}})
      bridge->bridgeComponents->push_back(std::make_shared<BridgeComponents>(BridgeComponents{id, amount, 0}));
    go->SetActive(true);

    engine::GameObject* win = s.Window("BridgeRestoreWindow");
    s.r.router->BridgeRestoreWindow = win;
    window = win->AddComponent<RestoreBridge>();
    engine::GameObject* popup = win->Find("Popup");
    header = s.Label("Header", popup);
    item1 = s.Picture("Item1", popup);
    item2 = s.Picture("Item2", popup);
    count1 = s.Label("Count1", popup);
    count2 = s.Label("Count2", popup);
    button = s.Picture("RestoreButton", popup);
    buttonText = s.Label("RestoreButtonText", &button->gameObject());
    window->restoreHeader = &header->gameObject();
    window->restoreItem1 = &item1->gameObject();
    window->restoreItem2 = &item2->gameObject();
    window->restoreItemCount1 = &count1->gameObject();
    window->restoreItemCount2 = &count2->gameObject();
    window->restoreButton = &button->gameObject();
    window->restoreButtonText = &buttonText->gameObject();
    s.Tick(0);  // the bridge starts: its empty row
    G::O->EventsServer->AddListener<BridgeEvent>(engine::Handle<engine::Object>(G::O), this, [this](const auto& ev) {
      if (ev->status != BridgeEvent::Status::BridgeCompleted) return;
      const auto rows = Stored();
      announced.push_back(std::to_string((*ev->bridgeComponents)[0]->alreadySpent) + "/" +
                          std::to_string((*ev->bridgeComponents)[1]->alreadySpent) + " stored " +
                          (rows.empty() ? "none" : std::to_string(std::get<1>(rows[0])) + "/" + std::to_string(std::get<2>(rows[0]))));
    });
  }

  void Hold(int item, int count) { s.r.w.AddRow(item, std::to_string(count)); }
  // What the search at a bridge sends.
  void Search(SharedList<BridgeComponents> list = nullptr) {
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = BridgeEvent::Status::IWantABridge;
    ev->bridge = &bridge->gameObject();
    ev->bridgeComponents = list ? list : bridge->bridgeComponents;
    G::O->EventsServer->Invoke(ev);
    s.Tick(0);
  }
  bool Open() const { return window->gameObject().activeSelf(); }
  std::vector<std::tuple<std::string, std::int64_t, int>> Stored() {
    SQLite::Database db(s.r.w.world.ProgressFile(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT chest_id, open_time, item_id FROM GenericChestsOpenTime ORDER BY id");
    std::vector<std::tuple<std::string, std::int64_t, int>> out;
    while (q.executeStep()) out.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getInt64(), q.getColumn(2).getInt());
    return out;
  }
  std::pair<int, int> Spent() const {
    return {(*bridge->bridgeComponents)[0]->alreadySpent, (*bridge->bridgeComponents)[1]->alreadySpent};
  }
  void Refuse(const std::string& when) {
    SQLite::Database db(s.r.w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
};

// The Part's walk-through: 10 of item 76 and 5 of item 77 needed, 4 and 5 held.
TEST_F(BridgeRepairTest, PayingItemByItemUntilTheWindowCloses) {
  Hold(76, 4);
  Hold(77, 5);
  engine::LogCapture log;
  Search();
  ASSERT_TRUE(Open());
  EXPECT_TRUE(log.Contains("ITEM 1: 76"));
  EXPECT_TRUE(log.Contains("ITEM 2: 77"));
  EXPECT_EQ(header->text, "Required");
  EXPECT_EQ(buttonText->text, "Restore");
  EXPECT_EQ(item1->sprite, "Equipment/BackPack 4_1");
  EXPECT_EQ(item2->sprite, "Equipment/Jacket");
  EXPECT_EQ(count1->text, "0 ИЗ 10");
  EXPECT_EQ(count1->color, kRed);
  EXPECT_EQ(count2->text, "0 ИЗ 5");
  EXPECT_EQ(count2->color, kGrey);
  EXPECT_TRUE(window->restoreLocked);
  EXPECT_EQ(button->color, kDimmed);

  window->InvestResource(1);
  EXPECT_EQ(count1->text, "4 ИЗ 10");
  window->InvestResource(2);
  EXPECT_EQ(count2->text, "5 ИЗ 5");
  EXPECT_EQ(Spent(), std::make_pair(4, 5));
  // Each announcement comes once its payment is stored.
  EXPECT_EQ(announced, (std::vector<std::string>{"4/0 stored 4/0", "4/5 stored 4/5"}));
  EXPECT_EQ(s.r.w.StoredRows(), Items{});
  EXPECT_TRUE(Open());

  // Holding 6 after 4 of 10: still red and locked, while the tap completes the item.
  Hold(76, 6);
  window->Redraw();
  EXPECT_EQ(count1->color, kRed);
  EXPECT_TRUE(window->restoreLocked);
  window->InvestResource(1);
  EXPECT_FALSE(Open());
  s.Tick(0);
  EXPECT_TRUE(bridge->repaired());
  EXPECT_EQ(bridge->gameObject().tag(), "Untagged");
  EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 10, 5}}));
}

TEST_F(BridgeRepairTest, RestoringAllAtOnceTakesOnlyWhatIsMissing) {
  Hold(76, 12);
  Hold(77, 5);
  (*bridge->bridgeComponents)[0]->alreadySpent = 3;
  Search();
  EXPECT_EQ(count1->text, "3 ИЗ 10");
  EXPECT_FALSE(window->restoreLocked);
  EXPECT_EQ(button->color, kWhite);
  window->DoRestore();
  EXPECT_FALSE(Open());
  EXPECT_EQ(s.r.w.StoredRows(), (Items{{76, "5", 0}}));
  EXPECT_EQ(Spent(), std::make_pair(10, 5));
  EXPECT_EQ(announced, (std::vector<std::string>{"10/5 stored 10/5"}));
  EXPECT_TRUE(bridge->repaired());
}

// The lock is decided at the tap: items gone since the window was drawn refuse the restore.
TEST_F(BridgeRepairTest, RestoreRechecksTheBackpackAtTheTap) {
  Hold(76, 10);
  auto jacket = s.r.w.AddRow(77, "5");
  Search();
  ASSERT_FALSE(window->restoreLocked);
  s.r.w.Progress().DeleteRowData<MetricsTypes::Inventory>(jacket->id);  // eaten, traded, thrown away
  engine::LogCapture log;
  window->DoRestore();
  EXPECT_TRUE(log.Contains("BRIDGE: restore refused, the backpack lacks items"));
  EXPECT_TRUE(Open());
  EXPECT_TRUE(window->restoreLocked);
  EXPECT_EQ(s.r.w.StoredRows(), (Items{{76, "10", 0}}));
  EXPECT_EQ(Spent(), std::make_pair(0, 0));
  EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 0, 0}}));
  EXPECT_TRUE(announced.empty());
}

// Investing with nothing held changes nothing but redraws and re-announces the progress.
TEST_F(BridgeRepairTest, InvestingWithNothingHeldReannounces) {
  Search();
  window->InvestResource(1);
  window->InvestResource(7);  // any other value: the second item
  EXPECT_EQ(announced, (std::vector<std::string>{"0/0 stored 0/0", "0/0 stored 0/0"}));
  EXPECT_TRUE(Open());
}

// A bridge list without two entries (or naming no item) opens nothing: else the second item
// would keep the last bridge's numbers.
TEST_F(BridgeRepairTest, AListWithoutTwoItemsOpensNoWindow) {
  auto list = [](std::vector<BridgeComponents> entries) {
    auto out = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
    for (const auto& e : entries) out->push_back(std::make_shared<BridgeComponents>(e));
    return out;
  };
  Hold(76, 4);
  Search();  // a first bridge, then the window closed
  window->closeRestore();
  const struct {
    const char* name;
    SharedList<BridgeComponents> list;
  } cases[] = {
      {"one entry", list({{76, 3, 0}})},
      {"three entries", list({{76, 3, 0}, {77, 1, 0}, {78, 1, 0}})},
      {"no entries", list({})},
      {"an unknown item", list({{76, 3, 0}, {99999, 1, 0}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    Search(c.list);
    EXPECT_EQ(log.Count("BRIDGE: no repair window, the bridge"), 1u);
    EXPECT_FALSE(Open());
    window->InvestResource(1);
    window->DoRestore();
    EXPECT_EQ(s.r.w.StoredRows(), (Items{{76, "4", 0}}));
  }
  EXPECT_TRUE(announced.empty());
}

// A write failing part-way pays nothing: the items, the shared records (the bridge's own), the
// window's counts and the bridge's row are as before, and nothing is announced.
struct FailCase {
  const char* what;
  const char* trigger;
  bool restoreAll;
  friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.what; }
};

class BridgeWriteFails : public BridgeRepairTest, public testing::WithParamInterface<FailCase> {};

TEST_P(BridgeWriteFails, NothingIsPaidNorAnnounced) {
  Hold(76, 10);
  Hold(77, 5);
  (*bridge->bridgeComponents)[0]->alreadySpent = 3;  // 3 of 10 given on an earlier visit
  ASSERT_TRUE(bridge->StoreProgress(3, 0));
  Search();
  const Items items = s.r.w.StoredRows();
  const auto row = Stored();
  s.r.w.sent.Clear();
  Refuse(GetParam().trigger);
  engine::LogCapture log;
  if (GetParam().restoreAll)
    window->DoRestore();
  else
    window->InvestResource(1);
  s.Tick(0);
  EXPECT_EQ(log.Count("BRIDGE: nothing paid"), 1u);
  EXPECT_EQ(s.r.w.StoredRows(), items);
  EXPECT_EQ(player_test::Counts(s.r.w.Rows()), (std::vector<std::string>{"10", "5"}));  // the cache too
  EXPECT_EQ(Spent(), std::make_pair(3, 0));
  EXPECT_EQ(window->itemInvested1, 3);
  EXPECT_EQ(window->itemInvested2, 0);
  EXPECT_EQ(count1->text, "3 ИЗ 10");
  EXPECT_EQ(count2->text, "0 ИЗ 5");
  EXPECT_EQ(Stored(), row);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(s.r.w.sent.Count("ConsumeItem"), 0);
  EXPECT_FALSE(bridge->repaired());
}

INSTANTIATE_TEST_SUITE_P(
    BridgeRepair, BridgeWriteFails,
    testing::Values(FailCase{"one item: the bridge's row, after the item", "BEFORE UPDATE ON GenericChestsOpenTime", false},
                    FailCase{"all: the second item, after the first", "BEFORE DELETE ON Inventory WHEN OLD.item_id = 77", true},
                    FailCase{"all: the bridge's row, after both items", "BEFORE UPDATE ON GenericChestsOpenTime", true}),
    [](const testing::TestParamInfo<FailCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
