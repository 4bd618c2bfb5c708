#pragma once
// The loot world with a shop window: "Windows/ShopWindow" with its offer list, price button,
// balances, filter and building tabs and a backpack grid, a production window beside it, and
// static content of any size for the growth cases (a large shop and a large inventory).
#include <string>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "player/inventory/Placement.hpp"
#include "player/views/InventoryFilter.hpp"
#include "player/windows/ShowInventory.hpp"
#include "tests/support/player/LootWorld.hpp"

namespace player_test {

class ShopWorld : public LootWorld {
 public:
  static constexpr int kFirstStockItem = 20000;
  static constexpr int kBigBackpack = 19999;

  ShowInventory* shop = nullptr;
  engine::GameObject* list = nullptr;        // the offers
  engine::GameObject* grid = nullptr;        // the backpack cells
  engine::GameObject* production = nullptr;  // the production window beside the shop

  // After BootLoot: the window, hidden, with the production window; the shop's filter tabs are
  // 0 and 3, its building tabs 1, 6 and 7.
  void BuildShopWindow() {
    auto& e = world.engine;
    auto* windows = e.CreateObject("Windows");
    auto* go = e.CreateObject("ShopWindow", windows);
    go->SetActive(false);
    list = e.CreateObject("ProdSelectContent", go);
    grid = e.CreateObject("Content", e.CreateObject("Viewport", e.CreateObject("Scroll View", go)));
    auto* button = e.CreateObject("SellButton", go);
    button->AddComponent<engine::Image>();
    e.CreateObject("Icon", button)->AddComponent<engine::Image>();
    e.CreateObject("Label", button)->AddComponent<engine::TextMesh>();
    e.CreateObject("Price", button)->AddComponent<engine::TextMesh>();
    e.CreateObject("MoneyBlockValue", go)->AddComponent<engine::TextMesh>();
    e.CreateObject("GoldBlockValue", go)->AddComponent<engine::TextMesh>();
    auto* tabs = e.CreateObject("ShopSwitches", go);
    for (int f : {0, 3}) {
      auto* tab = e.CreateObject("Tab" + std::to_string(f), tabs);
      tab->AddComponent<engine::Image>();
      e.CreateObject("Icon", tab)->AddComponent<engine::Image>();
      tab->AddComponent<InventoryFilter>()->filterColore = f;
    }
    auto* buildings = e.CreateObject("Factory switches", go);
    for (int b : {1, 6, 7}) {
      auto* tab = e.CreateObject("Building" + std::to_string(b), buildings);
      tab->AddComponent<engine::Image>();
      tab->AddComponent<engine::Button>();
      auto* icon = e.CreateObject("Icon", tab);
      icon->AddComponent<engine::Image>();
      auto* filter = tab->AddComponent<InventoryFilter>();
      filter->filterColore = b;
      filter->selectedButton = "tab-on";
      filter->unselectedButton = "tab-off";
      filter->iconObject = engine::Handle<engine::GameObject>(icon);
    }
    shop = go->AddComponent<ShowInventory>();
    shop->windowType = "shop";
    shop->currencyMoney = "money-icon";
    shop->currencyGold = "gold-icon";
    production = e.CreateObject("Production", windows);
    production->SetActive(false);
    production->AddComponent<ShowInventory>()->windowType = "production";
  }

  // Before BootLoot: `rows` static items kFirstStockItem.. (price 10, place types 0 to 3, one in
  // five premium, named "Item <id>"), one shop row offering each (levels 0 to 9 out of order),
  // and the backpack item kBigBackpack, which gives `cells` backpack cells.
  void StockLargeShop(int rows, int cells) {
    std::string items = "INSERT INTO Equipment (id, name, pic, strength_type, place_type, colore_type, price, "
                        "is_premium, influence_common) VALUES (" + std::to_string(kBigBackpack) +
                        ", 'Bag', 'bag', 0, 5, 1, 10, 0, " + std::to_string(cells) + ")";
    std::string texts = "INSERT INTO Equipment (id, English) VALUES (" + std::to_string(kBigBackpack) + ", 'Bag')";
    std::string offers = "DELETE FROM Shop; INSERT INTO Shop (id, items, player_level, location) VALUES ";
    for (int i = 0; i < rows; ++i) {
      const std::string id = std::to_string(kFirstStockItem + i);
      items += ", (" + id + ", 'Item', 'pic', 0, " + std::to_string(i % 4) + ", 1, 10, " + (i % 5 == 0 ? "1" : "0") + ", 0)";
      texts += ", (" + id + ", 'Item " + id + "')";
      offers += (i ? ", (" : "(") + std::to_string(i + 1) + ", '[" + id + "]', " + std::to_string((i * 7) % 10) + ", 1)";
    }
    world.EditDictionary(items + "; " + offers + ";");
    world.EditTexts(texts + ";");
  }

  // The whole growth case: `offers` shop rows, the big backpack worn with `backpackRows` rows
  // in it (and ten cells free), the window built and hidden, `money` soft currency.
  void BootLargeShop(int offers, int backpackRows, double money) {
    StockLargeShop(offers, backpackRows + 10);
    BootLoot();
    FillBackpack(backpackRows);
    BuildShopWindow();
    world.Frames(1);
    Progress().SetVariable("wood_rubles", money);
  }

  // After the start: the big backpack worn and `rows` backpack rows of the stock items, one each.
  void FillBackpack(int rows) {
    AddRow(kBigBackpack, "1", Placement::BackpackItem);
    DataManager::Transaction tx(Progress());
    for (int i = 0; i < rows; ++i) AddRow(kFirstStockItem + i, "1");
    tx.Commit();
  }
};

}  // namespace player_test
