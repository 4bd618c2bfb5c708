// The small loot popup: taps and take-all give the rows to the player once, closing gives back
// what is left with one EndSearch per search, and each action is all or nothing.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/windows/PickupSmall.hpp"
#include "tests/support/player/LootWorld.hpp"

namespace player_test {
namespace {

using Row = std::tuple<int, std::string, int>;  // item, count, placement
using Left = std::vector<LootTuple>;

// Drives the loot popup from an opened search to its end and checks what the player got against
// what went back. Open passes rows and the searched object to the popup, which gives the offered
// rows places shared by dropItems and the pickIndex of their icons. Tests then take by tap, by
// place or all at once, or close the popup. Results are read from the stored rows, the wood_rubles
// variable and the end-of-search records that LootWorld collects, where each record pairs the rows
// left over with the object searched.
class PickupSmallTest : public ::testing::Test {
 public:
  // Public because the case table below reaches these members through a PickupSmallTest reference,
  // and C++ does not let a derived test body use protected members that way.
  LootWorld w;
  PickupSmall* popup = nullptr;
  engine::GameObject* content = nullptr;
  engine::GameObject* chest = nullptr;

  // Runs after each test, so the check on stored leftovers also covers tests that never mention
  // them.
  void TearDown() override { EXPECT_EQ(w.storedLeftovers, 0); }
  void SetUp() override {
    w.BootLoot();
    auto* go = w.world.engine.CreateObject("PickupSmall");
    content = w.world.engine.CreateObject("itemsContent", go);
    popup = go->AddComponent<PickupSmall>();
    popup->itemsContent = engine::Handle<engine::GameObject>(content);
    // Starts hidden, so an active popup in a test is the result of opening it.
    go->SetActive(false);
    chest = w.world.engine.CreateObject("Chest");
    // Base for the money checks: taking the usual 250 gives 350. The messages are cleared
    // afterwards so that the setup does not count as a test's own traffic.
    w.Progress().SetVariable("wood_rubles", 100);
    w.sent.Clear();
  }
  void Open(std::vector<std::shared_ptr<MetricsTypes::Inventory>> rows) {
    popup->pickupItems(LootWorld::Search(std::move(rows), chest));
    w.world.Frames(1);
  }
  int Icons() const {
    int n = 0;
    // A destroyed icon can still be among the children, so only live ones are counted.
    for (std::size_t i = 0; i < content->childCount(); ++i) n += content->GetChild(i)->IsAlive();
    return n;
  }
  float Money() { return static_cast<float>(w.Variable("wood_rubles")); }
  // A tap on the item icon of a place.
  void Tap(int place) {
    // Looks for the place number and not the child position, because the two can drift apart once
    // icons are removed. It stops after one click, since the click may change the children being
    // walked. Without a match nothing happens, so the caller has to check the effect.
    for (std::size_t i = 0; i < content->childCount(); ++i)
      if (auto* h = content->GetChild(i)->GetComponent<DragHandler>();
          h && content->GetChild(i)->IsAlive() && h->pickIndex == place && !h->isMoneyItem) {
        h->ObjectClick();
        return;
      }
  }
  // A tap on the money icon of a place (the icons are made in place order).
  void TapMoney(int place) {
    auto icons = content->childCount();
    // Unlike Tap, this does not ask whether the icon is alive, so a second tap can still reach
    // money already taken. The double-tap case relies on that.
    for (std::size_t i = 0; i < icons; ++i)
      if (auto* h = content->GetChild(i)->GetComponent<DragHandler>(); h && h->pickIndex == place && h->isMoneyItem) {
        h->ObjectClick();
        return;
      }
  }
};

TEST_F(PickupSmallTest, OpeningShowsTheOfferableRowsAndLocksTheLevelsTaps) {
  // The unknown 4242 uses up no place, so item 4 moves up to place 2 and item 5 becomes the fourth
  // offerable row.
  Open({LootWorld::Money(250), LootWorld::Loot(3, "2"), LootWorld::Loot(4242, "1"), LootWorld::Loot(4, "1"),
        LootWorld::Loot(5, "1")});
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_TRUE(G::O->Variables->lockClicks);
  EXPECT_EQ(Icons(), 3);  // money, 3 and 4; the unknown item and the fourth row are held back
  ASSERT_TRUE(popup->dropItems[0] && popup->dropItems[1] && popup->dropItems[2]);
  EXPECT_EQ(popup->dropItems[1]->item_id, 3);
  EXPECT_EQ(popup->dropItems[2]->item_id, 4);
  for (std::size_t i = 0; i < content->childCount(); ++i) {
    auto* h = content->GetChild(i)->GetComponent<DragHandler>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->pickIndex, static_cast<int>(i));
    EXPECT_TRUE(h->isPickupItem);
    EXPECT_EQ(h->isMoneyItem, i == 0);
  }
}

TEST_F(PickupSmallTest, OpeningWithoutTheIconFactoryNamesTheMissingService) {
  const auto factory = G::O->ObjectsGenerator;
  G::O->ObjectsGenerator = {};
  engine::LogCapture log;
  Open({LootWorld::Loot(3, "2")});
  // Put back before the checks, because G::O is global and later code needs the factory again.
  G::O->ObjectsGenerator = factory;
  EXPECT_TRUE(log.Contains("The global object has no ObjectsGenerator"));
  EXPECT_EQ(Icons(), 0);
}

TEST_F(PickupSmallTest, EveryWayOfTakingGivesEachRowOnceAndClosesWithOneEndSearch) {
  struct Case {
    const char* name;
    std::function<void(PickupSmallTest&)> act;
    std::vector<Row> rows;
    float money;
    // Each entry holds item id, money amount and count text: Money(250) comes back as {0, 250,
    // "250"} and Loot(3, "2") as {3, 0, "2"}.
    Left left;
  } cases[] = {
      {"take-all", [](PickupSmallTest& t) { t.popup->pickAll(); }, {{4, "1", 0}, {3, "2", 0}}, 350, {}},
      {"the first, then take-all",
       [](PickupSmallTest& t) {
         // Takes item 3 ahead of the rest, so it is stored first. A plain take-all works from the
         // last place to the first and stores 4 before 3.
         t.popup->pickIndex(1);
         t.popup->pickAll();
       },
       {{3, "2", 0}, {4, "1", 0}}, 350, {}},
      {"each by tap: the last tap's check closes",
       [](PickupSmallTest& t) {
         // Nothing closes the popup explicitly in this case. The delayed check after the last tap
         // does it, which is why frames are run at the end.
         t.TapMoney(0);
         t.Tap(2);
         t.Tap(1);
         t.popup->pickIndex(1);  // a second take of a taken place adds nothing
         t.w.world.Frames(6);
       },
       {{4, "1", 0}, {3, "2", 0}}, 350, {}},
      {"money taken by place without its tap, then closed", [](PickupSmallTest& t) { t.popup->pickIndex(0);
         // Taking the money's place by index pays nothing: the balance stays 100 and the 250 goes
         // back with the other rows.
         t.popup->closePickup();
       }, {}, 100, {{0, 250, "250"}, {3, 0, "2"}, {4, 0, "1"}}},
      {"money tapped, then closed", [](PickupSmallTest& t) {
         t.TapMoney(0);
         // The second tap must not pay again: the balance ends at 350, not 600.
         t.TapMoney(0);
         t.popup->closePickup();
       }, {}, 350, {{3, 0, "2"}, {4, 0, "1"}}},
      {"closed untouched", [](PickupSmallTest& t) { t.popup->closePickup(); }, {}, 100,
       {{0, 250, "250"}, {3, 0, "2"}, {4, 0, "1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one world, so rows, money and recorded searches are reset before each of
    // them.
    for (auto& r : w.Rows()) w.Progress().DeleteRowData<MetricsTypes::Inventory>(r->id);
    w.Progress().SetVariable("wood_rubles", 100);
    w.endSearches.clear();
    Open({LootWorld::Money(250), LootWorld::Loot(3, "2"), LootWorld::Loot(4, "1")});
    c.act(*this);
    EXPECT_EQ(w.StoredRows(), c.rows);
    EXPECT_EQ(Money(), c.money);
    ASSERT_EQ(w.endSearches.size(), 1u);
    EXPECT_EQ(w.endSearches[0], c.left);
    EXPECT_EQ(w.endSearchObjects[0].Get(), chest);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    EXPECT_FALSE(G::O->Variables->lockClicks);
    // Whatever comes later for this search does nothing.
    popup->closePickup();
    popup->checkCompleted();
    popup->pickAll();
    popup->pickIndex(1);
    // Long enough for a delayed check left over from this search to run, the same wait that closes
    // the popup in the tap case.
    w.world.Frames(6);
    EXPECT_EQ(w.endSearches.size(), 1u);
    EXPECT_EQ(w.StoredRows(), c.rows);
  }
}

TEST_F(PickupSmallTest, RowsThatCannotBeOfferedAndRowsPastTheThirdComeBackUntouchedInListOrder) {
  // Held back are zero and negative money, the ids -2 and 9999, and the count "x". Item 4 appears
  // twice to show that the count decides there, not the item. The offerable 3, 4 and 5 fill the
  // three places, so item 2 is left over too.
  Open({LootWorld::Money(0), LootWorld::Loot(3, "1"), LootWorld::Loot(-2, "1"), LootWorld::Money(-5),
        LootWorld::Loot(4, "x"), LootWorld::Loot(4, "1"), LootWorld::Loot(9999, "1"), LootWorld::Loot(5, "1"),
        LootWorld::Loot(2, "3")});
  EXPECT_EQ(Icons(), 3);  // 3, 4 and 5
  popup->pickAll();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{5, "1", 0}, {4, "1", 0}, {3, "1", 0}}));
  EXPECT_EQ(Money(), 100);
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{0, 0, "0"}, {-2, 0, "1"}, {0, -5, "-5"}, {4, 0, "x"}, {9999, 0, "1"}, {2, 0, "3"}}));
}

TEST_F(PickupSmallTest, MoneyThatWouldPassTheIntRangeStaysInTheLoot) {
  w.Progress().SetVariable("wood_rubles", 2147483647.0 - 10);
  // Only 10 more fit below the int maximum. The 40 is neither clamped nor split but stays whole in
  // the loot, while item 3 is still taken.
  Open({LootWorld::Money(40), LootWorld::Loot(3, "1")});
  popup->pickAll();
  // Compared as a double: Money() casts to float, which near this size moves in steps of 128 and
  // would hide a small change.
  EXPECT_EQ(w.Variable("wood_rubles"), 2147483647.0 - 10);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{0, 40, "40"}}));
}

TEST_F(PickupSmallTest, ANewSearchWhileOneIsOpenEndsTheFirstWithItsOwnRows) {
  Open({LootWorld::Loot(3, "1")});
  auto* other = w.world.engine.CreateObject("Body");
  // Called directly because Open would pass the chest again, and the test needs a second object to
  // tell the two searches apart.
  popup->pickupItems(LootWorld::Search({LootWorld::Loot(4, "1")}, other));
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{3, 0, "1"}}));
  EXPECT_EQ(w.endSearchObjects[0].Get(), chest);
  popup->closePickup();
  ASSERT_EQ(w.endSearches.size(), 2u);
  EXPECT_EQ(w.endSearches[1], (Left{{4, 0, "1"}}));
  EXPECT_EQ(w.endSearchObjects[1].Get(), other);
}

TEST_F(PickupSmallTest, ATakeAllWhoseWriteFailsPartWayLeavesPopupInventoryMoneyAndFileAsBefore) {
  // Makes item 4 an update instead of an insert. Take-all reaches it first, so one write has
  // succeeded by the time item 3 is refused, and that write has to be undone.
  w.AddRow(4, "2");
  Open({LootWorld::Money(250), LootWorld::Loot(3, "2"), LootWorld::Loot(4, "1")});
  const auto before = w.StoredRows();
  w.sent.Clear();
  w.Refuse("BEFORE INSERT ON Inventory");  // the merge onto 4 goes through first, then 3 fails
  EXPECT_ANY_THROW(popup->pickAll());
  EXPECT_EQ(w.StoredRows(), before);
  // The cached row must also return to "2", or it would disagree with the database.
  EXPECT_EQ(Counts(w.Rows()), (std::vector<std::string>{"2"}));
  EXPECT_EQ(Money(), 100);
  EXPECT_EQ(w.StoredVariable("wood_rubles"), 100);
  EXPECT_TRUE(w.endSearches.empty());
  EXPECT_TRUE(w.sent.hero.empty());
  EXPECT_EQ(w.sent.balance, 0);
  EXPECT_TRUE(popup->gameObject().activeSelf());
  EXPECT_EQ(Icons(), 3);
  w.Allow();
  // The retry works on the same open popup, which shows that the failure cost no place: 2 + 1
  // gives 3 of item 4, and the money is paid once.
  popup->pickAll();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{4, "3", 0}, {3, "2", 0}}));
  EXPECT_EQ(Money(), 350);
  EXPECT_EQ(w.endSearches.size(), 1u);
}

TEST_F(PickupSmallTest, ATapWhoseWriteFailsKeepsItsPlace) {
  Open({LootWorld::Loot(3, "2")});
  w.Refuse("BEFORE INSERT ON Inventory");
  EXPECT_ANY_THROW(popup->pickIndex(0));
  EXPECT_TRUE(w.StoredRows().empty());
  // The place is emptied only if the write succeeds. Otherwise the row would be neither in the
  // inventory nor in the loot returned on closing.
  ASSERT_TRUE(popup->dropItems[0]);
  w.Allow();
  popup->closePickup();
  ASSERT_EQ(w.endSearches.size(), 1u);
  EXPECT_EQ(w.endSearches[0], (Left{{3, 0, "2"}}));
}

}  // namespace
}  // namespace player_test
