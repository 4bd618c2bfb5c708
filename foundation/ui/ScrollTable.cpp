/*
 * Keeps the children of the content object in step with rowsNumber and stacks them downwards, row
 * i at y = -rowHeight * i. AddRow and RemoveRow change both the children and the count, while
 * Actualize takes the count as given and makes or drops children to match. The content handle is
 * filled in Awake or, while it is empty, looked for again in Start and on each Update. Methods
 * that need content reach it through the handle and check for null.
 */
#include "foundation/ui/ScrollTable.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/base/MegaObject.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/ui/ClickHandler.hpp"

namespace {

// The tolerance is a millionth of the larger magnitude, so 100 and 100.00005 count as equal. The
// tiny floor lets 0 match 0, because the comparison is strict.
bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-44f);
}

// Height set through sizeDelta, so stretched anchors keep their share of the parent.
void SetHeight(engine::RectTransform& rt, float height) { rt.sizeDelta.y += height - rt.rect().height; }

// Out of the table now, freed at the end of the frame: destroying at once in the middle of a
// frame would pull objects out from under the frame's walks.
void Drop(engine::GameObject& row) {
  row.engine().Destroy(&row);
  row.SetParent(nullptr);  // once marked: no lifecycle calls on the way out
}

}  // namespace

void ScrollTable::Awake() {
  engine::Log::Info("AWAKE");
  // The name map's missing-name error when there is no "Content": the table is unusable.
  engine::GameObject* found = children().At("Content");
  content = engine::Handle<MegaObject>(found ? found->GetComponent<MegaObject>() : nullptr);
  // Rows asked for by a rowsNumber set beforehand are made here.
  if (content) Actualize();
}

void ScrollTable::Start() { FindContentAgain(); }

void ScrollTable::Update() { FindContentAgain(); }

// Only fills the handle; unlike Awake it does not call Actualize, so the rows are left as they
// are.
void ScrollTable::FindContentAgain() {
  // Contains is asked first because At reports a missing name as an error, and this runs on every
  // update.
  if (content || !children().Contains("Content")) return;
  if (engine::GameObject* found = children().At("Content"))
    content = engine::Handle<MegaObject>(found->GetComponent<MegaObject>());
}

engine::GameObject* ScrollTable::ContentObject() const {
  MegaObject* c = content.Get();
  return c ? &c->gameObject() : nullptr;
}

MegaObject* ScrollTable::CreateRow(int index) {
  engine::GameObject* row = gameObject().engine().CreateObject("Row" + std::to_string(index));
  auto* mega = row->AddComponent<MegaObject>();
  auto* rt = row->AddComponent<engine::RectTransform>();
  // With anchors and pivot at the top centre, x = 0 centres the row and y is the offset of its top
  // edge from content's top, hence the negative values in PlaceLast.
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f, 1.0f);
  rt->sizeDelta = glm::vec2(GetSize().x, rowHeight);
  if (!rowBackground.empty()) row->AddComponent<engine::Image>()->sprite = rowBackground;
  auto* click = row->AddComponent<ClickHandler>();
  // The listener holds a handle instead of the table's address, so a tap after the table is gone
  // does nothing.
  engine::Handle<ScrollTable> table(this);
  click->onClick.AddListener([table, index](engine::PointerEventData&) {
    if (ScrollTable* t = table.Get()) t->OnRowTap.Invoke(index);
  });
  return mega;
}

// The row is parented first, so childCount already includes it: the fourth row of height 10 sees a
// count of 4 and lands at y = -30.
void ScrollTable::PlaceLast(engine::GameObject& row, engine::GameObject& under) {
  row.SetParent(&under, false);
  if (auto* rt = row.GetComponent<engine::RectTransform>())
    rt->SetAnchoredPosition({0.0f, -rowHeight * static_cast<float>(under.childCount() - 1)});
}

engine::GameObject* ScrollTable::AddRow() {
  engine::GameObject* c = ContentObject();
  if (!c) {
    engine::Log::Error(gameObject().name() + ": ScrollTable has no \"Content\" to add a row to");
    return nullptr;
  }
  // The count goes up before ResizeContent, which computes the height from it. The row's index is
  // the child count before it is parented, so the first row is Row0.
  ++rowsNumber;
  engine::GameObject& row = CreateRow(static_cast<int>(c->childCount()))->gameObject();
  PlaceLast(row, *c);
  ResizeContent();
  return &row;
}

engine::GameObject* ScrollTable::AddRow(engine::GameObject* rowContent) {
  engine::GameObject* row = AddRow();
  // A null rowContent leaves the new row empty; when no row could be made, rowContent keeps its
  // parent.
  if (row && rowContent) rowContent->SetParent(row, false);
  return row;
}

engine::GameObject* ScrollTable::GetRow(int rowIndex) {
  engine::GameObject* c = ContentObject();
  // The limit is the number of children, not rowsNumber; without content it is 0 and every index
  // throws.
  const std::size_t count = c ? c->childCount() : 0;
  if (rowIndex < 0 || static_cast<std::size_t>(rowIndex) >= count)
    throw std::out_of_range("No row " + std::to_string(rowIndex) + " in a table of " + std::to_string(count) + " rows");
  return c->GetChild(static_cast<std::size_t>(rowIndex));
}

void ScrollTable::RemoveRow(int index) {
  // An index outside rowsNumber is ignored silently; the warning below is for a row that is
  // counted but has no child in content.
  if (index < 0 || index >= rowsNumber) return;
  engine::GameObject* c = ContentObject();
  if (!c || static_cast<std::size_t>(index) >= c->childCount()) {
    engine::Log::Warning(gameObject().name() + ": no row " + std::to_string(index) + " to remove");
    return;
  }
  --rowsNumber;
  Drop(*c->GetChild(static_cast<std::size_t>(index)));
  // The smaller of the two counts keeps the walk inside content's children. Removing row 1 of 4 at
  // height 10 leaves the old rows 2 and 3 as children 1 and 2, which move to y = -10 and -20.
  const std::size_t placed = std::min(static_cast<std::size_t>(rowsNumber), c->childCount());
  for (std::size_t i = 0; i < placed; ++i)
    c->GetChild(i)->transform().SetLocalPosition({0.0f, -rowHeight * static_cast<float>(i), 0.0f});
  ResizeContent();
}

void ScrollTable::RemoveAllRows() {
  // The loop ends because Drop detaches the row at once, so childCount falls on each pass.
  if (engine::GameObject* c = ContentObject())
    while (c->childCount() > 0) Drop(*c->GetChild(c->childCount() - 1));
  rowsNumber = 0;
  ResizeContent();
}

glm::vec2 ScrollTable::GetRowSize() {
  MegaObject* c = content.Get();
  return {c ? c->rect().width : 0.0f, rowHeight};
}

// Uses rowsNumber as it stands, so callers update it first.
void ScrollTable::ResizeContent() {
  MegaObject* c = content.Get();
  if (engine::RectTransform* rt = c ? c->rectTransform() : nullptr)
    SetHeight(*rt, rowHeight * static_cast<float>(rowsNumber));
}

void ScrollTable::LogCounts(std::size_t childCount) const {
  engine::Log::Info("ROWS NUM: " + std::to_string(rowsNumber) + "  " + std::to_string(childCount));
}

// Works in two passes. First the children are matched to rowsNumber, a negative one counting as 0:
// with 5 wanted and 3 present, Row3 and Row4 are made; with too many, the last ones go. Then, if
// the first row's height is not rowHeight, the rows are resized and placed again. The first row
// stands for all of them, so a wrong height further down is not noticed by itself.
void ScrollTable::Actualize() {
  engine::GameObject* c = ContentObject();
  if (!c) return;
  const std::size_t wanted = static_cast<std::size_t>(std::max(rowsNumber, 0));
  if (c->childCount() < wanted) {
    LogCounts(c->childCount());
    for (std::size_t i = c->childCount(); i < wanted; ++i) PlaceLast(CreateRow(static_cast<int>(i))->gameObject(), *c);
    ResizeContent();
  } else if (c->childCount() > wanted) {
    LogCounts(c->childCount());
    while (c->childCount() > wanted) Drop(*c->GetChild(c->childCount() - 1));
    ResizeContent();
  }
  if (c->childCount() == 0) return;
  auto* first = c->GetChild(0)->GetComponent<engine::RectTransform>();
  const engine::Rect firstRect = first ? first->rect() : engine::Rect{};
  if (Approximately(firstRect.height, rowHeight)) return;
  std::string size = "(";  // appended, not "(" + ...: GCC 12 warns falsely on that form
  size.append(TextForm::Of(firstRect.width)).append(", ").append(TextForm::Of(firstRect.height)).append(")");
  print("ROW", rowsNumber, rowHeight, size);
  const std::size_t placed = std::min(wanted, c->childCount());
  for (std::size_t i = 0; i < placed; ++i) {
    engine::GameObject* row = c->GetChild(i);
    // A row without a RectTransform is still moved, only not resized.
    if (auto* rt = row->GetComponent<engine::RectTransform>()) SetHeight(*rt, rowHeight);
    row->transform().SetLocalPosition({0.0f, -rowHeight * static_cast<float>(i), 0.0f});
  }
  ResizeContent();
}
