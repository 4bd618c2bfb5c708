#pragma once
// The cells world with an inventory window laid out on the "Windows" canvas: a backpack grid
// at "Inventory/Scroll View/Viewport/Content", equipment slots (helmet 1, armour 2, other 7),
// the consume, split and trash targets and the "Slot Mover" ghost; a router that records the
// eat effects. Icons are made by the item factory and put into cells; the pointer is driven
// through the engine's pipeline at a fixed frame time, so every timing is the engine's clock.
#include <string>
#include <vector>

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "player/cells/SlotMover.hpp"
#include "player/windows/ShowInventory.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {

struct EatEffect {
  int itemId;
  float x, y;
};

class RecordingRouter : public game_test::FakeWindowRouter {
 public:
  std::vector<EatEffect> eaten;
  void showConsumeAnimation(int itemId, float x, float y) override { eaten.push_back({itemId, x, y}); }
};

class IconsWorld : public CellsWorld {
 public:
  static constexpr float kDt = 0.02f;
  static constexpr int kCells = 4;

  engine::test::ScopedScreen screen{1280, 720};
  engine::GameObject* windows = nullptr;
  engine::GameObject* window = nullptr;
  ShowInventory* inventory = nullptr;
  RecordingRouter* router = nullptr;
  engine::GameObject* grid = nullptr;
  std::vector<engine::GameObject*> cells;
  engine::GameObject *helmetSlot = nullptr, *armourSlot = nullptr, *otherSlot = nullptr;
  engine::GameObject *consume = nullptr, *split = nullptr, *trash = nullptr;
  engine::GameObject* ghost = nullptr;

  // An item worn in the "other" place (place type 7), beside the sample items.
  static constexpr int kCharm = 190;

  explicit IconsWorld(const std::string& extraSql = "") {
    world.EditDictionary("INSERT OR REPLACE INTO Equipment (id, name, place_type, colore_type, strength_type, influence_common) "
                         "VALUES (190, 'Charm', 7, 1, 0, 0);" + extraSql);
    world.EditTexts("INSERT OR REPLACE INTO Equipment (id, English) VALUES (190, 'Charm');");
    BootFactory();
    DragHandler::itemBeingDragged = nullptr;
    DragHandler::itemToDrag = nullptr;
    engine::Engine& e = world.engine;
    windows = engine::test::MakeCanvas(e, "Windows");
    router = windows->AddComponent<RecordingRouter>();
    window = Box(windows, "InventoryWindow");
    window->SetActive(false);
    // The window's controller only answers the icons' calls here: it draws nothing by itself.
    inventory = window->AddComponent<ShowInventory>();
    inventory->SetEnabled(false);
    window->SetActive(true);
    engine::GameObject* at = Box(window, "Inventory");
    for (const char* name : {"Scroll View", "Viewport", "Content"}) at = Box(at, name);
    grid = at;
    for (int i = 0; i < kCells; ++i) cells.push_back(Cell(grid, "Cell" + std::to_string(i), {100.0f + 150 * i, 100}, 0, 0));
    helmetSlot = Cell(window, "Helmet", {100, 500}, 1, 1, true);
    armourSlot = Cell(window, "Armour", {250, 500}, 2, 2, true);
    otherSlot = Cell(window, "Other", {400, 500}, 7, 7, true);
    consume = Cell(window, "Consume", {700, 500}, Slot::kConsume, 0);
    split = Cell(window, "Split", {850, 500}, Slot::kSplit, 0);
    trash = Cell(window, "Trash", {1000, 500}, Slot::kTrash, 0);
    ghost = engine::test::MakeBox(world.engine, window, "Slot Mover", {0, 0}, {120, 120});
    ghost->GetComponent<engine::Image>()->raycastTarget = false;
    ghost->AddComponent<SlotMover>();
    ghost->SetActive(false);
    inventory->slotMover = ghost;
    Frame();
    sent.Clear();
  }

  engine::EventSystem& Pointer() { return engine::EventSystem::Of(world.engine); }
  void Frame(float dt = kDt) { world.engine.Tick(dt); }
  void Wait(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) Frame();
  }

  // An icon for a stored row (or a loot row with id 0) in a cell, draggable like the grid's.
  DragHandler* Icon(const std::shared_ptr<MetricsTypes::Inventory>& row, engine::GameObject* cell) {
    engine::GameObject* go = row->id > 0 ? factory->GenerateItemObject(row->id, nullptr, false, false)
                                         : factory->GenerateItemObject(0, row, false, false);
    auto* icon = go->GetComponent<DragHandler>();
    icon->MoveInto(*cell);
    icon->isDraggable = true;
    icon->scrollContent = grid;
    icon->startParent = cell;
    return icon;
  }

  glm::vec2 Centre(engine::GameObject* go) {
    const engine::Rect r = go->GetComponent<engine::RectTransform>()->GetWorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Tap(engine::GameObject* go) {
    Pointer().Tap(Centre(go));
    Frame();
  }
  // Press, hold, move in steps to the target, release; one step per frame.
  void HoldDrag(engine::GameObject* from, glm::vec2 to, float hold = 0.2f, int steps = 5) {
    const glm::vec2 start = Centre(from);
    Pointer().PointerDown(start);
    Frame();
    Wait(hold);
    for (int i = 1; i <= steps; ++i) {
      Pointer().PointerMove(start + (to - start) * (static_cast<float>(i) / steps));
      Frame();
    }
    Pointer().PointerUp(to);
    Frame();
  }
  void HoldDrag(engine::GameObject* from, engine::GameObject* to, float hold = 0.2f) { HoldDrag(from, Centre(to), hold); }

  // A trigger that makes the file refuse a write, as a full disk would.
  void Refuse(const std::string& when) {
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }

 private:
  engine::GameObject* Box(engine::GameObject* parent, const std::string& name) {
    return engine::test::MakeBox(world.engine, parent, name, {0, 0}, {1280, 720}, false);
  }
  engine::GameObject* Cell(engine::GameObject* parent, const std::string& name, glm::vec2 centre, int type,
                           int placing, bool equipment = false) {
    engine::GameObject* go = world.engine.CreateObject(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->sizeDelta = {120, 120};
    rt->SetAnchoredPosition(centre);
    go->AddComponent<engine::Image>();
    auto* slot = go->AddComponent<Slot>();
    slot->slotType = type;
    slot->itemPlacing = placing;
    if (equipment) go->SetTag("ItemSlot");
    return go;
  }
};

}  // namespace player_test
