#include "player/PlayerTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/cells/Slot.hpp"
#include "player/pins/PinDataStore.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/ShowInventory.hpp"

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // Operations by name: the delayed calls after a weapon switch and after an item banner.
  types.Register<PlayerData>("PlayerData")
      .Operation("dressingEvent", &PlayerData::dressingEvent)
      .Operation("resetLastNotify", &PlayerData::resetLastNotify);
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
      .Field("durabiltyCurrent", &DragHandler::durabiltyCurrent);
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
      .Operation("closePickup", &ShowInventory::closePickup);
  types.Register<Slot>("Slot").Field("slotType", &Slot::slotType);
  types.Register<PinDataStore>("PinDataStore")
      .Field("pinType", &PinDataStore::pinType)
      .Field("targetType", &PinDataStore::targetType);
  types.Extend<Global>("Global")
      .Field("PlayerData", &Global::PlayerData)
      .Field("ObjectsGenerator", &Global::ObjectsGenerator);
}
