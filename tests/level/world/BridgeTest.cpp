// Repairable bridges: the progress row keyed by the scene and the bridge's position, payments
// stored as the repair window announces them, the repaired look at once and after a reload.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "engine/core/Log.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "level/world/BridgeManager.hpp"
#include "level/world/PlacedObjectKey.hpp"
#include "tests/support/level/LevelWorld.hpp"

namespace {

using Row = MetricsTypes::GenericChestsOpenTime;

// The key is the scene name followed directly by the squared length of the position, with no
// separator: {3, 4, 0} gives 9 + 16 = 25, so "Location1" becomes "Location125". Stored progress is
// found by this text, so a change in the number format would orphan saved rows.
TEST(PlacedObjectKeyTest, SceneNameAndTheSquaredLengthInSevenDigitsTable) {
  struct Case {
    glm::vec3 at;
    const char* key;
  };
  // {1234.5, 0, 0} squares to 1523990.25 and loses its fraction at seven digits. {1000, 2000,
  // 3000} sums to 14000000, which has eight digits and so takes the exponent form.
  const std::vector<Case> cases{
      {{3, 4, 0}, "Location125"},
      {{-3, 0, -4}, "Location125"},          // the sign does not count
      {{0, 0, 0}, "Location10"},
      {{0.1f, 0.2f, 0.3f}, "Location10.14"},  // single precision, seven digits
      {{1234.5f, 0, 0}, "Location11523990"},
      {{1000, 2000, 3000}, "Location11.4e+07"},
      {{0.001f, 0, 0}, "Location11e-06"},
      {{12.25f, 1.5f, -7}, "Location1201.3125"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlacedObjectKey("Location1", c.at), c.key) << c.key;
}

// The same text as printf's "%.7g" of the float in the C locale, over a spread of positions.
TEST(PlacedObjectKeyTest, ReadsAsPrintfsSevenDigitGeneralForm) {
  // snprintf takes its decimal separator from the locale, so under a comma locale the expected
  // text would be wrong for fractional values.
  ASSERT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), "C");
  float x = 0.0137f;
  // The factor flips the sign and grows x by 37% a turn, so the squared length runs from about 10
  // to beyond 1e12 and both the plain and the exponent form are met.
  for (int i = 0; i < 400; ++i, x *= -1.37f) {
    const glm::vec3 at{x, x * 0.5f + 1.0f, 3.0f - x};
    // The sum is kept in float on purpose: a sum in double could round differently in the seventh
    // digit. The later cast to double is exact.
    const float squared = at.x * at.x + at.y * at.y + at.z * at.z;
    char expected[64];
    std::snprintf(expected, sizeof expected, "Base%.7g", static_cast<double>(squared));
    ASSERT_EQ(PlacedObjectKey("Base", at), expected) << i;
    // The restart from another small value makes the next sweep visit new positions instead of
    // growing on towards overflow.
    if (std::abs(x) > 1e6f) x = 0.0291f;
  }
}

// The position fixes the key "Location125" that the tests look for in the table, and the amounts
// 10 and 5 are what counts as fully paid. The outline starts highlighted so that a repair can be
// seen to switch it off.
constexpr const char* kBridgeScene = R"({"objects": [
  {"name": "Bridge", "tag": "Bridge", "position": [3, 4, 0],
   "components": [
    {"type": "Renderer"},
    {"type": "Outline", "highlighted": true},
    {"type": "BridgeManager", "bridgeComponents": [{"itemID": 76, "amount": 10}, {"itemID": 77, "amount": 5}]}],
   "children": [{"name": "Completed", "components": [{"type": "Renderer"}]}]}]})";

class BridgeTest : public ::testing::Test {
 protected:
  level_test::LevelWorld w;
  BridgeManager* bridge = nullptr;

  // The bridge scene is not opened here, so a test can put rows into the table before the bridge
  // starts and reads them.
  void SetUp() override { w.Boot("Base"); }
  // Location1 with its bridge (again), started.
  void Load(const std::string& json = kBridgeScene) {
    w.OpenScene("Location1", json);
    w.Step();
    engine::GameObject* go = w.engine.Find("Bridge");
    // This guards the dereference below. It returns from Load only, not from the calling test.
    ASSERT_NE(go, nullptr);
    bridge = go->GetComponent<BridgeManager>();
  }
  std::vector<std::shared_ptr<Row>> Rows() { return w.player.Progress().GetTableData<Row>(); }
  // The rows as the file holds them: (chest_id, open_time, item_id).
  std::vector<std::tuple<std::string, std::int64_t, int>> Stored() {
    // A second, read-only connection sees only what was committed to the file, so a payment kept
    // in memory alone would fail the comparison.
    SQLite::Database db(w.player.world.ProgressFile(), SQLite::OPEN_READONLY);
    // The columns are reused for bridges: open_time holds what was given of the first component
    // and item_id what was given of the second. Sorting by id keeps the comparison stable.
    SQLite::Statement q(db, "SELECT chest_id, open_time, item_id FROM GenericChestsOpenTime ORDER BY id");
    std::vector<std::tuple<std::string, std::int64_t, int>> out;
    while (q.executeStep()) out.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getInt64(), q.getColumn(2).getInt());
    return out;
  }
  // What the repair window does after a payment: writes the bridge's own records, then announces.
  void Pay(int first, int second, BridgeEvent::Status status = BridgeEvent::Status::BridgeCompleted) {
    (*bridge->bridgeComponents)[0]->alreadySpent = first;
    (*bridge->bridgeComponents)[1]->alreadySpent = second;
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = status;
    ev->bridge = &bridge->gameObject();
    // The event carries the bridge's own list, not a copy, so alreadySpent has to be written
    // before the event goes out.
    ev->bridgeComponents = bridge->bridgeComponents;
    // The tests look at the result straight after this call without a Step, so the bridge must
    // store and redraw inside Invoke.
    G::O->EventsServer->Invoke(ev);
  }
  void ExpectBroken() {
    engine::GameObject& go = bridge->gameObject();
    EXPECT_EQ(go.tag(), "Bridge");
    EXPECT_TRUE(go.GetComponent<engine::Renderer>()->enabled());
    EXPECT_FALSE(go.Find("Completed")->activeSelf());
    EXPECT_FALSE(bridge->repaired());
  }
  // The bridge's own renderer goes off while the Completed child, which has its own renderer, is
  // shown. Without the "Bridge" tag a lookup by that tag no longer finds it.
  void ExpectRepaired() {
    engine::GameObject& go = bridge->gameObject();
    EXPECT_EQ(go.tag(), "Untagged");
    EXPECT_FALSE(go.GetComponent<engine::Renderer>()->enabled());
    EXPECT_TRUE(go.Find("Completed")->activeSelf());
    EXPECT_FALSE(go.GetComponent<engine::Outline>()->highlighted);
    EXPECT_TRUE(bridge->repaired());
  }
  // The scene text leaves alreadySpent out, so after a Load without a payment these numbers come
  // from the stored row. Both entries must exist, as the indices are not checked.
  std::pair<int, int> Given() const {
    return {(*bridge->bridgeComponents)[0]->alreadySpent, (*bridge->bridgeComponents)[1]->alreadySpent};
  }
};

TEST_F(BridgeTest, ABridgeSeenForTheFirstTimeAddsAnEmptyRowAndStaysBroken) {
  Load();
  EXPECT_EQ(bridge->bridgeID, "Location125");
  ASSERT_EQ(Rows().size(), 1u);
  // The bridge keeps the id of its row, and the later tests show payments changing that row rather
  // than adding another.
  EXPECT_EQ(bridge->dbID, Rows()[0]->id);
  EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 0, 0}}));
  ExpectBroken();
}

TEST_F(BridgeTest, PaymentsAreStoredAndShownAgainAfterAReload) {
  Load();
  // The first component is paid in full (10 of 10) but the second is not (2 of 5), so the bridge
  // must stay broken: both have to be met.
  Pay(10, 2);
  EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 10, 2}}));
  ExpectBroken();
  Load();  // the scene again
  EXPECT_EQ(Given(), std::make_pair(10, 2));
  EXPECT_EQ(Rows().size(), 1u);
  ExpectBroken();
  Pay(10, 5);  // the payment that completes the second item
  ExpectRepaired();
  EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 10, 5}}));
  Load();
  ExpectRepaired();  // repaired for good: untagged, no outline, the completed look
  EXPECT_EQ(Given(), std::make_pair(10, 5));
}

// Completions that do not concern this bridge, or do not say what was given, change nothing.
TEST_F(BridgeTest, EventsThatChangeNothingTable) {
  Load();
  // The partial payment is a baseline that differs from full payment in both numbers, so an event
  // wrongly accepted below would show in the records, the file and the look.
  Pay(4, 1);
  struct Case {
    const char* name;
    std::function<std::shared_ptr<BridgeEvent>()> make;
  };
  auto event = [&](BridgeEvent::Status status, engine::GameObject* who, SharedList<BridgeComponents> list) {
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = status;
    ev->bridge = who;
    ev->bridgeComponents = std::move(list);
    return ev;
  };
  // These are new records with alreadySpent equal to amount, so taking them over would turn 4 and
  // 1 into 10 and 5 and repair the bridge.
  auto paidInFull = [] {
    auto list = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
    for (int amount : {10, 5}) list->push_back(std::make_shared<BridgeComponents>(BridgeComponents{76, amount, amount}));
    return list;
  };
  engine::GameObject* other = w.engine.CreateObject("OtherBridge");
  // Each row departs from a valid completion in one respect only, so a failure points at the one
  // condition that was not checked.
  const std::vector<Case> cases{
      {"another bridge", [&] { return event(BridgeEvent::Status::BridgeCompleted, other, paidInFull()); }},
      {"asking for the window", [&] { return event(BridgeEvent::Status::IWantABridge, &bridge->gameObject(), paidInFull()); }},
      {"a failure", [&] { return event(BridgeEvent::Status::Fail, &bridge->gameObject(), paidInFull()); }},
      {"no list", [&] { return event(BridgeEvent::Status::BridgeCompleted, &bridge->gameObject(), nullptr); }},
      {"one entry", [&] {
         auto list = paidInFull();
         list->pop_back();
         return event(BridgeEvent::Status::BridgeCompleted, &bridge->gameObject(), list);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    G::O->EventsServer->Invoke(c.make());
    EXPECT_EQ(Given(), std::make_pair(4, 1));
    EXPECT_EQ(Stored(), (std::vector<std::tuple<std::string, std::int64_t, int>>{{"Location125", 4, 1}}));
    ExpectBroken();
  }
  bridge->TestEvent();  // a completion without a list, from content
  EXPECT_EQ(Given(), std::make_pair(4, 1));
  ExpectBroken();
}

TEST_F(BridgeTest, OfSeveralRowsOfOneKeyTheLastWins) {
  // The middle row alone would repair the bridge, so choosing the largest or any fully paid row
  // would fail here. The rows get ids 1, 2 and 3 in this order, hence the dbID of 3.
  for (auto [first, second] : {std::pair{3, 1}, std::pair{10, 5}, std::pair{6, 2}}) {
    auto row = std::make_shared<Row>();
    row->chest_id = "Location125";
    row->open_time = first;
    row->item_id = second;
    w.player.Progress().AddRowData(row);
  }
  // This row is fully paid and added last, so a loose match on the key would pick it and show the
  // bridge repaired.
  auto unrelated = std::make_shared<Row>();
  unrelated->chest_id = "Location1125";
  unrelated->open_time = 10;
  unrelated->item_id = 5;
  w.player.Progress().AddRowData(unrelated);
  Load();
  EXPECT_EQ(Given(), std::make_pair(6, 2));
  EXPECT_EQ(bridge->dbID, 3);
  EXPECT_EQ(Rows().size(), 4u);
  ExpectBroken();
}

// A bridge needs exactly two components: otherwise it says so, stays broken and stores nothing.
TEST_F(BridgeTest, ABridgeWithoutExactlyTwoComponentsStaysBroken) {
  // The amounts are 0 so that nothing given already covers them: only the check on the count keeps
  // these bridges from counting as paid.
  for (const char* parts : {R"([])", R"([{"itemID": 76, "amount": 0}])",
                            R"([{"itemID": 76, "amount": 0}, {"itemID": 77, "amount": 0}, {"itemID": 78, "amount": 0}])"}) {
    SCOPED_TRACE(parts);
    std::string json = kBridgeScene;
    const std::string two = R"([{"itemID": 76, "amount": 10}, {"itemID": 77, "amount": 5}])";
    // The text in "two" must match kBridgeScene exactly. If it is not found, replace throws
    // out_of_range.
    json.replace(json.find(two), two.size(), parts);
    engine::LogCapture log;
    Load(json);
    EXPECT_TRUE(log.Contains("needs exactly two components"));
    EXPECT_TRUE(Rows().empty());
    // Pay cannot be used here, because it writes to entries 0 and 1 and the list may be empty or
    // hold one.
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = BridgeEvent::Status::BridgeCompleted;
    ev->bridge = &bridge->gameObject();
    ev->bridgeComponents = bridge->bridgeComponents;
    G::O->EventsServer->Invoke(ev);
    EXPECT_EQ(bridge->gameObject().tag(), "Bridge");
    EXPECT_FALSE(bridge->gameObject().Find("Completed")->activeSelf());
    EXPECT_TRUE(Rows().empty());
  }
}

// Content that asks for less than was already given (an amount lowered later) counts as paid.
TEST_F(BridgeTest, MoreGivenThanNowAskedCountsAsPaid) {
  auto row = std::make_shared<Row>();
  row->chest_id = "Location125";
  // 12 given against 10 asked and 5 against 5: the comparison must be "at least", since equality
  // would leave this bridge broken for good.
  row->open_time = 12;
  row->item_id = 5;
  w.player.Progress().AddRowData(row);
  Load();
  ExpectRepaired();
}

}  // namespace
