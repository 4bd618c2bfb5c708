// The resource chest: its key and display at scene start, the start state its stored rows give,
// the refill after every search, the countdown's texts, the shared key, and its bad inputs.
#include <gtest/gtest.h>

#include "combat/loot/GenericResourceHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/view/Outline.hpp"
#include "level/manager/BodyScan.hpp"
#include "tests/support/combat/GenericChestWorld.hpp"

namespace {

using combat_test::PlacedGenericChest;
using combat_test::GenericChestWorld;
using combat_test::GenericChestDisplay;
using combat_test::Loot;
using Status = GenericResourceHandler::ChestStatus;

constexpr const char* kKey = "Location125";  // 3^2 + 4^2

class GenericChest : public ::testing::Test {
 protected:
  engine::LogCapture log;
  GenericChestWorld g;
  void SetUp() override { g.Boot(); }

  GenericResourceHandler* LoadOne(PlacedGenericChest chest = {}, GenericChestDisplay display = {}) {
    g.Load({chest}, display);
    g.Start();
    return g.Chest(chest.name);
  }
  static bool Full(const GenericResourceHandler& c) {
    return c.gameObject().tag() == "DeadEnemyWithLoot" && !GenericChestWorld::Shown(c);
  }
  static bool Counting(const GenericResourceHandler& c) {
    return c.gameObject().tag() == "Chest" && GenericChestWorld::Shown(c);
  }
};

TEST_F(GenericChest, TheFirstStartDrawsAPrizeAndStoresItFullFromNow) {
  GenericResourceHandler* chest = LoadOne({.prizes = {1, 2, 3, 4, 5}});
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->chestID, kKey);
  EXPECT_NE(chest->gameManager.Get(), nullptr);
  EXPECT_TRUE(Full(*chest));
  EXPECT_EQ(chest->chestStatus, Status::Closed);
  EXPECT_EQ(chest->chestCurrentTimer, 0);
  const std::vector<int> prize = GenericChestWorld::Items(*chest);
  ASSERT_EQ(prize.size(), 1u);
  auto rows = g.Rows(kKey);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->open_time, g.Now());
  EXPECT_EQ(rows[0]->item_id, prize[0]);

  // The display: a root over the collider (half its height, 1, plus 1.5), its two labels found.
  engine::GameObject* display = chest->chestTimer.Get();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->parent(), nullptr);
  const glm::vec3 at = display->transform().position();
  EXPECT_FLOAT_EQ(at.x, 3.0f);
  EXPECT_FLOAT_EQ(at.y, 2.5f);
  EXPECT_FLOAT_EQ(at.z, 4.0f);
  ASSERT_NE(chest->chestTimerText.Get(), nullptr);
  ASSERT_NE(chest->chestTimerText2.Get(), nullptr);
  EXPECT_NE(chest->chestTimerText.Get(), chest->chestTimerText2.Get());

  // A later visit holds the stored prize; nothing more is stored.
  g.Seconds(3);
  g.Load();
  g.Start();
  chest = g.Chest();
  EXPECT_EQ(GenericChestWorld::Items(*chest), prize);
  EXPECT_EQ(g.Rows(kKey).size(), 1u);
  EXPECT_TRUE(Full(*chest));

  // The display goes with its chest; the lid operation only names the status.
  chest->ChestOpenClose(true);
  EXPECT_EQ(chest->chestStatus, Status::Opened);
  EXPECT_TRUE(Full(*chest));
  chest->ChestOpenClose(false);
  EXPECT_EQ(chest->chestStatus, Status::Closed);
  engine::Handle<engine::GameObject> shown = chest->chestTimer;
  g.engine().Destroy(&chest->gameObject());
  g.Frames(1);
  EXPECT_FALSE(shown);
}

// Stored open_time - now at the scene's start; the label shows ConvertTime of the first step.
TEST_F(GenericChest, TheStoredOpenTimeGivesTheStartState) {
  struct Case {
    int ahead;  // open_time - now
    bool fullAtStart;
    const char* firstText;
    bool waitOut;  // step through to the end
  } cases[] = {
      {-1000, true, "", true}, {-1, true, "", true},        {0, true, "", true},
      {1, false, "0", true},   {6, false, "5", true},       {61, false, "01:00", true},
      {606, false, "10:05", false}, {5941, false, "99:00", false}, {5942, false, "01:39", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ahead);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    g.Store(kKey, g.Now() + c.ahead, 1);
    GenericResourceHandler* chest = LoadOne();
    EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{1});
    EXPECT_EQ(chest->chestStatus, Status::Closed);
    if (c.fullAtStart) {
      EXPECT_TRUE(Full(*chest));
      EXPECT_EQ(chest->chestCurrentTimer, 0);
      // At exactly now the countdown of 0 ran its one step; a past time starts none.
      EXPECT_EQ(chest->IsRoutineRunning("UpdateChest"), c.ahead == 0);
      EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), "");
      continue;
    }
    EXPECT_TRUE(Counting(*chest));
    EXPECT_EQ(chest->chestCurrentTimer, c.ahead - 1);
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), c.firstText);
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText2), c.firstText);
    if (!c.waitOut) continue;
    // Ready `ahead` seconds after the start, not a frame before.
    g.Frames(4 * c.ahead - 1);
    EXPECT_TRUE(Counting(*chest));
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), "0");
    g.Frames(1);
    EXPECT_TRUE(Full(*chest));
    EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{1});
    // The stored row is only read.
    ASSERT_EQ(g.Rows(kKey).size(), 1u);
    EXPECT_EQ(g.Rows(kKey)[0]->item_id, 1);
  }
}

// Emptied at T (stored T + 30), then the scene is entered again at T + offset.
TEST_F(GenericChest, ASceneEnteredAgainCountsOnFromTheStoredTime) {
  struct Case {
    int offset;
    bool fullAtStart;
    int counts;
  } cases[] = {{10, false, 20}, {29, false, 1}, {30, true, 0}, {31, true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    GenericResourceHandler* chest = LoadOne({.prizes = {1}});
    const std::int64_t T = g.Now();
    g.End(*chest, Loot({}));
    ASSERT_EQ(g.Rows(kKey).size(), 1u);
    EXPECT_EQ(g.Rows(kKey)[0]->open_time, T + 30);
    g.SetNow(T + c.offset);
    g.Load();
    g.Start();
    chest = g.Chest();
    EXPECT_EQ(Full(*chest), c.fullAtStart);
    if (c.fullAtStart) {
      EXPECT_EQ(chest->IsRoutineRunning("UpdateChest"), c.offset == 30);
      continue;
    }
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), std::to_string(c.counts - 1));
    g.Frames(4 * c.counts - 1);
    EXPECT_TRUE(Counting(*chest));
    g.Frames(1);
    EXPECT_TRUE(Full(*chest));
  }
}

// Whatever the search left, the chest refills with one new prize 30 s later.
TEST_F(GenericChest, ASearchDiscardsWhatWasLeftAndRefills) {
  struct Case {
    const char* name;
    LootList left;
  } cases[] = {
      {"took all", Loot({})},
      {"took some", Loot({{5, 0}, {0, 40}})},
      {"took nothing", Loot({{1, 0}})},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    GenericResourceHandler* chest = LoadOne({.prizes = {1}});
    auto* outline = chest->gameObject().GetComponent<engine::Outline>();
    outline->SetHighlighted(true);
    const std::int64_t T = g.Now();
    g.End(*chest, c.left);
    EXPECT_FALSE(outline->highlighted);
    EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{1});  // the new prize alone
    EXPECT_NE(chest->lootDrop.get(), c.left.get());
    EXPECT_TRUE(Counting(*chest));
    EXPECT_EQ(chest->chestStatus, Status::Closed);
    EXPECT_EQ(chest->chestCurrentTimer, 29);
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), "29");
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText2), "29");
    ASSERT_EQ(g.Rows(kKey).size(), 1u);
    EXPECT_EQ(g.Rows(kKey)[0]->open_time, T + 30);
    EXPECT_EQ(g.Rows(kKey)[0]->item_id, 1);
    g.Seconds(29);
    EXPECT_TRUE(Counting(*chest));
    g.Seconds(1);
    EXPECT_TRUE(Full(*chest));
    EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{1});
  }
}

// A search's start, or another object's end, leaves the chest as it is.
TEST_F(GenericChest, OnlyItsOwnSearchEndMoves) {
  GenericResourceHandler* chest = LoadOne();
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::StartSearch;
  ev->gameObject = &chest->gameObject();
  ev->lootItems = Loot({});
  g.w.Bus().Invoke(ev);
  engine::GameObject* crate = g.engine().CreateObject("Crate");
  auto end = std::make_shared<SearchCorpseEvent>();
  end->status = SearchCorpseEvent::Status::EndSearch;
  end->gameObject = crate;
  end->lootItems = Loot({});
  g.w.Bus().Invoke(end);
  EXPECT_TRUE(Full(*chest));
  EXPECT_EQ(GenericChestWorld::Items(*chest), std::vector<int>{1});
  EXPECT_EQ(g.Rows(kKey)[0]->open_time, g.Now());
}

TEST_F(GenericChest, ASecondSearchEndRestartsTheCountdownInsteadOfRunningTwo) {
  GenericResourceHandler* chest = LoadOne();
  g.End(*chest, Loot({}));
  g.Seconds(5);
  g.End(*chest, Loot({}));
  g.Seconds(10);
  EXPECT_EQ(chest->chestCurrentTimer, 19);
  EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), "19");
}

// Two chests at one distance from the origin have one key: one row, one state.
TEST_F(GenericChest, TwoChestsAtOneDistanceShareAState) {
  g.Load({{.name = "A", .at = {3, 0, 4}, .prizes = {1, 2, 3, 4, 5, 6, 7, 8}},
          {.name = "B", .at = {0, 5, 0}, .prizes = {1, 2, 3, 4, 5, 6, 7, 8}},
          {.name = "Apart", .at = {0, 0, 6}, .prizes = {1}}});
  g.Start();
  GenericResourceHandler* a = g.Chest("A");
  GenericResourceHandler* b = g.Chest("B");
  EXPECT_EQ(a->chestID, kKey);
  EXPECT_EQ(b->chestID, kKey);
  EXPECT_EQ(g.Chest("Apart")->chestID, "Location136");
  ASSERT_EQ(g.Rows(kKey).size(), 1u);  // the second found the first's row
  EXPECT_EQ(g.Rows("Location136").size(), 1u);
  EXPECT_EQ(GenericChestWorld::Items(*b), GenericChestWorld::Items(*a));
  EXPECT_TRUE(Full(*a));
  EXPECT_TRUE(Full(*b));  // stored at now: a countdown of 0

  const std::int64_t T = g.Now();
  g.End(*a, Loot({}));
  const int prize = GenericChestWorld::Items(*a)[0];
  EXPECT_TRUE(Full(*b));  // its state is read at its start
  g.SetNow(T + 10);
  g.Load();
  g.Start();
  for (const char* name : {"A", "B"}) {
    SCOPED_TRACE(name);
    GenericResourceHandler* c = g.Chest(name);
    EXPECT_TRUE(Counting(*c));
    EXPECT_EQ(GenericChestWorld::Text(c->chestTimerText), "19");
    EXPECT_EQ(GenericChestWorld::Items(*c), std::vector<int>{prize});
  }
  EXPECT_TRUE(Full(*g.Chest("Apart")));
  EXPECT_EQ(g.Rows(kKey).size(), 1u);
}

// Several stored rows with the key: each adds its item, a past one makes the chest full, the
// last row's countdown stands; a refill rewrites them all and no other key's row.
TEST_F(GenericChest, EveryStoredRowWithItsKeyCounts) {
  struct Case {
    const char* name;
    std::vector<int> ahead;
    bool full;
  } cases[] = {
      {"one past", {50, -5, 20}, true},
      {"all ahead", {50, 20}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.w.Progress().DeleteTableData(g.w.Progress().GetTableData<GenericChestWorld::Row>());
    g.Store("Location1X", 7, 9);  // another placed object's row
    std::vector<int> items;
    for (std::size_t i = 0; i < c.ahead.size(); ++i) {
      g.Store(kKey, g.Now() + c.ahead[i], static_cast<int>(i) + 1);
      items.push_back(static_cast<int>(i) + 1);
    }
    GenericResourceHandler* chest = LoadOne({.prizes = {4}});
    EXPECT_EQ(GenericChestWorld::Items(*chest), items);
    EXPECT_EQ(Full(*chest), c.full);
    EXPECT_EQ(chest->chestCurrentTimer, c.full ? 20 : 19);
    const std::int64_t T = g.Now();
    g.End(*chest, Loot({}));
    const auto rows = g.Rows(kKey);
    ASSERT_EQ(rows.size(), c.ahead.size());
    for (const auto& row : rows) {
      EXPECT_EQ(row->open_time, T + 30);
      EXPECT_EQ(row->item_id, 4);
    }
    ASSERT_EQ(g.Rows("Location1X").size(), 1u);
    EXPECT_EQ(g.Rows("Location1X")[0]->open_time, 7);
    EXPECT_EQ(g.Rows("Location1X")[0]->item_id, 9);
  }
}

// Prize lists the dictionary cannot back: nothing unknown is drawn, stored or put in the loot.
TEST_F(GenericChest, PrizesWithoutAnEquipmentRowAreNeverDrawn) {
  struct Case {
    const char* name;
    std::vector<int> prizes;
    int stored;
    std::vector<int> loot;
    bool logged;
  } cases[] = {
      {"unknown only", {9999}, 0, {}, true},
      {"empty", {}, 0, {}, false},
      {"unknown beside a known one", {9999, 1, 9998}, 1, {1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    log.Clear();
    GenericResourceHandler* chest = LoadOne({.prizes = c.prizes});
    for (int refill = 0; refill < 4; ++refill) {
      SCOPED_TRACE(refill);
      EXPECT_EQ(GenericChestWorld::Items(*chest), c.loot);
      ASSERT_EQ(g.Rows(kKey).size(), 1u);
      EXPECT_EQ(g.Rows(kKey)[0]->item_id, c.stored);
      g.End(*chest, Loot({}));
    }
    // One line a chest, naming what was left out; the countdown runs all the same.
    EXPECT_EQ(log.Count("prizes without an Equipment row"), c.logged ? 1u : 0u);
    EXPECT_EQ(log.Contains("9999"), c.logged);
    EXPECT_TRUE(Counting(*chest));
    g.Seconds(30);
    EXPECT_TRUE(Full(*chest));
  }
}

TEST_F(GenericChest, AStoredItemBelowOneOrUnknownAddsNoLoot) {
  struct Case {
    int stored;
    std::vector<int> loot;
    bool logged;
  } cases[] = {{0, {}, false}, {-3, {}, true}, {9999, {}, true}, {1, {1}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    g.Store(kKey, g.Now() + 4, c.stored);
    log.Clear();
    GenericResourceHandler* chest = LoadOne({.prizes = {1}});
    EXPECT_EQ(GenericChestWorld::Items(*chest), c.loot);
    EXPECT_EQ(log.Contains("stored items without an Equipment row"), c.logged);
    // Its time still counts.
    EXPECT_TRUE(Counting(*chest));
    g.Seconds(4);
    EXPECT_TRUE(Full(*chest));
    EXPECT_EQ(g.Rows(kKey)[0]->item_id, c.stored);  // read, never rewritten by a start
  }
}

// Without the director's display or a collider nothing shows; the countdown and tags go on.
TEST_F(GenericChest, AMissingDisplayOnlyHidesTheCountdown) {
  struct Case {
    const char* name;
    GenericChestDisplay display;
    bool collider;
    const char* logged;
    bool label1, label2;
  } cases[] = {
      {"no director", {.director = false}, true, "no GameManager;", false, false},
      {"no chestTimer", {.timer = false}, true, "no GameManager.chestTimer", false, false},
      {"no collider", {}, false, "no collider", false, false},
      {"no second label", {.label2 = false}, true, nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.w.Progress().DeleteTableData(g.Rows(kKey));
    g.Store(kKey, g.Now() + 3, 1);
    log.Clear();
    GenericResourceHandler* chest = LoadOne({.collider = c.collider}, c.display);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_EQ(chest->chestTimer.Get() != nullptr, c.label1);
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText), c.label1 ? "2" : "<none>");
    EXPECT_EQ(GenericChestWorld::Text(chest->chestTimerText2), c.label2 ? "2" : "<none>");
    EXPECT_EQ(chest->gameObject().tag(), "Chest");
    g.Seconds(3);
    EXPECT_EQ(chest->gameObject().tag(), "DeadEnemyWithLoot");
    g.End(*chest, Loot({}));
    EXPECT_EQ(chest->gameObject().tag(), "Chest");
    EXPECT_EQ(chest->chestCurrentTimer, 29);
  }
}

// The director's scan lights it and its search is a generic one of chestOpenTime seconds; a
// chest counting down is not searched.
TEST_F(GenericChest, TheDirectorsScanAndSearchFindIt) {
  GenericResourceHandler* chest = LoadOne({.at = {3, 0, 4}, .openTime = 8});
  auto* gm = chest->gameManager.Get();
  ASSERT_NE(gm, nullptr);
  engine::GameObject* body = g.engine().CreateObject("PlayerMain");
  body->SetTag("Player");
  body->transform().SetPosition({3, 0, 5});
  gm->playerInstanceMain = body;
  gm->highlightDistance = 4.0f;
  gm->distanceToCorpseToExamine = 2.0f;
  chest->distanceToSearchMod = 0.5f;
  EXPECT_FLOAT_EQ(BodyScan::SearchModifier(chest->gameObject()), 0.5f);
  chest->highlightDistanceMod = 1.0f;
  EXPECT_FLOAT_EQ(BodyScan::HighlightReach(chest->gameObject(), 4.0f), 5.0f);

  BodyScan::Check(*gm);
  EXPECT_TRUE(chest->gameObject().GetComponent<engine::Outline>()->highlighted);
  EXPECT_TRUE(gm->canExamineCorpse);
  g.w.searches.clear();
  gm->ExamineNearestBody();
  ASSERT_EQ(g.w.searches.size(), 1u);
  const SearchCorpseEvent& e = *g.w.searches[0];
  EXPECT_EQ(e.status, SearchCorpseEvent::Status::StartSearch);
  EXPECT_EQ(e.gameObject.Get(), &chest->gameObject());
  EXPECT_EQ(e.lootItems.get(), chest->lootDrop.get());
  EXPECT_TRUE(e.genericSearch);
  EXPECT_EQ(e.searchTime, 8);

  g.End(*chest, Loot({}));
  g.w.searches.clear();
  gm->ExamineNearestBody();
  EXPECT_TRUE(g.w.searches.empty());  // "Chest": refilling
}

}  // namespace
