#pragma once
// A list of fixed-height rows under the descendant "Content", in child order, with an event
// for the tap on a row. Rows it makes are "Row<index>", sized (table width, rowHeight) and
// anchored at the top centre; a row's tap reports the index it was made with, also after rows
// before it were removed.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/canvas/UiEvent.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class MegaObject;

class ScrollTable : public MegaBehavior {
 public:
  using RowTapEvent = UiArgEvent<int>;

  int rowsNumber = 0;
  float rowHeight = 10.0f;
  std::string rowBackground;        // sprite resource path of each made row, "" for none
  bool executeInEditMode = false;   // for a content editor; the headless game never is one
  engine::UiEvent OnScroll;         // nothing raises it
  RowTapEvent OnRowTap;             // the tapped row's index
  std::vector<engine::Handle<engine::GameObject>> rows;  // not used
  engine::Handle<MegaObject> content;

  // Add a row at the bottom (and put rowContent under it). Without content: none, logged.
  engine::GameObject* AddRow();
  engine::GameObject* AddRow(engine::GameObject* rowContent);
  // std::out_of_range for an index outside the rows.
  engine::GameObject* GetRow(int rowIndex);
  // Ignored unless 0 <= index < rowsNumber and a row is there; the rows below move up.
  void RemoveRow(int index);
  // Rows leave content at once and are destroyed at the end of the frame.
  void RemoveAllRows();
  glm::vec2 GetRowSize();
  // content's height to rowHeight x rowsNumber, its width kept.
  void ResizeContent();
  // Makes or removes rows to match rowsNumber and fixes their heights.
  void Actualize();
  // A row as described above, not yet under content.
  MegaObject* CreateRow(int index);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::GameObject* ContentObject() const;
  void FindContentAgain();
  void PlaceLast(engine::GameObject& row, engine::GameObject& under);
  void LogCounts(std::size_t childCount) const;
};
