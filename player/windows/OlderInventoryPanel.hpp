#pragma once
// What the two older, smaller inventory panels (PickupFull, ShowInventorySimple) share: a
// backpack grid with filter tabs, equipment slots and eat, split and delete, drawn by the rules
// of the inventory window with fewer steps. Nothing opens them; they act only when a scene holds
// one and shows it. They subscribe to nothing. Eating only changes the icon: the row, shared
// with every reader, stays as stored. Split and delete write one transaction each.
#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"

class DragHandler;
struct gearData;

class OlderInventoryPanel : public MegaBehavior {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  // A row as the panel once described it; nothing uses it.
  struct InventoryItemData {
    std::string count;
    int id = 0;
    int item_id = 0;
    int placement = 0;
  };

  std::string itemPrefab, slotPrefab;  // not read
  ObjectRef invetoryContent;           // "Inventory/Scroll View/Viewport/Content" once shown
  ObjectRef profileBlock;              // not read
  ObjectRef selectedItem;              // the selected icon (a destroyed one counts as none)
  ObjectRef slotMover;                 // not read
  std::vector<ObjectRef> inventoryItems;
  std::array<int, 4> stuffStats{0, 0, 0, 0};
  std::vector<ObjectRef> SlotItems;
  std::string INVEMPTY, STATARROWUP, STATARROWDOWN;  // not read
  bool isScriptDisabled = true;

  void redrawInventoryItems(int filterType);
  virtual void updateInventoryHeader() = 0;
  void eatSelectedItem();
  void splitSelectedItem();
  virtual void deleteSelectedItem() = 0;

 protected:
  void OnDisable() override;  // hidden: the grid is emptied
  // Shown: the fill of an empty inventory, then the grid; true when the panel was armed.
  bool ShowGrid();
  virtual void FillEmptyInventory() = 0;
  virtual std::string TabsPath() const = 0;
  virtual int CellCount(const gearData& gear) const = 0;
  virtual void AfterAction() {}  // the highlight reset of PickupFull
  // Deletes the selected icon's stored row; false (nothing changed) without one.
  bool DeleteSelected();
  engine::GameObject* Shown(const std::string& path) const;
  DragHandler* Selected() const;
  static void TintBackpackSlots(engine::Engine& engine);
};
