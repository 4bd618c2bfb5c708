// The shop mode of the inventory window: the list of offers, the price button's selection, buy
// and sell through the button, the building tabs, and the hand-over to the production window.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/views/InventoryFilter.hpp"
#include "player/windows/ShowInventory.hpp"
#include "player/windows/WindowLookup.hpp"
#include "tests/support/player/ShopWorld.hpp"

namespace player_test {
namespace {

using Row = std::tuple<int, std::string, int>;  // item, count, placement

// Offers of the fixture: row 1 at level 1 [9011 plain place 2, 9013 premium], row 2 at level 0
// as an object {9012 food, 9014 place 3}, row 3 at level 50 [9015 plain] (locked), row 4 [4242]
// names no item.
class ShopWindowTest : public ::testing::Test {
 public:
  ShopWorld w;
  ShowInventory* shop = nullptr;
  engine::GameObject* list = nullptr;
  engine::GameObject* production = nullptr;

  void SetUp() override {
    w.world.EditDictionary(
        "INSERT INTO Equipment (id, name, pic, strength_type, place_type, colore_type, price, is_premium) VALUES "
        "(9011, 'Vest', 'vest', 0, 2, 1, 10, 0), (9012, 'Stew', 'stew', 0, 0, 31, 4, 0), "
        "(9013, 'Gem', 'gem', 0, 0, 1, 5, 1), (9014, 'Mask', 'mask', 0, 3, 1, 7, 0), "
        "(9015, 'Boots', 'boots', 0, 4, 1, 100, 0);"
        "DELETE FROM Shop; INSERT INTO Shop (id, items, player_level, location) VALUES "
        "(1, '[9011, 9013]', 1, 1), (2, '{\"a\": 9012, \"b\": 9014}', 0, 1), (3, '[9015]', 50, 1), (4, '[4242]', 0, 1);");
    w.world.EditTexts("INSERT INTO Equipment (id, English) VALUES (9011, 'Vest'), (9012, 'Stew'), (9013, 'Gem'), "
                      "(9014, 'Mask'), (9015, 'Boots');");
    w.BootLoot();
    w.BuildShopWindow();
    shop = w.shop;
    list = w.list;
    production = w.production;
    shop->gameObject().SetActive(true);
    w.world.Frames(1);
    w.Progress().SetVariable("wood_rubles", 100);
    w.Progress().SetVariable("gold_rubles", 20);
    w.sent.Clear();
  }
  std::vector<std::pair<int, float>> Listed() {  // (item, scale) in list order
    std::vector<std::pair<int, float>> out;
    for (std::size_t i = 0; i < list->childCount(); ++i) {
      auto* child = list->GetChild(i);
      if (!child->IsAlive()) continue;
      auto* h = child->GetComponent<DragHandler>();
      out.emplace_back(h ? h->dictData->id : -1, child->transform().localScale().x);
    }
    return out;
  }
  DragHandler* ListIcon(int item) {
    for (std::size_t i = 0; i < list->childCount(); ++i)
      if (auto* h = list->GetChild(i)->GetComponent<DragHandler>(); h && list->GetChild(i)->IsAlive() && h->dictData->id == item)
        return h;
    return nullptr;
  }
  float Tinted(int item) {
    DragHandler* h = ListIcon(item);
    engine::GameObject* picture = h ? h->itemImage.Get() : nullptr;
    return picture ? picture->GetComponent<engine::Image>()->color.r : -1.0f;
  }
  engine::TextMesh* Label(const std::string& path) {
    return shop->gameObject().Find(path)->GetComponent<engine::TextMesh>();
  }
  float Money() { return static_cast<float>(w.Variable("wood_rubles")); }
};

TEST_F(ShopWindowTest, TheListShowsOrdinaryOffersByLevelThenPremiumOnesThroughTheFilter) {
  struct Case {
    int filter;
    std::vector<std::pair<int, float>> listed;
    int selected;
  } cases[] = {
      {0, {{9012, 1.0f}, {9014, 1.0f}, {9011, 1.0f}, {9015, 1.0f}, {9013, 1.1f}}, 9012},
      {3, {{9012, 1.0f}, {9014, 1.0f}}, 9012},
      {2, {{9011, 1.0f}}, 9011},
      {-1, {}, 0},
      {5, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    shop->redrawShopItems(c.filter);
    w.world.Frames(1);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(shop->lastFilterType, c.filter);
    EXPECT_EQ(shop->selectedShopItem, c.selected);
    w.world.Frames(6);  // the auto-selection
    EXPECT_EQ(shop->selectedShopItem, c.selected);
    EXPECT_EQ(shop->shopCurrentAction, c.selected ? 1 : 0);
  }
  shop->redrawShopItems(0);
  w.world.Frames(1);
  // Locked by level: its picture is dimmed.
  EXPECT_FLOAT_EQ(Tinted(9015), 70 / 255.0f);
  EXPECT_FLOAT_EQ(Tinted(9011), 1.0f);
  EXPECT_TRUE(ListIcon(9015)->isRecipeLocked);
  EXPECT_FALSE(ListIcon(9011)->isRecipeLocked);
  EXPECT_TRUE(ListIcon(9011)->isShopSelector);
  EXPECT_FALSE(ListIcon(9011)->isDraggable);
  EXPECT_EQ(ListIcon(9011)->gameObject().tag(), "Untagged");
}

TEST_F(ShopWindowTest, SelectingShowsTheCostAndFlashesAShortBalance) {
  w.Progress().SetVariable("wood_rubles", 20);
  shop->selectShopItem(9011);
  EXPECT_EQ(Label("SellButton/Price")->text, "30");
  EXPECT_EQ(Label("SellButton/Label")->text, "Buy");
  EXPECT_EQ(shop->gameObject().Find("SellButton/Icon")->GetComponent<engine::Image>()->sprite, "money-icon");
  EXPECT_FLOAT_EQ(Label("MoneyBlockValue")->fontSize, 62.4f);
  EXPECT_FLOAT_EQ(Label("MoneyBlockValue")->color.r, 231 / 255.0f);
  w.world.Frames(11);
  EXPECT_FLOAT_EQ(Label("MoneyBlockValue")->fontSize, 46.4f);
  shop->selectShopItem(9013);  // premium: hard currency, 15 <= 20
  EXPECT_EQ(Label("SellButton/Price")->text, "15");
  EXPECT_EQ(shop->gameObject().Find("SellButton/Icon")->GetComponent<engine::Image>()->sprite, "gold-icon");
  EXPECT_FLOAT_EQ(Label("GoldBlockValue")->fontSize, 46.4f);
}

TEST_F(ShopWindowTest, TheAutoSelectionMakesALockedFirstOfferBuyableAndReselectsAfterTaps) {
  auto sell = w.AddRow(9014, "1");
  // The selection 0.5 s after a redraw runs whatever the player tapped meanwhile, with what
  // the selection holds then: a list tap stays, a sale tap (which cleared it) is switched off.
  shop->redrawShopItems(0);
  shop->selectShopItem(9014);
  w.world.Frames(6);
  EXPECT_EQ(shop->selectedShopItem, 9014);
  EXPECT_EQ(shop->shopCurrentAction, 1);
  shop->redrawShopItems(0);
  shop->selectSellItem(9014, sell->id);
  EXPECT_EQ(shop->shopCurrentAction, 2);
  w.world.Frames(6);
  EXPECT_EQ(shop->selectedSellItem, 0);
  EXPECT_EQ(shop->shopCurrentAction, 0);
  shop->redrawShopItems(4);  // only the locked 9015 (level 50)
  w.world.Frames(6);
  ASSERT_EQ(shop->selectedShopItem, 9015);
  EXPECT_FLOAT_EQ(Tinted(9015), 70 / 255.0f);
  w.Progress().SetVariable("wood_rubles", 1000);
  shop->sellBuyItem();
  shop->sellBuyItem();  // the selection stays: it buys again
  EXPECT_EQ(Money(), 1000 - 600);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{9014, "1", 0}, {9015, "2", 0}}));
}

TEST_F(ShopWindowTest, SellThroughTheButtonPaysOnceAndASelectionMovedOutOfTheBackpackSellsNothing) {
  auto row = w.AddRow(9011, "2.5");
  shop->selectSellItem(9011, row->id);
  EXPECT_EQ(Label("SellButton/Price")->text, "25");
  EXPECT_EQ(Label("SellButton/Label")->text, "Sell");
  shop->sellBuyItem();
  EXPECT_EQ(Money(), 125);
  EXPECT_TRUE(w.StoredRows().empty());
  EXPECT_EQ(shop->shopCurrentAction, 0);
  shop->sellBuyItem();
  EXPECT_EQ(Money(), 125);

  auto worn = w.AddRow(9011, "1");
  shop->selectSellItem(9011, worn->id);
  worn->placement = 2;  // dragged onto the armour slot since
  w.Progress().UpdateRowData(worn);
  shop->sellBuyItem();
  EXPECT_EQ(Money(), 125);
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{9011, "1", 2}}));
}

TEST_F(ShopWindowTest, OpeningTheShopLightsTheUnlockedBuildingTabs) {
  auto unlock = [&](int id, int unlocked) {
    auto b = std::make_shared<MetricsTypes::Buildings>();
    b->id = id;
    b->is_production_unlocked = unlocked;
    bool exists = false;
    w.Progress().GetRowData<MetricsTypes::Buildings>(id, exists);
    if (exists)
      w.Progress().UpdateRowData(b);
    else
      w.Progress().AddRowData(b);
  };
  unlock(1, 0);
  unlock(6, 1);
  unlock(7, 1);
  shop->redrawShopTypes(6, 42);
  EXPECT_EQ(shop->locationId, 42);
  EXPECT_EQ(shop->productionId, 6);
  auto* tabs = shop->gameObject().Find("Factory switches");
  struct Case {
    int index;
    float alpha;
    bool interactable;
    const char* sprite;
    int targetX;
  } cases[] = {{0, 128 / 255.0f, false, "tab-off", -1150}, {1, 1.0f, true, "tab-on", -1185}, {2, 1.0f, true, "tab-off", -1150}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    auto* tab = tabs->GetChild(c.index);
    EXPECT_FLOAT_EQ(tab->GetComponent<engine::Image>()->color.a, c.alpha);
    EXPECT_EQ(tab->GetComponent<engine::Button>()->interactable, c.interactable);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->sprite, c.sprite);
    EXPECT_EQ(tab->GetComponent<InventoryFilter>()->targetX, c.targetX);
  }
}

TEST_F(ShopWindowTest, AnotherBuildingTypeHandsOverToTheProductionWindow) {
  shop->redrawShopTypes(1, 7);
  EXPECT_TRUE(production->activeSelf());
  EXPECT_FALSE(shop->gameObject().activeSelf());
  EXPECT_EQ(shop->locationId, 7);
}

// 6,000 shop rows beside a backpack of 1,000 rows: the shop opens, buys and sells with the same
// results as a small one (its cost as both grow is in bench/shop_growth.cpp). Level 1 is the
// lowest with ordinary offers (every tenth item is at level 0, and premium), so item 20003 comes
// first; the grid keeps the cells of the backpack rows that are not worn kinds (every fourth).
TEST(LargeShopTest, SixThousandOffersOpenBuyAndSell) {
  constexpr int kOffers = 6000;
  constexpr int kBackpack = 1000;
  constexpr int kFirst = ShopWorld::kFirstStockItem + 3;
  ShopWorld w;
  w.BootLargeShop(kOffers, kBackpack, 1000);
  w.shop->gameObject().SetActive(true);
  w.shop->redrawShopTypes(6, 1);
  w.world.Frames(1);
  const auto offers = WindowLookup::LiveChildren(*w.list);
  ASSERT_EQ(offers.size(), static_cast<std::size_t>(kOffers));
  EXPECT_EQ(offers.front()->GetComponent<DragHandler>()->dictData->id, kFirst);
  EXPECT_EQ(offers.back()->GetComponent<DragHandler>()->dictData->is_premium, 1);
  int icons = 0;
  for (engine::GameObject* cell : WindowLookup::LiveChildren(*w.grid)) icons += !WindowLookup::LiveChildren(*cell).empty();
  EXPECT_EQ(icons, kBackpack / 4);
  EXPECT_EQ(w.shop->selectedShopItem, kFirst);

  w.shop->selectShopItem(kFirst);  // the player's tap on the first offer
  w.shop->sellBuyItem();           // stacks onto the item's row: 2 pieces for 30
  w.world.Frames(1);
  EXPECT_EQ(w.Variable("wood_rubles"), 1000 - 30);
  const auto stacked = w.Progress().Find<MetricsTypes::Inventory>([](const auto& r) { return r.item_id == kFirst; });
  ASSERT_TRUE(stacked);
  EXPECT_EQ(stacked->count, "2");

  w.shop->selectSellItem(kFirst, stacked->id);
  w.shop->sellBuyItem();  // 2 pieces at 10
  w.world.Frames(1);
  EXPECT_EQ(w.Variable("wood_rubles"), 1000 - 30 + 20);
  const auto stored = w.StoredRows();
  EXPECT_EQ(stored.size(), static_cast<std::size_t>(kBackpack));  // the bag and every row but the sold one
  EXPECT_EQ(std::count_if(stored.begin(), stored.end(), [](const Row& r) { return std::get<0>(r) == kFirst; }), 0);
  EXPECT_EQ(w.Rows().size(), stored.size());
}

}  // namespace
}  // namespace player_test
