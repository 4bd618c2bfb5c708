// Shop mode of the inventory window: the list of items for sale, the price button, buy and sell.
// The prices and the list are plain rules (ShopPrice, ShopStock); each purchase and sale is one
// transaction (ShopTrade). A step whose object the layout lacks is skipped (the lookup logs it).
#include <algorithm>
#include <cmath>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/ShopPrice.hpp"
#include "player/inventory/ShopStock.hpp"
#include "player/inventory/ShopTrade.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/views/InventoryFilter.hpp"
#include "player/windows/ShowInventory.hpp"

using namespace GlobalServices;

namespace {

// The building type this window draws itself; redrawShopTypes passes other types to the production
// window.
constexpr int kShopType = 6;
// The strength_type that selectSellItem refuses to offer for sale.
constexpr int kPermanent = 5;
constexpr float kBalanceFont = 46.4f;
// The size of a balance that falls short of the selected price, until returnMoneyColor puts
// kBalanceFont back.
constexpr float kShortBalanceFont = 62.4f;

// Colours are given as bytes and stored as fractions of 1, so 70 becomes about 0.27. The float
// divisor matters: integer division would turn each value below 255 into 0.
engine::Color Rgba(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
const engine::Color kOff = Rgba(70, 70, 70, 255);
const engine::Color kOn = Rgba(255, 255, 255, 255);
const engine::Color kMoneyColour = Rgba(198, 187, 170, 255);
const engine::Color kGoldColour = Rgba(224, 164, 50, 255);
const engine::Color kShortColour = Rgba(231, 43, 19, 255);

PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }

// Null stands for an item without a static row, so callers need a single check. ShopStock::Offers
// also receives this function as its lookup.
std::shared_ptr<DictTypes::Equipment> ItemOf(int itemId) {
  bool exists = false;
  auto item = Dictionary().GetRowData<DictTypes::Equipment>(itemId, exists);
  return exists ? item : nullptr;
}

// The colour of a picture or label on the object.
void Tint(engine::GameObject* go, const engine::Color& colour) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color = colour;
  if (auto* text = go->GetComponent<engine::TextMesh>()) text->color = colour;
}
// Unlike Tint, this changes alpha alone and only on pictures, so a colour set elsewhere stays.
void SetAlpha(engine::GameObject* go, float alpha) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color.a = alpha;
}
void SetText(engine::GameObject* go, const std::string& text) {
  if (auto* label = go ? go->GetComponent<engine::TextMesh>() : nullptr) label->text = text;
}

}  // namespace

// The comparison is strict, as std::stable_sort requires; offers of equal level keep the order
// ShopStock::Offers gave them.
bool ShowInventory::SortByLevel(const shopListItem& a, const shopListItem& b) { return a.level < b.level; }

// Type 6 draws the shop here; another type hides this window and goes to the production window's
// redrawFactoryItems. That method hands type 6 back to a shop window, but the two cannot loop,
// because each passes on only the types it does not draw itself.
void ShowInventory::redrawShopTypes(int factoryId, int bdId) {
  // Zero or a negative bdId keeps the location set earlier.
  if (bdId > 0) locationId = bdId;
  if (factoryId == kShopType) {
    productionId = shopId = kShopType;
    if (engine::GameObject* tabs = Shown("Factory switches")) {
      const auto buildings = Progress().GetTableData<MetricsTypes::Buildings>();
      for (std::size_t i = 0; i < tabs->childCount(); ++i) {
        engine::GameObject* tabObject = tabs->GetChild(i);
        auto* tab = tabObject->GetComponent<InventoryFilter>();
        if (!tab) continue;
        // A tab whose filterColore matches no building row keeps its alpha and its interactable
        // state. A locked building leaves its tab about half transparent and unresponsive.
        for (const auto& b : buildings) {
          if (b->id != tab->filterColore) continue;
          const bool unlocked = b->is_production_unlocked != 0;
          SetAlpha(tabObject, unlocked ? 1.0f : 128 / 255.0f);
          SetAlpha(tab->iconObject.Get(), unlocked ? 1.0f : 128 / 255.0f);
          if (auto* button = tabObject->GetComponent<engine::Button>()) button->interactable = unlocked;
        }
        const bool shop = tab->filterColore == kShopType;
        if (auto* image = tabObject->GetComponent<engine::Image>())
          image->sprite = shop ? tab->selectedButton : tab->unselectedButton;
        if (auto* icon = tab->iconObject.Get())
          if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = shop ? tab->selectedIcon : tab->unselectedIcon;
        // The shop's tab gets a target 35 units lower in x than the others, which sets it apart
        // from the column.
        tab->targetX = shop ? -1185 : -1150;
      }
    }
    // The list reopens on the filter used last, which redrawShopItems keeps in lastFilterType.
    redrawShopItems(lastFilterType);
    redrawInventoryItems(0);
  } else {
    // Another building type: the production window takes over.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject* production = root->Find("Production");
    if (!production) {
      engine::Log::Warning("ShopWindow: no production window beside it");
    } else {
      production->SetActive(true);
      gameObject().SetActive(false);
      if (auto* window = production->GetComponent<ShowInventory>()) {
        window->redrawFactoryItems(factoryId, bdId);
        window->redrawInventoryItems(0);
        window->doLocalize();
      }
    }
  }
  RefreshStats();
}

// Rebuilds the list of offers for one filter. The order matters: switchOffButtons clears
// selectedShopItem, the regular pass then picks its first match, and the delayed call selects it.
// Clearing after the passes would lose that pick.
void ShowInventory::redrawShopItems(int filterType) {
  lastFilterType = filterType;
  if (engine::GameObject* tabs = Shown("ShopSwitches")) {
    for (std::size_t i = 0; i < tabs->childCount(); ++i) {
      engine::GameObject* tabObject = tabs->GetChild(i);
      auto* tab = tabObject->GetComponent<InventoryFilter>();
      // Unselected tabs become fully transparent instead of inactive, so they stay in the
      // hierarchy. A child without an InventoryFilter is treated as unselected.
      const float alpha = tab && tab->filterColore == filterType ? 1.0f : 0.0f;
      SetAlpha(tabObject, alpha);
      if (tabObject->childCount() > 0) SetAlpha(tabObject->GetChild(0), alpha);
    }
  }
  engine::GameObject* list = Shown("ProdSelectContent");
  // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
  // once. The test in i-- > 0 also ends the loop before a wrapped unsigned index could be used.
  if (list)
    for (std::size_t i = list->childCount(); i-- > 0;) gameObject().engine().Destroy(list->GetChild(i));
  switchOffButtons();

  auto offers = ShopStock::Offers(Dictionary().GetTableData<DictTypes::Shop>(), ItemOf);
  std::stable_sort(offers.begin(), offers.end(), SortByLevel);
  // Each call walks the sorted offers once for one is_premium value, so regular items come before
  // premium ones and both groups stay ordered by level.
  auto pass = [&](int premium, float scale) {
    for (const auto& offer : offers) {
      const DictTypes::Equipment& item = *offer.dictData;
      if (item.is_premium != premium || !ShopStock::Passes(item, filterType)) continue;
      engine::Log::Info("SHOP ITEM " + std::to_string(item.id) + " LEVEL = " + std::to_string(offer.level));
      // The first regular match becomes the selection, even if its icon cannot be built. Premium
      // items are not preselected, so a filter that matches only premium offers leaves 0, and the
      // delayed selection then just switches the buttons off.
      if (premium == 0 && selectedShopItem == 0) selectedShopItem = item.id;
      engine::GameObject* icon = genShopButton(offer);
      if (!icon || !list) continue;
      icon->SetParent(list, false);
      // This must follow genShopButton, which resets the scale to 1; premium icons end up at 1.1.
      icon->transform().SetLocalScale(glm::vec3(scale));
      if (auto* h = icon->GetComponent<DragHandler>()) h->scrollContent = engine::Handle<engine::GameObject>(list);
    }
  };
  engine::Log::Info("REGULAR");
  pass(0, 1.0f);
  engine::Log::Info("PREMIUM");
  pass(1, 1.1f);
  // The callback reads selectedShopItem when it runs, not now, so another offer picked within the
  // half second stays selected.
  PerformWithDelay(0.5f, [this] { setSelectedItemShop(); });
}

// Builds a list icon from a temporary inventory row with a count of 1, because the factory takes a
// row and an offer has only its static item. Null means the factory, the static item or the icon
// could not be had, and the caller skips the offer.
engine::GameObject* ShowInventory::genShopButton(const shopListItem& element) {
  ObjectsGenerator* factory = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator");
  if (!factory || !element.dictData) return nullptr;
  auto row = std::make_shared<MetricsTypes::Inventory>();
  row->item_id = element.dictData->id;
  row->count = "1";
  engine::GameObject* icon = nullptr;
  // An offer that fails to build is logged and left out, so the rest of the list is still drawn.
  try {
    icon = factory->GenerateItemObject(0, row, false, true);
  } catch (const std::exception& ex) {
    engine::Log::Warning("ShopWindow: offer " + std::to_string(row->item_id) + " not shown: " + ex.what());
  }
  if (!icon) return nullptr;
  icon->SetTag("Untagged");  // grid redraws sweep icons by tag and leave the list alone
  auto* h = icon->GetComponent<DragHandler>();
  if (!h) return icon;
  h->countLimiter = 0;
  h->isDraggable = false;
  h->setCount(1, false, true);
  // The shift is relative to the badge's current position, so it must run just once per icon.
  if (auto* badge = h->levelBlock.Get()) {
    glm::vec3 p = badge->transform().localPosition();
    badge->transform().SetLocalPosition(p + glm::vec3(8.0f, -8.0f, 0.0f));
  }
  // Reaching the level is enough: an offer of level 5 is locked for a player of level 4 and open
  // at level 5.
  if (Player().getPlayerLevel() < element.level) {
    if (auto* badge = h->levelBlock.Get()) badge->SetActive(true);
    SetText(h->levelValue.Get(), std::to_string(element.level));
    h->isRecipeLocked = true;
    Tint(h->itemImage.Get(), kOff);
  }
  // Running after the level check, this hides the number that check may have written, while a
  // locked premium item keeps its dark picture and isRecipeLocked.
  engine::GameObject* corner = h->premiumItemCorner.Get();
  if (element.dictData->is_premium == 1 && corner) {
    // The badge shows the corner's picture instead of the level.
    if (auto* badge = h->levelBlock.Get()) {
      badge->SetActive(true);
      auto* from = corner->GetComponent<engine::Image>();
      if (auto* image = badge->GetComponent<engine::Image>(); image && from) image->sprite = from->sprite;
    }
    if (auto* value = h->levelValue.Get()) value->SetActive(false);
    if (auto* label = h->levelLabel.Get()) label->SetActive(false);
  }
  icon->transform().SetLocalScale(glm::vec3(1.0f));
  h->isShopSelector = true;
  // Hiding the bar's parent also hides everything else placed under that parent.
  if (auto* bar = h->durabiltyCurrent.Get())
    if (auto* parent = bar->parent()) parent->SetActive(false);
  if (auto* picture = h->itemImage.Get())
    picture->transform().SetLocalPosition(picture->transform().localPosition() + glm::vec3(0.0f, -8.0f, 0.0f));
  return icon;
}

// Returns the window to having nothing selected. Both select methods call this first and set their
// own values afterwards, so an early return there leaves no stale choice for sellBuyItem to act
// on.
void ShowInventory::switchOffButtons() {
  shopCurrentAction = 0;
  Tint(Shown("SellButton"), kOff);
  Tint(Shown("SellButton/Icon"), kOff);
  engine::GameObject* label = Shown("SellButton/Label");
  Tint(label, kOff);
  SetText(label, Text("buy"));
  Tint(Shown("SellButton/Price"), kOff);
  // Ends a shortage highlight from the previous selection without waiting for its delayed restore.
  returnMoneyColor();
  selectedShopItem = 0;
  selectedSellItem = 0;
}

// Writes fixed colours and sizes, not remembered ones, so running it again changes nothing. That
// matters because switchOffButtons and the delayed call from selectShopItem can both run it for
// one highlight.
void ShowInventory::returnMoneyColor() {
  auto* money = Shown("MoneyBlockValue");
  auto* gold = Shown("GoldBlockValue");
  if (!money || !gold) return;
  auto restore = [](engine::GameObject* go, const engine::Color& colour) {
    Tint(go, colour);
    if (auto* text = go->GetComponent<engine::TextMesh>()) text->fontSize = kBalanceFont;
  };
  restore(money, kMoneyColour);
  restore(gold, kGoldColour);
}

// Lights the glow of every list icon of the item, and only those.
static void GlowItem(engine::GameObject* list, int itemId) {
  if (!list) return;
  for (std::size_t i = 0; i < list->childCount(); ++i) {
    auto* h = list->GetChild(i)->GetComponent<DragHandler>();
    if (!h) continue;
    if (auto* glow = h->itemGlow.Get()) {
      // An icon without dictData counts as another item, so its glow goes out.
      glow->SetActive(h->dictData && h->dictData->id == itemId);
      glow->transform().SetLocalScale(glm::vec3(1.08f));
    }
  }
}

// Makes an offer the one to buy. The id is taken by value, and setSelectedItemShop depends on
// that: it passes selectedShopItem, which switchOffButtons zeroes before the id is used.
void ShowInventory::selectShopItem(int itemId) {
  switchOffButtons();
  if (itemId <= 0) return;
  const auto item = ItemOf(itemId);
  if (!item) {
    engine::Log::Warning("ShopWindow: item " + std::to_string(itemId) + " has no static row; not selected");
    return;
  }
  selectedShopItem = itemId;
  GlowItem(Shown("ProdSelectContent"), itemId);
  Tint(Shown("SellButton"), kOn);
  Tint(Shown("SellButton/Icon"), kOn);
  engine::GameObject* label = Shown("SellButton/Label");
  Tint(label, kOn);
  SetText(label, Text("buy"));
  engine::GameObject* price = Shown("SellButton/Price");
  Tint(price, kOn);
  // Without a cost the price label is blank and the shortage check below is skipped.
  const auto cost = ShopPrice::Purchase(item->price);
  SetText(price, cost ? std::to_string(*cost) : std::string());

  // These three go together: the balance label to highlight, the currency picture for the button
  // and the progress variable to compare. If both sprite names are empty, balancePath stays null,
  // and neither the picture nor a shortage is shown.
  const char* balancePath = nullptr;
  const std::string* sprite = nullptr;
  const char* variable = nullptr;
  if (item->is_premium == 1 && !currencyGold.empty()) {
    balancePath = "GoldBlockValue", sprite = &currencyGold, variable = "gold_rubles";
  } else if (!currencyMoney.empty()) {
    balancePath = "MoneyBlockValue", sprite = &currencyMoney, variable = "wood_rubles";
  }
  if (balancePath) {
    if (auto* icon = Shown("SellButton/Icon"))
      if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = *sprite;
    // A shortage only highlights the balance here. The action still becomes 1 below, and the
    // outcome of a purchase is decided by ShopTrade::Buy.
    if (cost && !ShopPrice::Affords(Progress().GetVariable(variable).number, *cost)) {
      if (auto* balance = Shown(balancePath)) {
        Tint(balance, kShortColour);
        if (auto* text = balance->GetComponent<engine::TextMesh>()) text->fontSize = kShortBalanceFont;
      }
      PerformWithDelay(1.0f, [this] { returnMoneyColor(); });
    }
  }
  shopCurrentAction = 1;
  // The stats now, then with the item fitted, with arrows.
  RefreshStats();
  showStuffStats(Player().calcStuffStats(itemId, 0, 0, 0, 0), false, itemId);
}

void ShowInventory::setSelectedItemShop() { selectShopItem(selectedShopItem); }

// Takes two ids: itemId finds the static row with price and strength_type, while itemMetricsId
// names the inventory row that holds the count. Both must resolve before anything is offered for
// sale.
void ShowInventory::selectSellItem(int itemId, int itemMetricsId) {
  switchOffButtons();
  if (itemId <= 0) return;
  const auto item = ItemOf(itemId);
  if (!item) {
    engine::Log::Warning("ShopWindow: item " + std::to_string(itemId) + " has no static row; not offered for sale");
    return;
  }
  if (item->strength_type == kPermanent) {
    engine::Log::Warning("ShopWindow: item " + std::to_string(itemId) + " (" + item->name.value_or("") +
                         ") is permanent and cannot be sold; not offered for sale");
    return;
  }
  bool exists = false;
  const auto row = Progress().GetRowData<MetricsTypes::Inventory>(itemMetricsId, exists);
  if (!exists || !row) {
    engine::Log::Warning("ShopWindow: inventory row " + std::to_string(itemMetricsId) + " is gone; not offered for sale");
    return;
  }
  // This holds the inventory row's id, unlike selectedShopItem, which holds a static item id.
  selectedSellItem = itemMetricsId;
  GlowItem(Shown("ProdSelectContent"), itemId);
  Tint(Shown("SellButton"), kOn);
  Tint(Shown("SellButton/Icon"), kOn);
  engine::GameObject* label = Shown("SellButton/Label");
  Tint(label, kOn);
  SetText(label, Text("sell"));
  engine::GameObject* price = Shown("SellButton/Price");
  Tint(price, kOn);
  std::optional<int> pay;
  // A count that raises invalid_argument leaves pay empty, so the price is blank but the item
  // stays selected.
  try {
    pay = ShopPrice::Sale(item->price, InventoryCount::Parse(row->count));
  } catch (const std::invalid_argument&) {
  }
  SetText(price, pay ? std::to_string(*pay) : std::string());
  shopCurrentAction = 2;
}

// The one button serves both trades; shopCurrentAction is 1 after selectShopItem, 2 after
// selectSellItem and 0 after switchOffButtons.
void ShowInventory::sellBuyItem() {
  if (shopCurrentAction == 2)
    sellItem();
  else if (shopCurrentAction == 1)
    buyItem();
  else
    engine::Log::Warning("ShopWindow: nothing selected to buy or sell");
}

void ShowInventory::buyItem() {
  ObjectsGenerator& factory = Services::Require(&Global::ObjectsGenerator, "ObjectsGenerator");
  if (ShopTrade::Buy(Player(), factory, Progress(), Dictionary(), selectedShopItem) == ShopTrade::Result::Done)
    redrawInventoryItems(CurrentFilterType);  // the selection stays: the button can buy again
}

// A failed sale returns early and keeps the selection. A completed one clears it, unlike a
// purchase, so pressing the button again only logs a warning until something is selected.
void ShowInventory::sellItem() {
  if (ShopTrade::Sell(Player(), Progress(), Dictionary(), selectedSellItem) != ShopTrade::Result::Done) return;
  redrawInventoryItems(CurrentFilterType);
  switchOffButtons();
}
