/*
 * Binds the player-side components to names in the engine's type registry, so that content and
 * calls by name can reach their members. Each component gets one chain: Register with the type's
 * name, then a Field for each exposed value and an Operation for each method that can be called by
 * name. The function only records these bindings; it creates no component and runs no operation.
 * The last chain differs from the rest: it uses Extend, adding the player's two services to the
 * Global type instead of registering a new one.
 */
#include "player/PlayerTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/cells/Slot.hpp"
#include "player/cells/SlotMover.hpp"
#include "player/pins/PinData.hpp"
#include "player/pins/PinDataStore.hpp"
#include "player/state/PlayerData.hpp"
#include "player/views/ConsumeAnimUpdate.hpp"
#include "player/views/InventoryFilter.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/PickupFull.hpp"
#include "player/windows/ShowInventory.hpp"
#include "player/windows/ShowInventorySimple.hpp"

// The compiler checks the member pointers but not the strings. Renaming a C++ member can leave its
// string alone, while changing a string cuts off whatever uses the old name, so odd spellings such
// as "invetoryContent" and "durabiltyCurrent" must stay as content has them. "dressingEvent" is
// bound on two types on purpose: DragHandler::setPlacement invokes it on the icon, while
// DragHandler::Discard invokes it on PlayerData because the icon is destroyed there.
void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // Operations by name: the delayed calls after a weapon switch and after an item banner.
  types.Register<PlayerData>("PlayerData")
      .Operation("dressingEvent", &PlayerData::dressingEvent)
      .Operation("resetLastNotify", &PlayerData::resetLastNotify);
  // Only references to prefabs are bound here, with no operation, so this component is called from
  // C++ through its Global field and not by name from this table.
  types.Register<ObjectsGenerator>("ObjectsGenerator")
      .Field("itemPrefab", &ObjectsGenerator::itemPrefab)
      .Field("itemPickupPrefab", &ObjectsGenerator::itemPickupPrefab)
      .Field("itemMoneyPickupPrefab", &ObjectsGenerator::itemMoneyPickupPrefab)
      .Field("slotPrefab", &ObjectsGenerator::slotPrefab);
  // Icon templates wire their child objects; the rest is set by the code that builds them.
  types.Register<DragHandler>("DragHandler")
      .Field("placeType", &DragHandler::placeType)
      .Field("coloreType", &DragHandler::coloreType)
      .Field("countLimiter", &DragHandler::countLimiter)
      .Field("isPickupItem", &DragHandler::isPickupItem)
      .Field("isMoneyItem", &DragHandler::isMoneyItem)
      .Field("itemImage", &DragHandler::itemImage)
      .Field("itemGlow", &DragHandler::itemGlow)
      .Field("itemName", &DragHandler::itemName)
      .Field("countBlock", &DragHandler::countBlock)
      .Field("countCurrent", &DragHandler::countCurrent)
      .Field("durabiltyCurrent", &DragHandler::durabiltyCurrent)
      .Field("levelBlock", &DragHandler::levelBlock)
      .Field("levelValue", &DragHandler::levelValue)
      .Field("levelLabel", &DragHandler::levelLabel)
      .Field("checkImage", &DragHandler::checkImage)
      .Field("premiumItemCorner", &DragHandler::premiumItemCorner)
      .Field("clickdelay", &DragHandler::clickdelay)
      .Field("isDraggable", &DragHandler::isDraggable)
      .Field("isProductionSelector", &DragHandler::isProductionSelector)
      .Field("isShopSelector", &DragHandler::isShopSelector)
      .Field("isRecipeLocked", &DragHandler::isRecipeLocked)
      .Field("isReadyToSell", &DragHandler::isReadyToSell)
      .Field("animator", &DragHandler::animator)
      // Called by name from the icon's animations and delayed calls.
      .Operation("hideItemFrame", &DragHandler::hideItemFrame)
      .Operation("showItemFrame", &DragHandler::showItemFrame)
      .Operation("selfDestroy", &DragHandler::selfDestroy)
      .Operation("dressingEvent", &DragHandler::dressingEvent)
      .Operation("bounceItem", &DragHandler::bounceItem)
      .Operation("pickupItem", &DragHandler::pickupItem)
      .Operation("ObjectClick", &DragHandler::ObjectClick);
  // For the ghost that an icon holds as its slotMover, DragHandler::OnBeginDrag overwrites startX,
  // startY, targetX, targetY and lockTarget, so values set in content for these last only until
  // the first drag. It leaves buttonVelocity, smoothTime and targetParent as they are.
  types.Register<SlotMover>("SlotMover")
      .Field("targetX", &SlotMover::targetX)
      .Field("targetY", &SlotMover::targetY)
      .Field("startX", &SlotMover::startX)
      .Field("startY", &SlotMover::startY)
      .Field("lockTarget", &SlotMover::lockTarget)
      .Field("buttonVelocity", &SlotMover::buttonVelocity)
      .Field("smoothTime", &SlotMover::smoothTime)
      .Field("targetParent", &SlotMover::targetParent);
  // Inventory-type windows: scene-set fields; operations wired in content or called by name.
  types.Register<ShowInventory>("ShowInventory")
      .Field("itemPrefab", &ShowInventory::itemPrefab)
      .Field("slotPrefab", &ShowInventory::slotPrefab)
      .Field("invetoryContent", &ShowInventory::invetoryContent)
      .Field("PreviewCamera", &ShowInventory::PreviewCamera)
      .Field("WIPPrefab", &ShowInventory::WIPPrefab)
      .Field("charTasksPrefab", &ShowInventory::charTasksPrefab)
      .Field("currencyGold", &ShowInventory::currencyGold)
      .Field("currencyMoney", &ShowInventory::currencyMoney)
      .Field("profileBlock", &ShowInventory::profileBlock)
      .Field("slotMover", &ShowInventory::slotMover)
      .Field("itemsContent", &ShowInventory::itemsContent)
      .Field("windowType", &ShowInventory::windowType)
      .Field("productionId", &ShowInventory::productionId)
      .Field("shopId", &ShowInventory::shopId)
      .Field("locationId", &ShowInventory::locationId)
      .Field("INVEMPTY", &ShowInventory::INVEMPTY)
      .Field("STATARROWUP", &ShowInventory::STATARROWUP)
      .Field("STATARROWDOWN", &ShowInventory::STATARROWDOWN)
      .Field("weaponSelector", &ShowInventory::weaponSelector)
      .Operation("redrawInventoryItems", &ShowInventory::redrawInventoryItems)
      .Operation("eatSelectedItem", &ShowInventory::eatSelectedItem)
      .Operation("splitSelectedItem", &ShowInventory::splitSelectedItem)
      .Operation("deleteSelectedItem", &ShowInventory::deleteSelectedItem)
      .Operation("redrawShopItems", &ShowInventory::redrawShopItems)
      .Operation("setSelectedItemShop", &ShowInventory::setSelectedItemShop)
      .Operation("returnMoneyColor", &ShowInventory::returnMoneyColor)
      .Operation("sellBuyItem", &ShowInventory::sellBuyItem)
      .Operation("pickAll", &ShowInventory::pickAll)
      .Operation("closePickup", &ShowInventory::closePickup)
      .Operation("redrawFactoryItems", &ShowInventory::redrawFactoryItems)
      .Operation("redrawShopTypes", &ShowInventory::redrawShopTypes);
  // The small loot popup: its scene parts, and the buttons and delayed check by name.
  types.Register<PickupSmall>("PickupSmall")
      .Field("itemsContent", &PickupSmall::itemsContent)
      .Field("windowBack", &PickupSmall::windowBack)
      .Field("pickButton", &PickupSmall::pickButton)
      .Field("winSmall", &PickupSmall::winSmall)
      .Field("winBig", &PickupSmall::winBig)
      .Operation("pickIndex", &PickupSmall::pickIndex)
      .Operation("checkCompleted", &PickupSmall::checkCompleted)
      .Operation("pickAll", &PickupSmall::pickAll)
      .Operation("closePickup", &PickupSmall::closePickup);
  // The older panels, in no sample scene: their grid content and buttons come from content.
  types.Register<PickupFull>("PickupFull")
      .Field("invetoryContent", &PickupFull::invetoryContent)
      .Operation("redrawInventoryItems", &PickupFull::redrawInventoryItems)
      .Operation("eatSelectedItem", &PickupFull::eatSelectedItem)
      .Operation("splitSelectedItem", &PickupFull::splitSelectedItem)
      .Operation("deleteSelectedItem", &PickupFull::deleteSelectedItem);
  // These are the same names as in the PickupFull chain, and ShowInventory has them too, but each
  // chain points at its own class's members. A change to a shared name has to be made in every
  // chain whose content uses it.
  types.Register<ShowInventorySimple>("ShowInventorySimple")
      .Field("invetoryContent", &ShowInventorySimple::invetoryContent)
      .Operation("redrawInventoryItems", &ShowInventorySimple::redrawInventoryItems)
      .Operation("eatSelectedItem", &ShowInventorySimple::eatSelectedItem)
      .Operation("splitSelectedItem", &ShowInventorySimple::splitSelectedItem)
      .Operation("deleteSelectedItem", &ShowInventorySimple::deleteSelectedItem);
  // These numbers steer the inventory rules. DragHandler::Equip looks for a slot whose slotType
  // equals the icon's placeType, and the slot's itemPlacing is then written to the item's row as
  // its placement, so a wrong value in content ends up in the player's stored data. slotScale sets
  // the size of the drag ghost when a drag starts from this slot.
  types.Register<Slot>("Slot")
      .Field("slotType", &Slot::slotType)
      .Field("itemPlacing", &Slot::itemPlacing)
      .Field("highlighter", &Slot::highlighter)
      .Field("slotScale", &Slot::slotScale);
  types.Register<PinDataStore>("PinDataStore")
      .Field("pinType", &PinDataStore::pinType)
      .Field("targetType", &PinDataStore::targetType);
  types.Register<PinData>("PinData").Field("pin", &PinData::pin);
  types.Register<ConsumeAnimUpdate>("ConsumeAnimUpdate")
      .Field("scroll", &ConsumeAnimUpdate::scroll)
      .Field("duration", &ConsumeAnimUpdate::duration)
      .Field("alpha", &ConsumeAnimUpdate::alpha)
      .Field("foodSprite", &ConsumeAnimUpdate::foodSprite)
      .Field("healthSprite", &ConsumeAnimUpdate::healthSprite)
      .Field("damage", &ConsumeAnimUpdate::damage);
  // targetX, buttonVelocity and smoothTime carry the same names as fields of SlotMover, but they
  // are separate members of this class, and a value set for one type has no effect on the other.
  types.Register<InventoryFilter>("InventoryFilter")
      .Field("filterColore", &InventoryFilter::filterColore)
      .Field("targetX", &InventoryFilter::targetX)
      .Field("selectedIcon", &InventoryFilter::selectedIcon)
      .Field("unselectedIcon", &InventoryFilter::unselectedIcon)
      .Field("selectedButton", &InventoryFilter::selectedButton)
      .Field("unselectedButton", &InventoryFilter::unselectedButton)
      .Field("iconObject", &InventoryFilter::iconObject)
      .Field("buttonVelocity", &InventoryFilter::buttonVelocity)
      .Field("smoothTime", &InventoryFilter::smoothTime);
  // "PlayerData" and "ObjectsGenerator" each appear twice in this function: above as type names,
  // here as fields of Global that hold the instances. The Player() helper in DragHandler.cpp
  // requires this same Global::PlayerData member for each stats, money and food call, so the field
  // must be filled before an icon makes one.
  types.Extend<Global>("Global")
      .Field("PlayerData", &Global::PlayerData)
      .Field("ObjectsGenerator", &Global::ObjectsGenerator);
}
