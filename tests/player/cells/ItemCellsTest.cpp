// Icons and cells built from the templates: the row and static data on the icon, the frame by
// colour class, the count, the money icon, the food-or-medicine draw.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "tests/support/player/CellsWorld.hpp"
#include "tests/support/foundation/HigherLayerStandIns.hpp"

namespace player_test {
namespace {

// These tests build inventory icons and empty cells and check the result through the DragHandler
// or Slot on each built object. Most start a fresh CellsWorld, edit the static data if needed,
// call BootFactory, add a stored row and hand its id to the factory, in that order. The last test
// takes the factory from the loaded start-up scene instead. Sprite and Label turn a missing object
// into "(none)", so an absent part shows up as a failed comparison rather than a null dereference.
std::string Sprite(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>()->sprite : "(none)"; }
std::string Label(const engine::Handle<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::TextMesh>()->text : "(none)";
}

// One case holds the inputs first and then the expected icon. The stored count text carries two
// numbers: "2.5" shows 2 with durability 50, "0.99" shows 0 with durability 99, and a whole number
// such as "3" reads as durability 100.
struct IconCase {
  const char* name;
  int item;
  const char* count;
  bool isPickup, isRecipe;
  const char* templateName;
  const char* frame;  // root, glow, badge
  const char* glow;
  const char* badge;
  int placeType, coloreType;
  const char* shownCount;
  int durability;
};

TEST(GenerateItemObject, BuildsTheIconOfAStoredRow) {
  // The recipe flag changes only the root frame in the green case ("slot-green 2"); glow and badge
  // keep the plain green names. Colour types 31 and 32 share the orange sprites and both expect
  // place type 0.
  const std::vector<IconCase> cases = {
      {"red", 1, "1", false, false, "ItemIcon", "slot-red", "glow-red", "qty-red", 11, 1, "1", 100},
      {"green recipe frame", 9, "1", false, true, "ItemIcon", "slot-green 2", "glow-green", "qty-green", 10, 2, "1",
       100},
      {"blue, worn stack", 19, "2.5", false, false, "ItemIcon", "slot-blue", "glow-blue", "qty-blue", 9, 4, "2", 50},
      {"food", 21, "3", false, false, "ItemIcon", "slot-orange", "glow-orange", "qty-orange", 0, 31, "3", 100},
      {"medicine", 16, "1", false, false, "ItemIcon", "slot-orange", "glow-orange", "qty-orange", 0, 32, "1", 100},
      {"colour without a frame keeps the template's", 76, "1", false, false, "ItemIcon", "slot", "glow", "qty", 5, 7,
       "1", 100},
      {"loot popup keeps the template's", 19, "0.99", true, false, "ItemPickupIcon", "slot-pickup", "glow", "qty", 9,
       4, "0", 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so an edited dictionary or a stored row cannot leak into the
    // next one.
    CellsWorld w;
    // The edit is chosen by words in the case name, so renaming that case would silently drop it.
    // It has to run before BootFactory. Colour 7 then leaves "slot", "glow" and "qty" from the
    // template in place.
    if (std::string(c.name).find("without a frame") != std::string::npos)
      w.world.EditDictionary("UPDATE Equipment SET colore_type = 7 WHERE id = 76");
    w.BootFactory();
    auto row = w.AddRow(c.item, c.count);
    // Capturing starts after the boot and the row insert, so the expected log line can only come
    // from the call under test.
    engine::LogCapture log;

    engine::GameObject* icon = w.factory->GenerateItemObject(row->id, nullptr, c.isPickup, c.isRecipe);

    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(log.Contains("CALLED GenerateItemObject ID: " + std::to_string(row->id)));
    EXPECT_EQ(icon->name(), c.templateName);
    EXPECT_EQ(icon->transform().parent(), nullptr);
    auto* h = icon->GetComponent<DragHandler>();
    EXPECT_EQ(h->rowData, row);  // the store's shared row
    EXPECT_EQ(h->dictData, G::O->Dictionary->GetRowData<DictTypes::Equipment>(c.item));
    // The name on the static row is expected to be the localised text for the item.
    EXPECT_EQ(h->dictData->name, G::O->L10n->GetText<L10nTypes::Equipment>(c.item));
    EXPECT_EQ(h->itemID, row->id);
    EXPECT_EQ(h->placeType, c.placeType);
    EXPECT_EQ(h->coloreType, c.coloreType);
    // The digit keeps the colour exactly as the static data has it, while coloreType may be a
    // finer value such as 31 or 32.
    EXPECT_EQ(h->coloreTypeDigit, h->dictData->colore_type);
    EXPECT_FALSE(h->scrollContent);
    EXPECT_EQ(Sprite(icon), c.frame);
    EXPECT_EQ(Sprite(h->itemGlow.Get()), c.glow);
    EXPECT_EQ(Sprite(h->countBlock.Get()), c.badge);
    EXPECT_EQ(Sprite(h->itemImage.Get()), "Equipment/" + *h->dictData->pic);
    EXPECT_EQ(Label(h->countCurrent), c.shownCount);
    EXPECT_EQ(h->durabiltyValue, c.durability);
    EXPECT_EQ(icon->transform().localScale(), glm::vec3(1.0f));
    // The name label is optional in a template, so it is compared only where the icon has one.
    if (h->itemName) {
      EXPECT_EQ(Label(h->itemName), *h->dictData->name);
    }
  }
}

TEST(GenerateItemObject, MoneyRowsTakeTheMoneyIconAndShowTheAmount) {
  for (bool isPickup : {false, true}) {
    SCOPED_TRACE(isPickup ? "pickup" : "list");
    CellsWorld w;
    w.BootFactory();
    // Money has no stored id here: the call passes 0 and hands over the row itself. The amount
    // lies in placement, and count is set to "0" so that a label taken from the wrong field would
    // not read "250".
    auto money = std::make_shared<MetricsTypes::Inventory>();
    money->count = "0";
    money->placement = 250;

    engine::GameObject* icon = w.factory->GenerateItemObject(0, money, isPickup, false);

    EXPECT_EQ(icon->name(), "MoneyIcon");
    auto* h = icon->GetComponent<DragHandler>();
    EXPECT_EQ(h->rowData, money);
    EXPECT_EQ(h->dictData->name, "Money");
    EXPECT_EQ(h->dictData->id, 0);
    EXPECT_EQ(Label(h->countCurrent), "250");
    EXPECT_EQ(Label(h->itemName), "Money");
    EXPECT_FLOAT_EQ(h->countValue, 250.0f);
  }
}

TEST(GenerateItemObject, WithoutARowOrParametersTheIconIsBlankMoney) {
  CellsWorld w;
  w.BootFactory();
  auto params = std::make_shared<MetricsTypes::Inventory>();
  // Item 9 is a real item, so finding item_id 0 on the icon proves that these parameters were
  // ignored.
  params->item_id = 9;
  // A negative id ignores the parameters too.
  for (auto [id, given] : {std::pair{0, std::shared_ptr<MetricsTypes::Inventory>()}, std::pair{-1, params}}) {
    auto* h = w.factory->GenerateItemObject(id, given, false, false)->GetComponent<DragHandler>();
    EXPECT_EQ(h->rowData->item_id, 0);
    EXPECT_EQ(h->rowData->placement, 0);
    EXPECT_EQ(h->dictData->name, "Money");
  }
}

TEST(GenerateItemObject, ARowOfAnUnknownItemFailsAndLeavesNoIcon) {
  CellsWorld w;
  w.BootFactory();
  // No static row exists for 999, so the icon cannot be completed. The search by tag afterwards
  // checks that the exception leaves no half-built object in the engine.
  auto row = w.AddRow(999, "1");
  EXPECT_THROW(w.factory->GenerateItemObject(row->id, nullptr, false, false), DataManagerException);
  EXPECT_TRUE(w.world.engine.FindGameObjectsWithTag("Item Object").empty());
}

TEST(GenerateItemObject, ColourThreeIsFoodInAboutAThirdOfTheIcons) {
  CellsWorld w;
  // Colour 3 forces the draw between 31 and 32. Place type 4 is deliberately not zero, so the
  // expected 0 shows that the icon does not simply copy it.
  w.world.EditDictionary("UPDATE Equipment SET colore_type = 3, place_type = 4 WHERE id = 21");
  w.BootFactory();
  auto row = w.AddRow(21, "1");
  int food = 0;
  const int n = 90;
  // The same row is used for every icon, so the draw belongs to the icon and not to the row.
  for (int i = 0; i < n; ++i) {
    auto* h = w.factory->GenerateItemObject(row->id, nullptr, false, false)->GetComponent<DragHandler>();
    ASSERT_TRUE(h->coloreType == 31 || h->coloreType == 32);
    EXPECT_EQ(h->coloreTypeDigit, 3);
    EXPECT_EQ(h->placeType, 0);
    EXPECT_EQ(Sprite(&h->gameObject()), "slot-orange");
    food += h->coloreType == 31;
  }
  // With 90 icons about 30 should be food. The bounds are 15 and 45, both excluded, which leaves
  // wide room for chance but still catches an even split or a draw that hardly ever gives food.
  EXPECT_GT(food, n / 6);
  EXPECT_LT(food, n / 2);
}

TEST(GenerateSlotObject, MakesAnEmptyCellOfTheType) {
  CellsWorld w;
  w.BootFactory();
  // The type is kept as given, including its sign: -4 must not turn into 4.
  for (int type : {0, 4, -4}) {
    engine::GameObject* cell = w.factory->GenerateSlotObject(type);
    EXPECT_EQ(cell->GetComponent<Slot>()->slotType, type);
    EXPECT_EQ(cell->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(cell->transform().localScale(), glm::vec3(1.0f));
  }
}

// The start-up scene wires the factory onto the global object with working templates.
TEST(ObjectsGeneratorContent, TheStartupSceneCarriesAWorkingFactory) {
  engine::test::TempDir dataDir;
  engine::ScopedClock clock{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  // The data directory and the clock are set up before the engine exists. The inner block then
  // destroys the engine while the directory and the variable are still there.
  setenv("VALDRA_DATA_DIR", dataDir.path().c_str(), 1);
  {
    engine::Engine e;
    // The types are registered before the scene is loaded, since the scene's objects are made from
    // them.
    RegisterFoundationTypes(e.types());
    RegisterPlayerTypes(e.types());
    game_test::RegisterHigherLayerStandIns(e.types());
    e.scenes().LoadScene("Globals");
    for (int i = 0; i < 3; ++i) e.Tick(1.0f / 60.0f);
    ASSERT_NE(G::O, nullptr);
    ObjectsGenerator* factory = G::O->ObjectsGenerator.Get();
    ASSERT_NE(factory, nullptr);
    // AddInventoryItem returns the id of the row, which the next call uses to find it. Item 19 has
    // colour type 4, as in the table of stored rows above.
    const int id = factory->AddInventoryItem(19, "1", true);
    auto* h = factory->GenerateItemObject(id, nullptr, false, false)->GetComponent<DragHandler>();
    EXPECT_EQ(h->gameObject().tag(), "Item Object");
    EXPECT_EQ(h->coloreType, 4);
    EXPECT_NE(factory->GenerateSlotObject(0)->GetComponent<Slot>(), nullptr);
  }
  unsetenv("VALDRA_DATA_DIR");
}

}  // namespace
}  // namespace player_test
