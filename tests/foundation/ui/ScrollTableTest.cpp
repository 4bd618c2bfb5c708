/*
 * Builds a small ScrollTable on an 800 x 600 canvas, changes its rows through its own calls, and
 * reads the outcome back from the children of "Content", their anchored positions and the Content
 * height. MakeTable has to come first in a test, since it sets the table, tableObject and
 * contentObject pointers that RowNames, ContentHeight and the tests go through. Taps take the
 * longer way: Tap sends one through the EventSystem, and the OnRowTap listener appends the
 * reported index to taps.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/base/MegaObject.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "foundation/ui/ScrollTable.hpp"
#include "tests/support/engine/UiBuilder.hpp"

namespace {

using engine::GameObject;

// Members are initialised in the order declared, so e has to stay above canvas, whose initialiser
// uses it. The raw pointers refer to objects made through e and don't own them.
class ScrollTableTest : public ::testing::Test {
 protected:
  engine::test::ScopedScreen screen{800, 600};
  engine::Engine e;
  GameObject* canvas = engine::test::MakeCanvas(e);
  GameObject* tableObject = nullptr;
  GameObject* contentObject = nullptr;
  ScrollTable* table = nullptr;
  std::vector<int> taps;

  // A 100 x 200 table whose "Content" hangs from its top centre; woken once set up.
  ScrollTable* MakeTable(int rowsNumber = 0, bool withContent = true) {
    tableObject = engine::test::MakeBox(e, canvas, "Table", {100, 100}, {100, 200}, false);
    // Inactive while being put together: the table makes its rowsNumber rows when it wakes, so
    // Content, rowsNumber and the listener have to be in place before SetActive(true) below.
    tableObject->SetActive(false);
    if (withContent) {
      contentObject = e.CreateObject("Content", tableObject);
      auto* rt = contentObject->AddComponent<engine::RectTransform>();
      // With anchors and pivot at the top centre, the top edge stays put when the height changes,
      // so Content grows downwards as rows are added.
      rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f, 1.0f);
      rt->sizeDelta = {100, 0};
      contentObject->AddComponent<MegaObject>();
    }
    table = tableObject->AddComponent<ScrollTable>();
    table->rowsNumber = rowsNumber;
    table->OnRowTap.AddListener([this](int row) { taps.push_back(row); });
    tableObject->SetActive(true);
    return table;
  }
  // Something tappable to put in a row.
  GameObject* Cell() {
    GameObject* cell = e.CreateObject("Cell");
    auto* rt = cell->AddComponent<engine::RectTransform>();
    // The same 100 x 10 that rows have in the tests that add no cell, so expected positions step
    // by 10 with or without one.
    rt->sizeDelta = {100, 10};
    cell->AddComponent<engine::Image>();
    return cell;
  }
  float ContentHeight() { return contentObject->GetComponent<engine::RectTransform>()->rect().height; }
  static float AnchoredY(GameObject* row) { return row->GetComponent<engine::RectTransform>()->anchoredPosition().y; }
  // Lists names in child order, which is the order GetRow counts in; after a removal the number in
  // a name and the child index can differ.
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < contentObject->childCount(); ++i) names.push_back(contentObject->GetChild(i)->name());
    return names;
  }
  // The frame after TapObject lets the tap be delivered before the caller reads taps. A failed
  // ASSERT_TRUE leaves only this helper, so the calling test still goes on to its own checks.
  void Tap(GameObject* row) {
    ASSERT_TRUE(engine::EventSystem::Of(e).TapObject(*row));
    e.Tick(0.02f);
  }
};

TEST_F(ScrollTableTest, AddedRowsStackDownwardsAndReportTheirIndexWhenTapped) {
  MakeTable();
  std::vector<GameObject*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(table->AddRow(Cell()));
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));
  EXPECT_EQ(table->rowsNumber, 3);
  for (int i = 0; i < 3; ++i) {
    // Positions are measured from the top of Content, so they go negative downwards: rows 0, 1 and
    // 2 sit at 0, -10 and -20.
    EXPECT_FLOAT_EQ(AnchoredY(rows[i]), -10.0f * i);
    auto* rt = rows[i]->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rt->rect().width, 100.0f);
    EXPECT_EQ(rt->rect().height, 10.0f);
    EXPECT_EQ(rt->pivot, glm::vec2(0.5f, 1.0f));
    EXPECT_EQ(rows[i]->GetChild(0)->name(), "Cell");
    EXPECT_NE(rows[i]->GetComponent<MegaObject>(), nullptr);
  }
  EXPECT_FLOAT_EQ(ContentHeight(), 30.0f);
  EXPECT_EQ(table->GetRowSize(), glm::vec2(100.0f, 10.0f));

  Tap(rows[1]);
  EXPECT_EQ(taps, std::vector<int>{1});
}

TEST_F(ScrollTableTest, RemoveRowMovesTheRestUpAndKeepsTheirTapIndex) {
  MakeTable();
  for (int i = 0; i < 3; ++i) table->AddRow(Cell());
  // One index past the end and one below zero: both have to leave the three rows as they are.
  table->RemoveRow(5);
  table->RemoveRow(-1);
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Row0", "Row1", "Row2"}));

  table->RemoveRow(1);
  // Fatal on failure, because the lines below fetch rows 0 and 1. The third row keeps the name it
  // was given when added.
  ASSERT_EQ(RowNames(), (std::vector<std::string>{"Row0", "Row2"}));
  EXPECT_EQ(table->rowsNumber, 2);
  EXPECT_FLOAT_EQ(AnchoredY(table->GetRow(0)), 0.0f);
  EXPECT_FLOAT_EQ(AnchoredY(table->GetRow(1)), -10.0f);
  EXPECT_FLOAT_EQ(ContentHeight(), 20.0f);
  // Child 1 is now the row that was added third. Its tap still reports 2, so a reported index
  // can't be passed to GetRow once a row has been removed.
  Tap(table->GetRow(1));
  EXPECT_EQ(taps, std::vector<int>{2});
}

TEST_F(ScrollTableTest, RemoveAllRowsDetachesAtOnceAndDestroysByTheNextFrame) {
  MakeTable();
  // Held by a handle because it can be asked whether the row still exists; a raw pointer would
  // dangle after RemoveAllRows.
  engine::Handle<GameObject> old = table->AddRow(Cell());
  table->AddRow(Cell());
  table->RemoveAllRows();
  EXPECT_EQ(table->rowsNumber, 0);
  EXPECT_FLOAT_EQ(ContentHeight(), 0.0f);
  EXPECT_EQ(contentObject->childCount(), 0u);
  EXPECT_FALSE(old);

  // Added before a frame has run, so numbering and stacking must already have started over. The
  // tick that follows must clear away the two old rows without taking this one along.
  GameObject* fresh = table->AddRow();
  EXPECT_EQ(fresh->name(), "Row0");
  EXPECT_FLOAT_EQ(AnchoredY(fresh), 0.0f);
  e.Tick(0.02f);
  EXPECT_EQ(RowNames(), std::vector<std::string>{"Row0"});
}

TEST_F(ScrollTableTest, ActualizeMakesTheRowsMatchRowsNumber) {
  struct Case {
    int rowsAtStart;  // made when the table wakes
    int rowsNumber;   // then set, before Actualize
    int expected;
  };
  // Growing from nothing, shrinking, no change, and emptying the table.
  for (const Case& c : std::vector<Case>{{0, 3, 3}, {4, 1, 1}, {2, 2, 2}, {2, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.rowsAtStart) + " -> " + std::to_string(c.rowsNumber));
    // Made anew for each case and before the table wakes, so the single AWAKE line counted belongs
    // to this table.
    engine::LogCapture log;
    MakeTable(c.rowsAtStart);
    EXPECT_EQ(contentObject->childCount(), static_cast<std::size_t>(c.rowsAtStart));
    EXPECT_EQ(log.Count("AWAKE"), 1u);
    table->rowsNumber = c.rowsNumber;
    table->Actualize();
    EXPECT_EQ(contentObject->childCount(), static_cast<std::size_t>(c.expected));
    EXPECT_FLOAT_EQ(ContentHeight(), 10.0f * c.expected);
    for (int i = 0; i < c.expected; ++i) EXPECT_FLOAT_EQ(AnchoredY(table->GetRow(i)), -10.0f * i);
    // The log gives the wanted count first and the count found second: going from 4 rows to 1
    // reads "ROWS NUM: 1  4". Nothing is checked about the log when the counts already agree.
    if (c.rowsAtStart != c.rowsNumber) {
      EXPECT_TRUE(log.Contains("ROWS NUM: " + std::to_string(c.rowsNumber) + "  " + std::to_string(c.rowsAtStart)));
    }
    e.DestroyImmediate(tableObject);
  }
}

TEST_F(ScrollTableTest, ActualizeGivesRowsOfAnotherHeightTheTablesHeight) {
  MakeTable(2);
  // The rows were made 10 high. Actualize has to resize them and restack with the new height: row
  // 1 goes to -25 and Content becomes 2 x 25 = 50 high.
  table->rowHeight = 25.0f;
  engine::LogCapture log;
  table->Actualize();
  EXPECT_TRUE(log.Contains("ROW, 2, 25, (100, 10)"));
  EXPECT_FLOAT_EQ(table->GetRow(1)->GetComponent<engine::RectTransform>()->rect().height, 25.0f);
  EXPECT_FLOAT_EQ(AnchoredY(table->GetRow(1)), -25.0f);
  EXPECT_FLOAT_EQ(ContentHeight(), 50.0f);
}

TEST_F(ScrollTableTest, RowIndexesOutsideTheTableAreRefused) {
  MakeTable(2);
  EXPECT_NE(table->GetRow(1), nullptr);
  // With two rows the valid indexes are 0 and 1, so 2 is the first one past the end.
  for (int bad : {-1, 2, 100}) EXPECT_THROW(table->GetRow(bad), std::out_of_range) << bad;

  // rowsNumber ahead of the rows really there: the missing child is not touched.
  table->rowsNumber = 5;
  engine::LogCapture log;
  // 3 is below the rowsNumber of 5 but beyond the two children, so a check against rowsNumber
  // alone would let it through. Refusing it must not lower the count either.
  table->RemoveRow(3);
  EXPECT_TRUE(log.Contains("no row 3 to remove"));
  EXPECT_EQ(table->rowsNumber, 5);
  EXPECT_EQ(contentObject->childCount(), 2u);
}

TEST_F(ScrollTableTest, WithoutContentTheTableFailsOnCreationAndRefusesRows) {
  engine::LogCapture log;
  // contentObject stays null here, so RowNames and ContentHeight can't be used in this test.
  MakeTable(2, false);
  EXPECT_TRUE(log.Contains("'Content' was not present"));
  EXPECT_EQ(table->AddRow(), nullptr);
  EXPECT_TRUE(log.Contains("no \"Content\""));
  EXPECT_THROW(table->GetRow(0), std::out_of_range);
  // Both removals have to cope with having no Content to walk through, and the count ends at 0
  // although two rows were asked for.
  table->RemoveRow(0);
  table->RemoveAllRows();
  EXPECT_EQ(table->rowsNumber, 0);
}

TEST_F(ScrollTableTest, DisabledClickHandlerIgnoresTaps) {
  MakeTable();
  GameObject* row = table->AddRow(Cell());
  // Tap still asserts that the row was hit, so an empty taps means the handler kept quiet and not
  // that the pointer found nothing.
  row->GetComponent<ClickHandler>()->disableHandler = true;
  Tap(row);
  EXPECT_TRUE(taps.empty());
}

TEST_F(ScrollTableTest, MegaObjectFindsTheTableThroughItsCache) {
  MakeTable();
  auto* mega = tableObject->AddComponent<MegaObject>();
  EXPECT_EQ(mega->scrollTable(), table);
  EXPECT_EQ(mega->image(), nullptr);
  auto* img = tableObject->AddComponent<engine::Image>();
  EXPECT_EQ(mega->image(), img);  // a missing component is looked up again
}

}  // namespace
