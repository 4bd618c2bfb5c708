#pragma once
// An item icon: the row it shows, the item's static row, its colour classes and the child
// objects of its template (picture, glow, count badge and label, durability bar, badges). Built
// by ObjectsGenerator. It answers the pointer: a press selects (or with a second press within
// `clickdelay` equips, swaps, takes off or eats), a press held 0.15 s lifts the icon, a drag
// carries it over the cells (Slot takes the drop) with the ghost cell marking where it came
// from, and a swipe started sooner scrolls its list. It is the one writer of an icon's row:
// its count (setCount) and its placement (setPlacement), each action in one transaction
// (IconAction). Steps that reach the open inventory-type window do nothing when none is open.
//
// The engine delivers a release as pointer up on the pressed icon, then the drop on the cell
// under the pointer, then drag end on the dragged icon; the drop relies on this order.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"

class ShowInventory;

class DragHandler : public engine::Behaviour,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  static constexpr float kLiftDelay = 0.15f;     // a press held this long lifts the icon
  static constexpr float kForgetTaps = 1.0f;     // the tap counter is cleared after this
  static constexpr float kDressingDelay = 0.5f;  // DressingEvent after a worn-placement change

  static ObjectRef itemBeingDragged;  // set at drag start, cleared at drag end
  static ObjectRef itemToDrag;        // the icon last pressed; cleared on release and scrolls

  std::shared_ptr<MetricsTypes::Inventory> rowData;  // the store's shared row, or id 0 for loot and shop
  std::shared_ptr<DictTypes::Equipment> dictData;   // the "Money" record for money
  int itemID = 0;                                    // row id given at creation
  int placeType = 0;
  int coloreType = 0;       // after the colour-3 choice: 31 food, 32 medicine
  int coloreTypeDigit = 0;  // as in the static table, for the filters
  float countValue = 0;
  float countLimiter = 1;  // counts up to this hide the badge
  int durabiltyValue = 0;
  ObjectRef scrollContent;  // the list content the icon scrolls; none outside lists
  ObjectRef startParent;    // the cell the icon started from
  glm::vec3 startPosition{0.0f};
  ObjectRef slotMover;  // the ghost cell
  std::vector<ObjectRef> SlotItems;       // equipment slots found by the last double tap
  std::vector<ObjectRef> inventoryItems;  // icons found by the last tap
  // Set in the template; any may be absent.
  ObjectRef countCurrent, countBlock, durabiltyCurrent;
  ObjectRef itemImage, itemName, itemGlow;
  ObjectRef levelBlock, levelValue, levelLabel, checkImage, premiumItemCorner;
  int recipeID = 0;
  int pickIndex = 0;          // place in the small loot popup
  float dragStarted = 0;      // time of the last press; 0 after a drag
  float mouseStartY = 0;      // last pointer coordinate of a list scroll; 0 none
  float clicked = 0;          // tap counter
  float clicktime = 0;        // time of the first tap
  float clickdelay = 0.8f;    // longest time between the taps of a double tap
  bool isZoomed = false;      // lifted
  bool isDraggable = false;   // set by the windows
  bool isPickupItem = false;  // an icon of the small loot popup
  bool isMoneyItem = false;   // a money entry not taken yet
  bool isProductionSelector = false, isShopSelector = false, isRecipeLocked = false;
  bool isReadyToSell = false;  // a tap also selects the item for sale
  engine::Handle<engine::Animator> animator;

  // Tap handling (also called by the loot windows' take-all; a call from code counts no tap).
  void ObjectClick();
  // Shows the count and durability and puts the count text on the row. With writeData a
  // positive count is stored and anything else deletes the row and destroys the icon, for a
  // stored row (id > 0) only: a loot or shop row changes in memory.
  void setCount(float value, bool writeData, bool forceShow);
  void setDurability(int percent);
  // Stores the row's new placement (stored rows only) and refreshes what depends on equipment.
  void setPlacement(int placement);
  void updatePlacement();
  void bounceItem();
  void pickupItem();
  void dressingEvent();
  // Counts the press; true on the second press of a double tap.
  bool DoubleClick();
  // The open inventory-type window's object; null when none is shown. Valid this frame.
  engine::GameObject* GetInvetoryWindow();
  // Called by name from the icon's animations.
  void hideItemFrame();
  void selfDestroy();
  void showItemFrame() {}

  // Throws the stored item away (trash target, delete button): the row deleted, "ConsumeItem"
  // raised, the icon destroyed; a worn row also redresses the survivor as leaving its place
  // does. False, with nothing changed, for an icon without a stored row.
  bool Discard();
  // The count shown (label, badge, durability bar), nothing written.
  void ShowCount(float value);
  // A money entry's collection, as by a tap: credited once, then it flies to the bag.
  void CollectMoney();
  // Moves the icon into a cell, at its centre.
  void MoveInto(engine::GameObject& cell);
  // The window of GetInvetoryWindow, when it carries a ShowInventory.
  ShowInventory* Window();
  // The stats readout of the open window with the current equipment, without arrows.
  void ShowCurrentStats();

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnDisable() override;

 private:
  void EndDrag();
  void DoubleTap();
  void Equip();
  void Eat();
  void SinglePress();
  void PressNotDraggable();
  static engine::Routine DragZoom(engine::Handle<DragHandler> icon);
  void Scroll(engine::GameObject& content, float pointer, bool vertical);
  void SetFrame(const engine::Color& color);
  void SetGlow(bool on);
  void GlowOffEverywhere();
  engine::GameObject* RootObject();
  bool IsRoot(const engine::GameObject* object);
  void TakeAnimator();
  ShowInventory* WindowAtStart();  // Window(), looked up once per frame for every icon starting
  float Now() const;

  bool pointerPress_ = false;  // inside this icon's own pointer-down
  bool flying_ = false;        // a collected money entry on its way to the bag
  engine::RoutineId lift_;
};
