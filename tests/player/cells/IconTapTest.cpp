// An item icon's taps through the pointer pipeline: the tap counter's timing, double taps that
// equip, swap, take off and eat, the hold that lifts, the swipe that scrolls, and money taken
// once.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Log.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "player/inventory/Placement.hpp"
#include "tests/support/player/IconsWorld.hpp"

namespace player_test {
namespace {

constexpr int Cap = 75, Jacket = 77, Kevlar = 189, CannedMeat = 21, FirstAid = 16, Planks = 83;

// Two taps on one icon some time apart: equipped (double tap) or selected and unselected.
TEST(IconTaps, TheSecondTapCountsOnlyWithinTheDelayTable) {
  struct Case {
    float gap;
    bool equipped;
    float counterAfter;  // the counter after the second tap
  };
  const Case cases[] = {{0.1f, true, 0}, {0.5f, true, 0}, {0.78f, true, 0},
                        {0.84f, false, 2}, {0.9f, false, 2}, {0.98f, false, 2}, {1.1f, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    IconsWorld w;
    auto row = w.AddRow(Cap, "1");
    DragHandler* cap = w.Icon(row, w.cells[0]);
    w.Tap(&cap->gameObject());
    w.Wait(c.gap - IconsWorld::kDt);
    w.Tap(&cap->gameObject());
    EXPECT_EQ(row->placement, c.equipped ? Placement::Helmet : Placement::Backpack);
    EXPECT_EQ(cap->clicked, c.counterAfter);
    EXPECT_EQ(w.StoredRows()[0], std::make_tuple(Cap, std::string("1"), c.equipped ? 1 : 0));
  }
}

TEST(IconTaps, ASecondTapLateLeavesTheCounterAtTwoAndTheNextTapClearsIt) {
  IconsWorld w;
  auto row = w.AddRow(Cap, "1");
  DragHandler* cap = w.Icon(row, w.cells[0]);
  w.Tap(&cap->gameObject());
  w.Wait(0.9f);
  w.Tap(&cap->gameObject());
  EXPECT_EQ(cap->clicked, 2);
  w.Wait(0.1f);
  w.Tap(&cap->gameObject());  // a third tap: cleared, not a double tap
  EXPECT_EQ(cap->clicked, 0);
  EXPECT_EQ(row->placement, Placement::Backpack);
}

// Each icon counts its own taps: a tap on another icon in between disturbs neither.
TEST(IconTaps, ATapOnAnotherIconInBetweenDisturbsNeitherCounter) {
  IconsWorld w;
  auto capRow = w.AddRow(Cap, "1");
  auto jacketRow = w.AddRow(Jacket, "1");
  DragHandler* cap = w.Icon(capRow, w.cells[0]);
  DragHandler* jacket = w.Icon(jacketRow, w.cells[1]);
  w.Tap(&cap->gameObject());
  w.Wait(0.2f);
  w.Tap(&jacket->gameObject());
  w.Wait(0.2f);
  w.Tap(&cap->gameObject());
  EXPECT_EQ(capRow->placement, Placement::Helmet);
  EXPECT_EQ(jacketRow->placement, Placement::Backpack);
  EXPECT_EQ(jacket->clicked, 1);
}

// A call from code (the loot windows' take-all) counts no tap.
TEST(IconTaps, CallsFromCodeCountNoTap) {
  IconsWorld w;
  auto row = w.AddRow(Cap, "1");
  DragHandler* cap = w.Icon(row, w.cells[0]);
  cap->ObjectClick();
  cap->ObjectClick();
  EXPECT_EQ(cap->clicked, 0);
  EXPECT_EQ(row->placement, Placement::Backpack);
}

void DoubleTap(IconsWorld& w, DragHandler* icon) {
  w.Tap(&icon->gameObject());
  w.Wait(0.2f);
  w.Tap(&icon->gameObject());
}

TEST(IconDoubleTap, AHelmetGoesToTheEmptySlotAndTheSurvivorIsRedressedHalfASecondLater) {
  IconsWorld w;
  auto row = w.AddRow(Cap, "1");
  DragHandler* cap = w.Icon(row, w.cells[0]);
  DoubleTap(w, cap);
  EXPECT_EQ(cap->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(cap->startParent.Get(), w.helmetSlot);
  EXPECT_EQ(w.StoredRows()[0], std::make_tuple(Cap, std::string("1"), 1));
  EXPECT_EQ(w.sent.Count("Profile"), 1);
  w.Wait(0.46f);
  EXPECT_EQ(w.sent.dressing, 0);
  w.Wait(0.06f);
  EXPECT_EQ(w.sent.dressing, 1);
  EXPECT_EQ(cap->transform().localScale(), glm::vec3(1.0f));
}

TEST(IconDoubleTap, WithAHelmetWornTheTwoSwapCellsAndRows) {
  IconsWorld w;
  auto worn = w.AddRow(Cap, "1", Placement::Helmet);
  auto spare = w.AddRow(Cap, "0.5");
  DragHandler* wornIcon = w.Icon(worn, w.helmetSlot);
  DragHandler* spareIcon = w.Icon(spare, w.cells[2]);
  DoubleTap(w, spareIcon);
  EXPECT_EQ(spareIcon->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(wornIcon->gameObject().parent(), w.cells[2]);
  const auto stored = w.StoredRows();
  EXPECT_EQ(stored[0], std::make_tuple(Cap, std::string("1"), 0));
  EXPECT_EQ(stored[1], std::make_tuple(Cap, std::string("0.5"), 1));
}

TEST(IconDoubleTap, AWornItemIsTakenOffIntoTheFirstFreeGridCell) {
  IconsWorld w;
  auto planks = w.AddRow(Planks, "1");
  auto worn = w.AddRow(Cap, "1", Placement::Helmet);
  w.Icon(planks, w.cells[0]);
  DragHandler* cap = w.Icon(worn, w.helmetSlot);
  DoubleTap(w, cap);
  EXPECT_EQ(cap->gameObject().parent(), w.cells[1]);
  EXPECT_EQ(std::get<2>(w.StoredRows()[1]), Placement::Backpack);
}

TEST(IconDoubleTap, WithoutAFreeCellNothingIsTakenOff) {
  IconsWorld w;
  for (int i = 0; i < IconsWorld::kCells; ++i) w.Icon(w.AddRow(Planks, "1"), w.cells[i]);
  auto worn = w.AddRow(Cap, "1", Placement::Helmet);
  DragHandler* cap = w.Icon(worn, w.helmetSlot);
  DoubleTap(w, cap);
  EXPECT_EQ(cap->gameObject().parent(), w.helmetSlot);
  EXPECT_EQ(worn->placement, Placement::Helmet);
  EXPECT_EQ(cap->transform().localScale(), glm::vec3(1.0f));
}

TEST(IconDoubleTap, WithoutAMatchingSlotNothingMoves) {
  IconsWorld w;
  auto boots = w.AddRow(78, "1");  // this window has no boots slot
  DragHandler* icon = w.Icon(boots, w.cells[0]);
  DoubleTap(w, icon);
  EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
  EXPECT_EQ(boots->placement, Placement::Backpack);
  EXPECT_EQ(w.sent.Count("Profile"), 0);
}

// Eating by double tap: food or medicine rises by the item's whole influence, one unit goes,
// the eat effect shows at the icon and "ConsumeItem" follows; the last unit takes the row.
TEST(IconDoubleTap, EatingTable) {
  struct Case {
    int item;
    const char* count;
    float food, health;  // after, from 50 each
    std::vector<std::string> stored;  // counts left
    bool iconLives;
  };
  const Case cases[] = {{CannedMeat, "3", 80, 50, {"2"}, true},
                        {CannedMeat, "1", 80, 50, {}, false},
                        {CannedMeat, "0.4", 80, 50, {}, false},
                        {FirstAid, "2", 50, 100, {"1"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " of " + std::to_string(c.item));
    IconsWorld w;
    w.player->food = 50;
    w.player->health = 50;
    auto row = w.AddRow(c.item, c.count);
    DragHandler* icon = w.Icon(row, w.cells[0]);
    engine::Handle<engine::GameObject> alive(&icon->gameObject());
    const glm::vec3 at = icon->transform().position();
    DoubleTap(w, icon);
    EXPECT_EQ(w.player->food, c.food);
    EXPECT_EQ(w.player->health, c.health);
    std::vector<std::string> counts;
    for (const auto& s : w.StoredRows()) counts.push_back(std::get<1>(s));
    EXPECT_EQ(counts, c.stored);
    EXPECT_EQ(static_cast<bool>(alive.Get()), c.iconLives);
    ASSERT_EQ(w.router->eaten.size(), 1u);
    EXPECT_EQ(w.router->eaten[0].itemId, c.item);
    EXPECT_EQ(w.router->eaten[0].x, at.x);
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  }
}

// Influences far outside the int range saturate: by a double tap, on the consume target, and
// in the stats readout of a selected item (an inf stat shows INT_MAX).
TEST(IconDoubleTap, InfluencesBeyondTheIntRangeSaturate) {
  struct Case {
    const char* sql;
    bool onTarget;
    float food;  // from 50; the maximum is 100
  };
  const Case cases[] = {
      {"UPDATE Equipment SET influence_common = 1e308 WHERE id = 21;", false, 100},
      {"UPDATE Equipment SET influence_common = -1e308 WHERE id = 21;", false, 0},
      {"UPDATE Equipment SET influence_common = 1e308 WHERE id = 21;", true, 100},
      {"UPDATE Equipment SET influence_common = 2147483648 WHERE id = 21;", true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sql) + (c.onTarget ? " on the target" : " by a double tap"));
    IconsWorld w(c.sql);
    w.player->food = 50;
    DragHandler* icon = w.Icon(w.AddRow(CannedMeat, "2"), w.cells[0]);
    if (c.onTarget) w.HoldDrag(&icon->gameObject(), w.consume); else DoubleTap(w, icon);
    EXPECT_EQ(w.player->food, c.food);
    EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  }
}

TEST(IconPress, AnInfiniteStatShowsSaturated) {
  IconsWorld w("UPDATE Equipment SET influence_attack = 1e308, influence_health = 1e308 WHERE id = 75;"
               "UPDATE Levels SET speed = 2147483647;");
  DragHandler* icon = w.Icon(w.AddRow(Cap, "1"), w.cells[0]);
  w.Tap(&icon->gameObject());
  ASSERT_EQ(w.inventory->selectedItem.Get(), &icon->gameObject());
  EXPECT_EQ(w.inventory->stuffStats[0], INT_MAX);
  EXPECT_EQ(w.inventory->stuffStats[1], INT_MAX);  // speed x 10
  EXPECT_EQ(w.inventory->stuffStats[3], INT_MAX);
}

// Loot is no one's yet: eating it lowers the loot row in memory and writes nothing.
TEST(IconDoubleTap, EatingLootWritesNothing) {
  IconsWorld w;
  auto loot = std::make_shared<MetricsTypes::Inventory>();
  loot->item_id = CannedMeat;
  loot->count = "2";
  DragHandler* icon = w.Icon(loot, w.cells[0]);
  DoubleTap(w, icon);
  EXPECT_EQ(loot->count, "1");
  EXPECT_EQ(loot->id, 0);
  EXPECT_TRUE(w.StoredRows().empty());
  DoubleTap(w, icon);
  EXPECT_EQ(loot->count, "0");
  EXPECT_TRUE(w.StoredRows().empty());
}

TEST(IconPress, AHoldLiftsTheIconAndTheReleaseDropsItBackWithNothingSelected) {
  IconsWorld w;
  auto row = w.AddRow(Planks, "1");
  DragHandler* icon = w.Icon(row, w.cells[1]);
  engine::LogCapture log;
  w.Pointer().PointerDown(w.Centre(&icon->gameObject()));
  w.Frame();
  EXPECT_EQ(w.inventory->selectedItem.Get(), &icon->gameObject());
  w.Wait(0.1f);
  EXPECT_FALSE(icon->isZoomed);
  w.Wait(0.1f);
  EXPECT_TRUE(icon->isZoomed);
  EXPECT_EQ(icon->gameObject().parent(), w.windows);  // above everything
  EXPECT_EQ(log.Count("PARENT TO ROOT"), 1u);
  w.Pointer().PointerUp(w.Centre(&icon->gameObject()));
  w.Frame();
  EXPECT_FALSE(icon->isZoomed);
  EXPECT_EQ(icon->gameObject().parent(), w.cells[1]);
  EXPECT_EQ(w.inventory->selectedItem.Get(), nullptr);
  EXPECT_EQ(log.Count("try to bounce"), 1u);
  EXPECT_EQ(row->placement, 0);
}

TEST(IconPress, ATapSelectsAndASecondTapLaterUnselects) {
  IconsWorld w;
  DragHandler* icon = w.Icon(w.AddRow(Planks, "1"), w.cells[0]);
  w.Tap(&icon->gameObject());
  EXPECT_EQ(w.inventory->selectedItem.Get(), &icon->gameObject());
  EXPECT_TRUE(icon->itemGlow->activeSelf());
  w.Wait(1.2f);
  w.Tap(&icon->gameObject());
  EXPECT_EQ(w.inventory->selectedItem.Get(), nullptr);
  EXPECT_FALSE(icon->itemGlow->activeSelf());
}

// A swipe begun sooner than 0.15 s after the press scrolls the grid and moves no item.
TEST(IconPress, AQuickSwipeScrollsTheGrid) {
  IconsWorld w;
  auto row = w.AddRow(Planks, "1");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  const glm::vec2 start = w.Centre(&icon->gameObject());
  w.Pointer().PointerDown(start);
  w.Frame();
  for (int i = 1; i <= 4; ++i) {
    w.Pointer().PointerMove(start + glm::vec2(0, 20.0f * i));
    w.Frame();
  }
  w.Pointer().PointerUp(start + glm::vec2(0, 80));
  w.Frame();
  w.Wait(0.3f);
  EXPECT_EQ(DragHandler::itemBeingDragged.Get(), nullptr);
  EXPECT_FALSE(icon->isZoomed);
  EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
  // The first move past the drag threshold starts the scroll; each later one moves the grid.
  EXPECT_GT(w.grid->transform().localPosition().y, 0.0f);
  EXPECT_LE(w.grid->transform().localPosition().y, 80.0f);
  EXPECT_EQ(row->placement, 0);
}

// Money in a loot list: a tap credits it once; the icon flies to the bag shrinking and is gone;
// a tap during the flight adds nothing.

TEST(IconPress, AMoneyTapIsCreditedOnceAndTheIconFliesToTheBag) {
  IconsWorld w;
  engine::GameObject* popup = engine::test::MakeBox(w.world.engine, w.windows, "Popup", {0, 0}, {1280, 720}, false);
  engine::GameObject* content = engine::test::MakeBox(w.world.engine, popup, "itemsContent", {0, 0}, {1280, 720}, false);
  engine::GameObject* cell = engine::test::MakeBox(w.world.engine, content, "Cell", {500, 300}, {120, 120});
  auto money = std::make_shared<MetricsTypes::Inventory>();
  money->item_id = 0;
  money->placement = 250;
  engine::GameObject* go = w.factory->GenerateItemObject(0, money, true, false);
  auto* icon = go->GetComponent<DragHandler>();
  ASSERT_TRUE(icon->isMoneyItem);
  icon->pickIndex = 2;
  go->SetParent(content, false);
  go->GetComponent<engine::RectTransform>()->SetAnchoredPosition({560, 360});
  (void)cell;
  engine::Handle<engine::GameObject> alive(go);
  const double before = w.Variable("wood_rubles");
  w.Tap(go);
  EXPECT_EQ(w.Variable("wood_rubles"), before + 250);
  EXPECT_EQ(go->parent(), w.windows);
  auto* mover = go->GetComponent<SimpleObjectMove>();
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->targetX, 850);
  EXPECT_EQ(mover->targetY, -70);
  EXPECT_EQ(mover->targetLocalScaleX, 0.1f);
  EXPECT_EQ(mover->selfDestroyType, "XY");
  EXPECT_EQ(w.sent.balance, 1);
  w.Frame();
  if (alive.Get()) w.Tap(go);  // during the flight
  EXPECT_EQ(w.Variable("wood_rubles"), before + 250);
  EXPECT_EQ(w.sent.balance, 1);
  w.Wait(3.0f);
  EXPECT_FALSE(alive.Get());
  EXPECT_EQ(money->placement, 250);  // the entry itself is left to its window
}

TEST(IconPress, AMoneyEntryOfNothingIsNeitherCreditedNorTaken) {
  for (int amount : {0, -40}) {
    IconsWorld w;
    auto money = std::make_shared<MetricsTypes::Inventory>();
    money->placement = amount;
    engine::GameObject* go = w.factory->GenerateItemObject(0, money, true, false);
    go->GetComponent<DragHandler>()->MoveInto(*w.cells[0]);
    const double before = w.Variable("wood_rubles");
    w.Tap(go);
    EXPECT_EQ(w.Variable("wood_rubles"), before) << amount;
    EXPECT_EQ(go->parent(), w.cells[0]) << amount;
  }
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {


// The file refuses the balance write: nothing is credited, the entry is still there to take,
// and nothing flies.
TEST(IconPress, AMoneyTapWhoseWriteFailsCreditsNothingAndStays) {
  IconsWorld w;
  auto money = std::make_shared<MetricsTypes::Inventory>();
  money->placement = 250;
  engine::GameObject* go = w.factory->GenerateItemObject(0, money, true, false);
  auto* icon = go->GetComponent<DragHandler>();
  icon->MoveInto(*w.cells[0]);
  const double before = w.Variable("wood_rubles");
  w.Refuse("BEFORE UPDATE ON Variables");
  w.Tap(go);
  EXPECT_EQ(w.Variable("wood_rubles"), before);
  EXPECT_TRUE(icon->isMoneyItem);
  EXPECT_EQ(go->parent(), w.cells[0]);
  EXPECT_EQ(go->GetComponent<SimpleObjectMove>(), nullptr);
  EXPECT_EQ(w.sent.balance, 0);
}

// The icon's animator sleeps until a lift or a drop; the lift's event hides the frame, the
// glow and the badge.
TEST(IconPress, TheLiftAnimationHidesTheFrame) {
  IconsWorld w;
  const auto to = w.world.dir.path() / "content/resources/Animators";
  std::filesystem::create_directories(to);
  if (!std::filesystem::exists(to / "ItemIcon.json"))
    std::filesystem::copy_file(std::string(VALDRA_CONTENT_DIR) + "/resources/Animators/ItemIcon.json", to / "ItemIcon.json");
  auto row = w.AddRow(Planks, "3");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  auto* animator = icon->gameObject().GetComponent<engine::Animator>();
  if (!animator) {
    animator = icon->gameObject().AddComponent<engine::Animator>();
    animator->SetController(engine::AnimationSystem::Of(w.world.engine).LoadController("Animators/ItemIcon"));
  }
  w.Frame();
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(icon->countBlock->activeSelf());
  w.Pointer().PointerDown(w.Centre(&icon->gameObject()));
  w.Frame();
  w.Wait(0.22f);
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->speed, 3.0f);
  EXPECT_EQ(animator->currentStateName(0), "ItemPickup");
  EXPECT_FALSE(icon->countBlock->activeSelf());
  EXPECT_EQ(icon->itemGlow->GetComponent<engine::Image>()->color.a, 0.0f);
  w.Pointer().PointerUp(w.Centre(&icon->gameObject()));
  w.Frame();
  EXPECT_EQ(animator->speed, 2.0f);
  EXPECT_EQ(animator->currentStateName(0), "ItemBounce");
  EXPECT_TRUE(icon->countBlock->activeSelf());
  EXPECT_EQ(icon->gameObject().GetComponent<engine::Image>()->color, (engine::Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace player_test

namespace player_test {
namespace {

// Only stored rows are written: a loot or shop row's count changes in memory, and a count of
// nothing destroys its icon without touching the file.
TEST(IconCount, AWrittenCountTouchesOnlyStoredRowsTable) {
  struct Case {
    bool stored;
    float value;
    const char* count;  // the row's count afterwards
    bool iconLives;
    std::size_t storedRows;
  };
  const Case cases[] = {{true, 2, "2", true, 1},   {true, 0, "0", false, 0},
                        {false, 2, "2", true, 1},  {false, 0, "0", false, 1},
                        {false, -1, "-1", false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.value));
    IconsWorld w;
    auto other = w.AddRow(83, "1");  // a stored row with the loot row's would-be id
    std::shared_ptr<MetricsTypes::Inventory> row;
    if (c.stored) {
      w.Progress().DeleteRowData<MetricsTypes::Inventory>(other->id);
      row = w.AddRow(83, "3");
    } else {
      row = std::make_shared<MetricsTypes::Inventory>();
      row->item_id = 83;
      row->count = "3";
    }
    DragHandler* icon = w.Icon(row, w.cells[0]);
    engine::Handle<engine::GameObject> alive(&icon->gameObject());
    icon->setCount(c.value, true, false);
    w.Frame();
    EXPECT_EQ(row->count, c.count);
    EXPECT_EQ(static_cast<bool>(alive.Get()), c.iconLives);
    EXPECT_EQ(w.StoredRows().size(), c.storedRows);
    if (!c.stored) {
      EXPECT_EQ(std::get<1>(w.StoredRows()[0]), "1");
    }
  }
}

// A second swipe on a list goes on from where the finger is: the list does not jump.
TEST(IconScroll, ASecondSwipeOnAShopListDoesNotJump) {
  IconsWorld w;
  auto entry = std::make_shared<MetricsTypes::Inventory>();
  entry->item_id = 83;
  entry->count = "1";
  DragHandler* icon = w.Icon(entry, w.cells[0]);
  icon->isDraggable = false;
  icon->isShopSelector = true;
  auto swipe = [&](float dy) {
    const glm::vec2 start = w.Centre(&icon->gameObject());
    w.Pointer().PointerDown(start);
    w.Frame();
    for (int i = 1; i <= 3; ++i) {
      w.Pointer().PointerMove(start + glm::vec2(0, dy * i / 3));
      w.Frame();
    }
    w.Pointer().PointerUp(start + glm::vec2(0, dy));
    w.Frame();
  };
  swipe(60);
  const float first = w.grid->transform().localPosition().y;
  EXPECT_GT(first, 0.0f);
  EXPECT_LE(first, 60.0f);
  swipe(60);
  const float second = w.grid->transform().localPosition().y - first;
  EXPECT_NEAR(second, first, 0.01f);  // the same swipe moves it the same again
}

// The window hidden mid-drag: the release reaches no window and nothing breaks or changes.
TEST(IconScroll, AWindowHiddenMidDragLeavesEverythingAsItWas) {
  IconsWorld w;
  auto row = w.AddRow(75, "1");
  DragHandler* icon = w.Icon(row, w.cells[0]);
  const glm::vec2 start = w.Centre(&icon->gameObject());
  w.Pointer().PointerDown(start);
  w.Frame();
  w.Wait(0.2f);
  w.Pointer().PointerMove(start + glm::vec2(0, 200));
  w.Frame();
  w.window->SetActive(false);
  w.Pointer().PointerUp(w.Centre(w.helmetSlot));
  w.Frame();
  EXPECT_EQ(DragHandler::itemBeingDragged.Get(), nullptr);
  EXPECT_EQ(icon->gameObject().parent(), w.cells[0]);
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{75, "1", 0}}));
  w.window->SetActive(true);  // shown again, the icon takes the pointer as before
  w.Tap(&icon->gameObject());
  EXPECT_EQ(w.inventory->selectedItem.Get(), &icon->gameObject());
}

}  // namespace
}  // namespace player_test
