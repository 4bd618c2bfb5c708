// The inventory window: showing and hiding, the grid with its filters, equipment slots and the
// weapon marker, header, stats, selection, eat, split and delete (each all or nothing), fixed
// texts, the money readout, the preview camera and the characters' task panel.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "player/views/InventoryFilter.hpp"
#include "tests/support/player/WindowsWorld.hpp"

using namespace player_test;
using MetricsTypes::Inventory;

namespace {

// Items of the sample data given the kinds these tests need.
constexpr int kKnife = 1;    // place 11, colour 1
constexpr int kRifle = 19;   // place 9, colour 4, no gun type (it may stay in the backpack)
constexpr int kMedkit = 16;  // medicine, influence 50
constexpr int kMeat = 21;    // food, influence 30
constexpr int kCap = 75;     // helmet, place 1
constexpr int kMap = 84;     // permanent (strength type 5)
constexpr int kNails = 3;    // plain item, colour 0

// The tests share one course: Boot makes the window hidden, rows are added, Show draws them, and
// then a method of win.inv is called. Results are read from the file, the shared rows, the icons
// and the recorded messages, since these must stay in step.
class InventoryWindowTest : public ::testing::Test {
 protected:
  WindowsWorld w;

  void SetUp() override {
    // No gun type: the equipment view would move them out of the backpack into their slots.
    w.world.EditDictionary("UPDATE Equipment SET gun_type = 0 WHERE id IN (1, 19);");
  }
  // Dictionary edits belong before this call, as in SetUp. The window comes back hidden, so rows
  // can still be added before the first Show draws them.
  WindowsWorld::Window Boot(const std::string& type = "inventory") {
    w.BootWindows();
    return w.AddWindow("InventoryWindow", type);
  }
  // Makes every later statement of the given kind on Inventory fail: "INSERT", "UPDATE" or
  // "DELETE". The other kinds go on working. Add the rows a test needs first, because the trigger
  // stays in the file for the rest of the test.
  void FailWrites(const std::string& what) {
    SQLite::Database db(w.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse BEFORE " + what + " ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  // Asks the data layer by id, not the file directly, and gives null when it knows no such row.
  // StoredRows is the counterpart for what the file holds.
  std::shared_ptr<Inventory> Row(int id) {
    bool found = false;
    auto row = w.Progress().GetRowData<Inventory>(id, found);
    return found ? row : nullptr;
  }
  // Searches all tagged icons, in the grid and in the slots alike. Icons already destroyed or
  // without a row are passed over; null means that no living icon shows the row.
  DragHandler* IconOfRow(int rowId) {
    for (auto* go : w.world.engine.FindGameObjectsWithTag("Item Object"))
      if (auto* dh = go->GetComponent<DragHandler>(); dh && go->IsAlive() && dh->rowData && dh->rowData->id == rowId)
        return dh;
    return nullptr;
  }
};

TEST_F(InventoryWindowTest, ShowingRedrawsOnceAndHidingArmsTheNextShowing) {
  auto win = Boot();
  w.AddRow(kNails, "2");
  w.AddRow(kMeat, "1");
  EXPECT_TRUE(win.inv->isScriptDisabled);
  w.Show(win);
  EXPECT_FALSE(win.inv->isScriptDisabled);
  // A 0 stands for an empty cell. The grid has 8 cells and rows fill them in the order in which
  // they were added.
  EXPECT_EQ(WindowsWorld::CellItems(win.Grid()), (std::vector<int>{kNails, kMeat, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(win.Label("Inventory/Inventory title"), "Backpack    <color=#E1B155>2</color>/8");
  w.Hide(win);
  EXPECT_TRUE(win.inv->isScriptDisabled);
  // Added while the window is hidden: the row appears only because the next showing draws the grid
  // again.
  w.AddRow(kKnife, "1");
  w.Show(win);
  EXPECT_EQ(WindowsWorld::CellItems(win.Grid()), (std::vector<int>{kNails, kMeat, kKnife, 0, 0, 0, 0, 0}));
}

TEST_F(InventoryWindowTest, GridFiltersRemoveCellsAndNeverShowWornKinds) {
  auto win = Boot();
  w.AddRow(kCap, "1");    // a helmet in the backpack: never shown, its cell missing
  w.AddRow(kKnife, "1");  // place 11
  w.AddRow(kRifle, "1");  // place 9, colour 4
  w.AddRow(kMeat, "3");   // colour 31, place 0
  w.Show(win);
  struct Case {
    int filter;
    std::vector<int> cells;
  };
  // A filtered item takes its cell with it. Of 8 cells the helmet costs one, leaving 7. Filter 3
  // also removes the other three items, which leaves 4 empty cells; filter 9 removes two, which
  // leaves the rifle and 4 empty ones.
  const Case cases[] = {
      {0, {kKnife, kRifle, kMeat, 0, 0, 0, 0}},  // 8 cells less the helmet's
      {3, {0, 0, 0, 0}},                         // nothing of place or colour 3: empty cells only
      {9, {kRifle, 0, 0, 0, 0}},
      {4, {kRifle, 0, 0, 0, 0}},  // the rifle's colour digit
      {11, {0, 0, 0, 0}},         // the knife's place, but 11+ shows only under 0 and 3
  };
  for (const auto& c : cases) {
    // The redraw is followed by a frame before the cells are read.
    win.inv->redrawInventoryItems(c.filter);
    w.Frame();
    EXPECT_EQ(WindowsWorld::CellItems(win.Grid()), c.cells) << "filter " << c.filter;
    EXPECT_EQ(win.inv->CurrentFilterType, c.filter);
  }
}

TEST_F(InventoryWindowTest, FilterTabsShowWhichFilterIsOn) {
  auto win = Boot();
  auto& e = w.world.engine;
  auto* tabs = e.CreateObject("Filter switches", win.object);
  std::vector<InventoryFilter*> tab;
  // One tab per filter, added to the vector in this order, so index 1 is the tab of filter 3 that
  // is switched on below.
  for (int f : {0, 3, 9}) {
    auto* go = e.CreateObject("Tab " + std::to_string(f), tabs);
    go->AddComponent<engine::Image>();
    auto* icon = e.CreateObject("Icon", go);
    icon->AddComponent<engine::Image>();
    auto* filter = go->AddComponent<InventoryFilter>();
    filter->filterColore = f;
    filter->selectedButton = "on";
    filter->unselectedButton = "off";
    filter->selectedIcon = "icon-on";
    filter->unselectedIcon = "icon-off";
    filter->iconObject = icon;
    tab.push_back(filter);
  }
  w.Show(win);
  win.inv->redrawInventoryItems(3);
  // The chosen tab gets the target 1158 and the others 1128. Only the target is checked here; the
  // gliding itself is the work of InventoryFilter.
  const std::pair<int, const char*> want[] = {{1128, "off"}, {1158, "on"}, {1128, "off"}};
  for (std::size_t i = 0; i < tab.size(); ++i) {
    EXPECT_EQ(tab[i]->targetX, want[i].first) << i;
    EXPECT_EQ(tab[i]->gameObject().GetComponent<engine::Image>()->sprite, want[i].second) << i;
  }
  EXPECT_EQ(tab[1]->iconObject->GetComponent<engine::Image>()->sprite, "icon-on");
  EXPECT_EQ(tab[0]->iconObject->GetComponent<engine::Image>()->sprite, "icon-off");
}

TEST_F(InventoryWindowTest, ASecondRedrawInTheSameFrameLeavesOneIconPerRow) {
  auto win = Boot();
  w.AddRow(kNails, "1");
  w.AddRow(kCap, "1", 1);
  w.Show(win);
  // Two redraws with no frame between them: icons of the first must not survive beside those of
  // the second.
  win.inv->redrawInventoryItems(0);
  win.inv->redrawInventoryItems(0);
  w.Frame();
  // Two icons for two rows: the nails in a cell and the cap in its slot. The cap uses no cell, so
  // all 8 remain.
  EXPECT_EQ(w.world.engine.FindGameObjectsWithTag("Item Object").size(), 2u);
  EXPECT_EQ(WindowsWorld::CellItems(win.Grid()).size(), 8u);
}

TEST_F(InventoryWindowTest, WornRowsGoToTheirSlotsAndTheMarkerToTheActiveWeapon) {
  auto win = Boot();
  const auto cap = w.AddRow(kCap, "1", 1);
  const auto rifle = w.AddRow(kRifle, "1", 9);
  w.AddRow(kNails, "1", 30);  // a placement no slot has: not shown
  // Set before the showing, because the redraw places the marker by this value.
  w.player->currentWeaponSlot = 9;
  w.Show(win);
  ASSERT_TRUE(WindowsWorld::IconIn(win.SlotOf(1)));
  EXPECT_EQ(WindowsWorld::IconIn(win.SlotOf(1))->rowData->id, cap->id);
  EXPECT_EQ(WindowsWorld::IconIn(win.SlotOf(9))->rowData->id, rifle->id);
  EXPECT_EQ(win.inv->weaponSelector->transform().localPosition(), win.SlotOf(9)->transform().localPosition());
  EXPECT_EQ(win.Label("Inventory/Inventory title"), "Backpack    <color=#E1B155>0</color>/8") << "worn rows use no cell";

  // With the active slot empty the marker stays where it was.
  const glm::vec3 before = win.inv->weaponSelector->transform().localPosition();
  // Slot 10 has no item, so the redraw has nothing to move the marker to.
  w.player->currentWeaponSlot = 10;
  win.inv->redrawInventoryItems(0);
  EXPECT_EQ(win.inv->weaponSelector->transform().localPosition(), before);
}

// The two bad rows stand between good ones, so the meat appears only if drawing goes on after an
// error. One has an item id that the dictionary lacks, the other a count that is not a number.
TEST_F(InventoryWindowTest, BadRowsAreLoggedAndSkippedAndTheRestDraws) {
  auto win = Boot();
  engine::LogCapture capture;
  w.AddRow(kNails, "1");
  const auto unknown = w.AddRow(9999, "1");
  const auto garbled = w.AddRow(kNails, "lots");
  w.AddRow(kMeat, "1");
  w.Show(win);
  const auto cells = WindowsWorld::CellItems(win.Grid());
  EXPECT_EQ(std::count(cells.begin(), cells.end(), kNails), 1);
  EXPECT_EQ(std::count(cells.begin(), cells.end(), kMeat), 1);
  EXPECT_TRUE(capture.Contains("Inventory row " + std::to_string(unknown->id) + " not shown"));
  EXPECT_TRUE(capture.Contains("Inventory row " + std::to_string(garbled->id) + " (item " + std::to_string(kNails) +
                               ") has a count that is no number; skipped"));
  EXPECT_EQ(w.StoredRows().size(), 4u) << "nothing is deleted";
}

TEST_F(InventoryWindowTest, ALayoutMissingAPartSkipsThatStepAndSaysWhere) {
  auto win = Boot();
  const auto cap = w.AddRow(kCap, "1", 1);
  w.AddRow(kNails, "1");
  // Destroyed at once, not at the end of a frame, so the parts are already missing when the window
  // is shown.
  w.world.engine.DestroyImmediate(win.Part("Inventory/Scroll View"));
  w.world.engine.DestroyImmediate(win.Part("Inventory/Inventory title"));
  // The direct reference to the grid's content is cleared too, so the window cannot reach the grid
  // by that way either.
  win.inv->invetoryContent = nullptr;
  engine::LogCapture capture;
  // A cell made without a parent would be a new root object, so an unchanged number of roots shows
  // that none was left behind.
  const std::size_t roots = w.world.engine.AllRoots().size();
  w.Show(win);
  EXPECT_TRUE(capture.Contains("nothing shown at \"Scroll View/Viewport/Content\""));
  EXPECT_TRUE(capture.Contains("nothing shown at \"Inventory/Inventory title\""));
  EXPECT_EQ(w.world.engine.AllRoots().size(), roots) << "no cell left lying about";
  ASSERT_TRUE(WindowsWorld::IconIn(win.SlotOf(1)));
  EXPECT_EQ(WindowsWorld::IconIn(win.SlotOf(1))->rowData->id, cap->id) << "the slots still draw";
  EXPECT_EQ(w.StoredRows().size(), 2u);
}

TEST_F(InventoryWindowTest, StatReadoutsShowInitialValuesThenArrowsAndPulsesForTheFitItem) {
  auto win = Boot();
  w.Show(win);
  auto* arrow = win.Part("Status/Stat 1/Arrow");
  EXPECT_FALSE(arrow->activeSelf());
  // The first call passes true and sets the values that the next is compared with. Then 10 to 12
  // points up, 20 to 20 hides the arrow, and 30 to 28 points down.
  win.inv->updateStuffStats(10, 20, 30, 40, true, 0);
  win.inv->updateStuffStats(12, 20, 28, 40, false, kKnife);  // the knife's attack factor is 1.2
  EXPECT_EQ(win.Label("Status/Stat 1/Text"), "12");
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(arrow->GetComponent<engine::Image>()->sprite, "arrow-increase");
  EXPECT_FALSE(win.Part("Status/Stat 2/Arrow")->activeSelf());
  EXPECT_EQ(win.Part("Status/Stat 3/Arrow")->GetComponent<engine::Image>()->sprite, "arrow-decrease");
  EXPECT_TRUE(win.Part("Status/Stat 1")->GetComponent<engine::Animation>()->IsPlaying("Pulse"));
  // Stat 3 did change, but the pulse depends on the tried item's factors and not on the change:
  // the knife has no effect on this stat.
  EXPECT_FALSE(win.Part("Status/Stat 3")->GetComponent<engine::Animation>()->enabled()) << "not influenced";
  EXPECT_EQ(win.inv->stuffStats, (std::array<int, 4>{12, 20, 28, 40}));
  // A hidden arrow is found again by the next refresh.
  win.inv->updateStuffStats(12, 20, 28, 40, true, 0);
  // 12 to 15 gives an arrow without any tried item, since the arrow depends on the values alone.
  win.inv->updateStuffStats(15, 20, 28, 40, false, 0);
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_EQ(win.Label("Status/Stat 1/Text"), "15");
}

TEST_F(InventoryWindowTest, SelectionDescribesTheItemAndLightsEatForFoodOnly) {
  auto win = Boot();
  w.Show(win);
  auto* eat = win.Part("Inventory/Eat")->GetComponent<engine::Image>();
  // 70 / 255 is the dimmed state of the button and 1 the lit one. Only the red channel is
  // compared.
  EXPECT_FLOAT_EQ(eat->color.r, 70 / 255.0f);
  win.inv->itemSelected(kMeat);
  EXPECT_FLOAT_EQ(eat->color.r, 1.0f);
  EXPECT_EQ(win.Label("ItemInfo/ItemDesc"), "<color=#FF9A00>Canned meat</color>: Restores food.");
  win.inv->itemUnselected();
  EXPECT_FLOAT_EQ(eat->color.r, 70 / 255.0f);
  EXPECT_EQ(win.Label("ItemInfo/ItemDesc"), "<color=#FF9A00>Information</color>: Description");
  // Selecting an item that is not food must leave the button dimmed, although an item is selected.
  win.inv->itemSelected(kNails);
  EXPECT_FLOAT_EQ(eat->color.r, 70 / 255.0f);
}

TEST_F(InventoryWindowTest, AnItemWithoutDescriptionSaysSo) {
  // Edited before Boot. A text id of 0 means no description; the name is still shown, followed by
  // a fixed fallback text that does not follow the language of the other labels.
  w.world.EditDictionary("UPDATE Equipment SET description_text_id = 0 WHERE id = 3;");
  auto win = Boot();
  w.Show(win);
  win.inv->itemSelected(kNails);
  EXPECT_EQ(win.Label("ItemInfo/ItemDesc"), "<color=#FF9A00>Nails</color>: Описание предмета не найдено в энциклопедии");
}

TEST_F(InventoryWindowTest, EatLowersTheStackAndTheLastPieceRemovesTheRow) {
  auto win = Boot();
  const auto meat = w.AddRow(kMeat, "3");
  // Low enough for the whole gain to show: 10 + 30 from the meat gives 40.
  w.player->food = 10;
  w.Show(win);
  DragHandler* icon = IconOfRow(meat->id);
  ASSERT_TRUE(icon);
  WindowsWorld::Select(win, icon);
  w.sent.Clear();
  win.inv->eatSelectedItem();
  EXPECT_FLOAT_EQ(w.player->food, 40);
  // Each tuple holds item, count and placement. The row keeps its place with one piece fewer.
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kMeat, "2", 0}}));
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  ASSERT_EQ(w.router->effects.size(), 1u);
  EXPECT_EQ(w.router->effects[0].item, kMeat);

  // Two more pieces bring the count from 2 to 1 and then to nothing. The last one deletes the row
  // instead of storing a count of "0".
  win.inv->eatSelectedItem();
  win.inv->eatSelectedItem();
  w.Frame();
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_FALSE(IconOfRow(meat->id));
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 3);
  // The icon is gone: the next tap does nothing.
  win.inv->eatSelectedItem();
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 3);
  EXPECT_EQ(w.router->effects.size(), 3u);
}

TEST_F(InventoryWindowTest, ListenersHearOfAnEatOnlyOnceItIsStored) {
  auto win = Boot();
  const auto meat = w.AddRow(kMeat, "3");
  w.Show(win);
  std::vector<std::string> seen;
  int key = 0;
  G::O->EventsServer->AddListener<UpdateStatusEvent>(engine::Handle<engine::Object>(G::O), &key,
                                                     [&](const std::shared_ptr<UpdateStatusEvent>& e) {
                                                       // The listener reads the file at the moment it is
                                                       // called, so each entry pairs the message type with
                                                       // the count stored by then. A message sent too early
                                                       // would record 3. Starting with three pieces keeps a
                                                       // row there to read.
                                                       seen.push_back(e->type + " " + std::get<1>(w.StoredRows()[0]));
                                                     });
  WindowsWorld::Select(win, IconOfRow(meat->id));
  win.inv->eatSelectedItem();
  // The food changes first, but its "Profile" is heard only with the stack already stored.
  EXPECT_EQ(seen, (std::vector<std::string>{"Profile 2", "ConsumeItem 2"}));
}

TEST_F(InventoryWindowTest, EatingSomethingInedibleOnlyAnnouncesIt) {
  auto win = Boot();
  const auto nails = w.AddRow(kNails, "2");
  w.Show(win);
  WindowsWorld::Select(win, IconOfRow(nails->id));
  w.sent.Clear();
  win.inv->eatSelectedItem();
  // The message goes out even though nothing was eaten; the stack stays and no effect is shown.
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1);
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kNails, "2", 0}}));
  EXPECT_TRUE(w.router->effects.empty());
  win.inv->selectedItem = nullptr;
  win.inv->eatSelectedItem();
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1) << "nothing selected, nothing said";
}

// The count decides which statement the eat needs: "3" is lowered by an UPDATE to 2, while "1" is
// the last piece and needs a DELETE.
struct EatFailure {
  const char* count;
  const char* failing;  // the statement that fails
};
class FailedEatTest : public InventoryWindowTest, public ::testing::WithParamInterface<EatFailure> {};

TEST_P(FailedEatTest, ChangesNothing) {
  const EatFailure c = GetParam();
  auto win = Boot();
  const auto medkit = w.AddRow(kMedkit, c.count);
  // Leaves room for the medkit's 50, so a gain that was not taken back would be visible.
  w.player->health = 20;
  w.Show(win);
  // Set after the row is stored, and refuses just the statement that this eat needs.
  FailWrites(c.failing);
  DragHandler* icon = IconOfRow(medkit->id);
  ASSERT_TRUE(icon);
  WindowsWorld::Select(win, icon);
  w.sent.Clear();
  win.inv->eatSelectedItem();
  w.Frame();
  EXPECT_FLOAT_EQ(w.player->health, 20);
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kMedkit, c.count, 0}}));
  // The shared row must keep its count as well; otherwise the game would go on with a value that
  // the file does not have.
  EXPECT_EQ(medkit->count, c.count);
  EXPECT_TRUE(Row(medkit->id)) << "the cache keeps the row";
  EXPECT_TRUE(icon->gameObject().IsAlive());
  // The icon holds a count of its own, apart from its row, so it is checked separately.
  EXPECT_FLOAT_EQ(icon->countValue, std::stof(c.count));
  EXPECT_TRUE(w.sent.statuses.empty()) << "nothing announced";
  EXPECT_EQ(w.sent.dressing, 0);
  EXPECT_TRUE(w.router->effects.empty());
}
INSTANTIATE_TEST_SUITE_P(Writes, FailedEatTest,
                         ::testing::Values(EatFailure{"3", "UPDATE"}, EatFailure{"1", "DELETE"}),
                         [](const auto& info) { return std::string(info.param.failing); });

// Counts as the text that is stored: the whole stack, what stays in the old row and what goes into
// the new one.
struct SplitCase {
  const char* count;
  const char* kept;
  const char* split;
};
// Stacks of 5, 2 and 2.5. An odd stack gives the larger part to the new row, 2 and 3, and a
// fraction stays with the old one: 2.5 becomes 0.5 and 2.
class SplitTest : public InventoryWindowTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitTest, HalvesIntoTheFirstFreeCell) {
  const SplitCase c = GetParam();
  auto win = Boot();
  // Takes the first cell, so the nails lie in the second, at index 1, and the new stack has to go
  // to the third.
  w.AddRow(kKnife, "1");
  const auto nails = w.AddRow(kNails, c.count);
  w.Show(win);
  DragHandler* icon = WindowsWorld::IconIn(WindowLookup::LiveChildren(*win.Grid())[1]);
  ASSERT_EQ(icon->rowData->id, nails->id);
  WindowsWorld::Select(win, icon);
  win.inv->splitSelectedItem();
  // The old row keeps its position with the lowered count, and the new one follows as a row of its
  // own in the backpack, placement 0.
  EXPECT_EQ(w.StoredRows(),
            (std::vector<std::tuple<int, std::string, int>>{{kKnife, "1", 0}, {kNails, c.kept, 0}, {kNails, c.split, 0}}));
  EXPECT_EQ(WindowsWorld::CellItems(win.Grid()), (std::vector<int>{kKnife, kNails, kNails, 0, 0, 0, 0, 0}));
  EXPECT_EQ(win.Label("Inventory/Inventory title"), "Backpack    <color=#E1B155>3</color>/8");
}
INSTANTIATE_TEST_SUITE_P(Stacks, SplitTest,
                         ::testing::Values(SplitCase{"5", "2", "3"}, SplitCase{"2", "1", "1"},
                                           SplitCase{"2.5", "0.5", "2"}),
                         [](const auto& info) { return "Count" + std::to_string(info.index); });

TEST_F(InventoryWindowTest, SplitIsRefusedWithoutAStoredStackOrAFreeCell) {
  auto win = Boot();
  const auto one = w.AddRow(kNails, "1");
  w.Show(win);
  WindowsWorld::Select(win, IconOfRow(one->id));
  win.inv->splitSelectedItem();
  EXPECT_EQ(w.StoredRows().size(), 1u) << "a stack of 1";

  // A full backpack: every cell holds an icon.
  for (int i = 0; i < 7; ++i) w.AddRow(kNails, "4");
  win.inv->redrawInventoryItems(0);
  w.Frame();
  // The row added last, one of the stacks of 4.
  const auto four = w.Rows().back();
  WindowsWorld::Select(win, IconOfRow(four->id));
  win.inv->splitSelectedItem();
  EXPECT_EQ(w.StoredRows().size(), 8u) << "no free cell";

  // An unstored icon (loot) never splits.
  w.Progress().DeleteRowData<Inventory>(four->id);
  DragHandler* loot = IconOfRow(four->id);
  loot->rowData = std::make_shared<Inventory>(*four);
  loot->rowData->id = 0;
  win.inv->redrawInventoryItems(0);
  w.Frame();
  EXPECT_EQ(w.StoredRows().size(), 7u);
}

TEST_F(InventoryWindowTest, AFailedSplitChangesNothing) {
  auto win = Boot();
  const auto nails = w.AddRow(kNails, "5");
  w.Show(win);
  DragHandler* icon = IconOfRow(nails->id);
  WindowsWorld::Select(win, icon);
  // The split needs a new row. When its INSERT is refused, the lowered count of the old row must
  // not remain either, or three of the five nails would be lost.
  FailWrites("INSERT");
  win.inv->splitSelectedItem();
  w.Frame();
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kNails, "5", 0}}));
  // The same count has to be found in the file, the shared row and the icon, and neither a second
  // row nor a second icon may exist.
  EXPECT_EQ(nails->count, "5");
  EXPECT_FLOAT_EQ(icon->countValue, 5);
  EXPECT_EQ(w.Rows().size(), 1u);
  EXPECT_EQ(w.world.engine.FindGameObjectsWithTag("Item Object").size(), 1u) << "no new icon";
}

TEST_F(InventoryWindowTest, DeleteRemovesAStoredRowButNeverAPermanentOne) {
  auto win = Boot();
  engine::LogCapture capture;
  const auto map = w.AddRow(kMap, "1");
  const auto nails = w.AddRow(kNails, "3");
  w.Show(win);
  WindowsWorld::Select(win, IconOfRow(map->id));
  w.sent.Clear();
  win.inv->deleteSelectedItem();
  // A permanent item is refused with the same log message as an empty selection, and its row
  // stays.
  EXPECT_TRUE(capture.Contains("NO SELECTED ITEM"));
  EXPECT_EQ(w.StoredRows().size(), 2u);

  WindowsWorld::Select(win, IconOfRow(nails->id));
  win.inv->deleteSelectedItem();
  w.Frame();
  EXPECT_EQ(w.StoredRows(), (std::vector<std::tuple<int, std::string, int>>{{kMap, "1", 0}}));
  EXPECT_FALSE(IconOfRow(nails->id));
  EXPECT_EQ(w.sent.Count("ConsumeItem"), 1) << "the HUD's quick buttons follow";
  // A backpack item adds nothing to the player's stats, so no "Profile" is sent. The next test
  // shows the difference for a worn item.
  EXPECT_EQ(w.sent.Count("Profile"), 0);
  EXPECT_EQ(win.Label("Inventory/Inventory title"), "Backpack    <color=#E1B155>1</color>/8");
}

TEST_F(InventoryWindowTest, DeletingAWornRowRefreshesTheSurvivorLikeLeavingTheSlot) {
  auto win = Boot();
  const auto cap = w.AddRow(kCap, "1", 1);
  w.Show(win);
  WindowsWorld::Select(win, IconOfRow(cap->id));
  w.sent.Clear();
  win.inv->deleteSelectedItem();
  // "Profile" is sent at once, but the dressing message waits: it is still missing here and comes
  // after half a second.
  EXPECT_EQ(w.sent.Count("Profile"), 1);
  EXPECT_EQ(w.sent.dressing, 0);
  // Two frames of 0.3 s: the first ends before the 0.5 s are over, the second after.
  w.Frame(0.3f);
  w.Frame(0.3f);
  EXPECT_EQ(w.sent.dressing, 1) << "0.5 s later";
  EXPECT_TRUE(w.StoredRows().empty());
}

TEST_F(InventoryWindowTest, DeleteOfAnUnstoredIconIsRefusedAndAFailedDeleteChangesNothing) {
  auto win = Boot();
  const auto nails = w.AddRow(kNails, "3");
  w.Show(win);
  DragHandler* icon = IconOfRow(nails->id);
  WindowsWorld::Select(win, icon);
  // The refused DELETE must leave the row in the file and in the cache, keep the icon alive and
  // announce nothing.
  FailWrites("DELETE");
  w.sent.Clear();
  win.inv->deleteSelectedItem();
  w.Frame();
  EXPECT_EQ(w.StoredRows().size(), 1u);
  EXPECT_TRUE(Row(nails->id));
  EXPECT_TRUE(icon->gameObject().IsAlive());
  EXPECT_TRUE(w.sent.statuses.empty());

  // A copy of the row with id 0, the mark of a row that is not stored. The icon is still selected
  // and now points to this copy.
  auto loot = std::make_shared<Inventory>(*nails);
  loot->id = 0;
  icon->rowData = loot;
  win.inv->deleteSelectedItem();
  w.Frame();
  EXPECT_TRUE(icon->gameObject().IsAlive()) << "loot is not the player's to delete";
}

TEST_F(InventoryWindowTest, HighlightLightsTheMatchingSlotsOnly) {
  auto win = Boot();
  w.Show(win);
  win.inv->highlightSlot(1);
  // Highlighters are told apart by the opacity of their picture: 1 is lit and 0 is dark.
  auto* lit = win.SlotOf(1)->GetComponent<Slot>()->highlighter.Get();
  auto* dark = win.SlotOf(2)->GetComponent<Slot>()->highlighter.Get();
  EXPECT_TRUE(lit->activeSelf());
  EXPECT_FLOAT_EQ(lit->GetComponent<engine::Image>()->color.a, 1.0f);
  EXPECT_EQ(lit->transform().position(), win.SlotOf(1)->transform().position());
  EXPECT_FLOAT_EQ(dark->GetComponent<engine::Image>()->color.a, 0.0f);
  EXPECT_EQ(win.inv->SlotItems.size(), 12u);
  // 0 matches no slot, so this call puts the light out again.
  win.inv->highlightSlot(0);
  EXPECT_FLOAT_EQ(lit->GetComponent<engine::Image>()->color.a, 0.0f);
}

TEST_F(InventoryWindowTest, FixedTextsAndTheLocationTitle) {
  auto win = Boot();
  auto& e = w.world.engine;
  // These labels are made before the showing, because that is when the window fills in its fixed
  // texts.
  e.CreateObject("PickAllText", win.object)->AddComponent<engine::TextMesh>();
  e.CreateObject("SocialTextValue", win.object)->AddComponent<engine::TextMesh>();  // its key is not in the texts
  auto* select = e.CreateObject("ProductionSelect", win.object);
  e.CreateObject("ProdTitle", select)->AddComponent<engine::TextMesh>();
  w.Show(win);
  EXPECT_EQ(win.Label("PickAllText"), "Take all");
  EXPECT_EQ(win.Label("ProductionSelect/ProdTitle"), "Forest") << "the sample Location1 row";
  EXPECT_EQ(win.Label("ItemInfo/ItemDesc"), "<color=#FF9A00>Information</color>: Description");
}

TEST_F(InventoryWindowTest, FinancialStateUsesTheMoneyFormat) {
  auto win = Boot();
  w.Show(win);
  // Both readouts use the money format: 12500 gets its point as "12.500", while 3 is too short for
  // one.
  win.inv->setFinancialState(12500, 3);
  EXPECT_EQ(win.Label("Status/Money Back/Money Value"), "12.500");
  EXPECT_EQ(win.Label("Status/Gold Back/Gold Value"), "3");
}

TEST_F(InventoryWindowTest, ThePreviewCameraIsPlacedOnceAsAChildOfThePlayer) {
  auto win = Boot();
  auto* player = w.world.engine.CreateObject("PlayerMain");
  auto* controller = player->AddComponent<engine::ThirdPersonController>();
  player->transform().SetPosition(glm::vec3(5, 0, 2));
  // Hiding destroys the camera and the second showing makes it again, so two rounds show that
  // exactly one exists at a time and that its place is the same.
  for (int i = 0; i < 2; ++i) {
    w.Show(win);
    ASSERT_EQ(WindowLookup::LiveChildren(*player).size(), 1u);
    engine::GameObject* cam = WindowLookup::LiveChildren(*player)[0];
    EXPECT_EQ(win.inv->pCam.Get(), cam);
    EXPECT_EQ(win.inv->cc.Get(), controller);
    // Offset from the player at (5, 0, 2) by 1 up and 1.5 along z, which gives (5, 1, 3.5).
    const glm::vec3 at = cam->transform().position();
    EXPECT_NEAR(at.x, 5, 1e-4);
    EXPECT_NEAR(at.y, 1, 1e-4);
    EXPECT_NEAR(at.z, 3.5, 1e-4);
    const glm::vec3 look = cam->transform().rotation() * engine::kForward;
    // The camera looks at a point 0.6 above the player's origin. Both vectors have length 1, so
    // their dot product is 1 when the directions agree.
    const glm::vec3 want = glm::normalize(glm::vec3(5, 0.6f, 2) - at);
    EXPECT_NEAR(glm::dot(look, want), 1.0f, 1e-4);
    w.Hide(win);
    EXPECT_TRUE(WindowLookup::LiveChildren(*player).empty()) << "gone while hidden";
  }
}

TEST_F(InventoryWindowTest, TheTaskPanelGetsItsCharacterBeforeItStarts) {
  auto win = Boot();
  w.Show(win);
  win.inv->showCharTask("trader");
  engine::GameObject* first = win.inv->charTasksEl.Get();
  ASSERT_TRUE(first);
  auto* panel = first->GetComponent<RecordingTaskPanel>();
  EXPECT_EQ(panel->given, "trader");
  // The panel reads its character when it starts, so the name must be given first; this recording
  // panel notes whether the order was reversed.
  EXPECT_FALSE(panel->startedBeforeSelect);
  EXPECT_EQ(first->parent(), win.object);
  EXPECT_EQ(first->transform().localPosition(), glm::vec3(-651, 0, 0));
  // The panel starts with the next frame, not inside showCharTask, which leaves time to hand over
  // the character.
  w.Frame();
  EXPECT_TRUE(panel->started);
  // Held as a handle, because the raw pointer must not be used once the second call has replaced
  // the panel.
  const engine::Handle<engine::GameObject> old(first);
  win.inv->showCharTask("hunter");
  w.Frame();
  EXPECT_FALSE(old.Get()) << "the old panel is destroyed";
  EXPECT_EQ(win.inv->charTasksEl->GetComponent<RecordingTaskPanel>()->given, "hunter");
}

}  // namespace
