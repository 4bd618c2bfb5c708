// The vital bars: bar positions, the numbers on rich and plain labels, the energy cells, the
// oxygen of a worn mask, the radiation warning, the flashes, and the character's setHP.
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/PlainText.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "combat/player/IPlayerStatusBar.hpp"
#include "engine/scene/SceneManager.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/hud/PlayerStatusGUI.hpp"

namespace {

// The INSERT in the constructor spells this id out as a literal, so the two must change together.
constexpr int kMask = 9079;  // our own gas mask

// Builds a player world with one scene and a hand-wired status component under "Profile". A test
// sets player values first and then calls Start, so the first redraw already shows them. Later
// changes need an event, updateVitalState or setHP to reach the bars. Tests with a table build a
// new world for each case, so remembered values and flashes don't carry over.
class VitalsWorld {
 public:
  player_test::PlayerWorld w;
  engine::GameObject* profile = nullptr;
  PlayerStatusGUI* gui = nullptr;

  // `plainLabels`: the health and food numbers on plain labels instead of rich ones.
  explicit VitalsWorld(const std::string& scene = "Location1", bool plainLabels = false) {
    w.world.EditDictionary(
        "INSERT INTO Equipment (id, name, pic, place_type, colore_type, gun_type, influence_attack, influence_speed, "
        "influence_shoot, influence_health, influence_common) VALUES (9079, 'Test mask', 'TestMask', 3, 0, 0, 1, 1, 1, 1, 0)");
    RegisterUiTypes(w.world.engine.types());
    w.world.WriteScene(scene, R"({"objects": []})");
    w.world.engine.scenes().LoadScene(scene);
    w.Boot();
    w.Start();
    auto& e = w.world.engine;
    profile = e.CreateObject("Profile");
    // The component's fields are filled in below, before the first tick starts it; the first
    // redraw already needs the labels, bars and cells.
    gui = profile->AddComponent<PlayerStatusGUI>();
    gui->expText = Label("Exp", false);
    gui->levelText = Label("Level", false);
    gui->healthValue = Label("HealthValue", plainLabels);
    gui->foodValue = Label("FoodValue", plainLabels);
    gui->healthBar = Bar("HealthBar");
    gui->foodBar = Bar("FoodBar");
    gui->oxyBar = Bar("OxyBar");
    // Non-zero y and z let the oxygen test prove that a redraw moves the bar along x and keeps the
    // other two coordinates.
    gui->oxyBar.Get()->transform().SetLocalPosition(glm::vec3(0.0f, 12.0f, 3.0f));
    gui->oxyBarMask = e.CreateObject("OxyMask", profile);
    gui->radIcon = e.CreateObject("Rad", profile);
    gui->enCellParent = e.CreateObject("Cells", profile);
    // The cells are found again by child index, so this count and the loop in FullCells must stay
    // equal.
    for (int i = 0; i < 13; ++i) e.CreateObject("Cell" + std::to_string(i), gui->enCellParent.Get())->AddComponent<engine::Image>();
  }

  PlayerData& player() { return *w.player; }
  // Starts the component (its first redraw) and lets its flashes end.
  void Start() {
    w.world.engine.Tick(0.0f);
    w.world.Frames(2);
  }
  // The count is the mask's durability as stored text, which lets a test pass something that is no
  // number. Slot 3 matches the place_type of the mask's dictionary row.
  void Wear(const std::string& count) { w.AddRow(kMask, count, 3); }

  // Tries the rich label first and falls back to the plain one. The object must carry one of the
  // two, as those made by Label do; a bar passed here would dereference null.
  std::string Text(const engine::Handle<engine::GameObject>& go) {
    if (auto* rich = go.Get()->GetComponent<engine::TextMesh>()) return rich->text;
    return go.Get()->GetComponent<engine::PlainText>()->text;
  }
  glm::vec3 At(const engine::Handle<engine::GameObject>& go) { return go.Get()->transform().localPosition(); }
  float Alpha(const engine::Handle<engine::GameObject>& go) { return go.Get()->GetComponent<engine::Image>()->color.a; }
  // Counts by sprite name, so it gives the number of full cells but not whether they are the first
  // ones in the row.
  int FullCells() {
    int n = 0;
    for (std::size_t i = 0; i < 13; ++i)
      n += gui->enCellParent.Get()->GetChild(i)->GetComponent<engine::Image>()->sprite == "energy-seg-full";
    return n;
  }

 private:
  engine::GameObject* Label(const char* name, bool plain) {
    engine::GameObject* go = w.world.engine.CreateObject(name, profile);
    if (plain)
      go->AddComponent<engine::PlainText>();
    else
      go->AddComponent<engine::TextMesh>();
    return go;
  }
  engine::GameObject* Bar(const char* name) {
    engine::GameObject* go = w.world.engine.CreateObject(name, profile);
    go->AddComponent<engine::Image>();
    return go;
  }
};

TEST(PlayerStatusGUI, DrawsLevelExperienceBarsAndCells) {
  VitalsWorld v;
  v.player().level = 4;
  v.player().exp = 17;
  v.player().expMax = 40;
  v.player().health = 75.0f;
  v.player().healthMax = 100.0f;
  v.player().food = 40.0f;
  v.player().foodMax = 80.0f;
  v.player().energy = 5;
  v.Start();
  EXPECT_EQ(v.Text(v.gui->levelText), "<color=#FF9900>4</color> lvl");
  EXPECT_EQ(v.Text(v.gui->expText), "<color=#E1B155>17</color>/40");
  // The fill share is scaled by 442 and shifted by -436: 75 of 100 gives 331.5 - 436 = -104.5, and
  // food at 40 of 80 gives 221 - 436 = -215.
  EXPECT_EQ(v.At(v.gui->healthBar), glm::vec3(0.75f * 442.0f - 436.0f, 30.6f, 0.0f));
  EXPECT_EQ(v.At(v.gui->foodBar), glm::vec3(0.5f * 442.0f - 436.0f, -29.7f, 0.0f));
  EXPECT_EQ(v.Text(v.gui->healthValue), "75");
  EXPECT_EQ(v.Text(v.gui->foodValue), "40");
  EXPECT_EQ(v.FullCells(), 5);
}

TEST(PlayerStatusGUI, StoredEnergyAboveThirteenIsCutToThirteen) {
  VitalsWorld v;
  v.player().energy = 15;
  v.Start();
  EXPECT_EQ(v.FullCells(), 13);
  // The cut is written back to the player state, not just applied to the drawing.
  EXPECT_EQ(v.player().energy, 13);
}

// Rich labels round up, plain ones to the nearest with halves to even.
TEST(PlayerStatusGUI, HealthNumbersRoundByTheirLabelKind) {
  // 37.5 reads "38" on both kinds, since 38 is also the even neighbour. 36.5 and 36.2 tell them
  // apart: "37" on a rich label, "36" on a plain one.
  const struct {
    float health;
    bool plain;
    const char* shown;
  } cases[] = {{37.5f, false, "38"}, {37.5f, true, "38"}, {36.5f, false, "37"},
               {36.5f, true, "36"},  {36.2f, false, "37"}, {36.2f, true, "36"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << (c.plain ? " plain" : " rich"));
    VitalsWorld v("Location1", c.plain);
    v.player().health = c.health;
    v.player().food = c.health;
    v.Start();
    EXPECT_EQ(v.Text(v.gui->healthValue), c.shown);
    EXPECT_EQ(v.Text(v.gui->foodValue), c.shown);
  }
}

// A maximum of 0 draws the bar empty, never at a NaN or infinite place.
TEST(PlayerStatusGUI, AZeroMaximumDrawsThatBarEmpty) {
  // With a maximum of 0, health would divide 50 by 0 (infinite) and food 0 by 0 (NaN), so the
  // cases cover both kinds of bad quotient. In the middle case health still has a valid maximum
  // and must land at 221 - 436 = -215.
  const struct {
    float healthMax, foodMax;
  } cases[] = {{0.0f, 100.0f}, {100.0f, 0.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    VitalsWorld v;
    v.player().health = 50.0f;
    v.player().food = 0.0f;
    v.player().healthMax = c.healthMax;
    v.player().foodMax = c.foodMax;
    v.Start();
    EXPECT_FLOAT_EQ(v.At(v.gui->healthBar).x, c.healthMax == 0.0f ? -436.0f : 50.0f / 100.0f * 442.0f - 436.0f);
    EXPECT_FLOAT_EQ(v.At(v.gui->foodBar).x, -436.0f);
  }
}

TEST(PlayerStatusGUI, TheOxygenBarFollowsTheMasksDurability) {
  // A durability of 1 stands for 100 units of air, and the limit goes up in whole hundreds: "0.6"
  // is 60 of 100, so 0.6 * 296 - 298 = -120.4, while "1.5" is 150 of 200, so 222 - 298 = -76. No
  // mask and an unreadable count both keep the limit at 100 with an empty bar; a count of "0"
  // gives a limit of 0 and must still draw empty.
  const struct {
    const char* mask;  // nullptr: none worn
    float limit;
    float barX;
  } cases[] = {{"0.6", 100.0f, -120.4f}, {nullptr, 100.0f, -298.0f}, {"1.5", 200.0f, 150.0f / 200.0f * 296.0f - 298.0f},
               {"0", 0.0f, -298.0f},     {"worn", 100.0f, -298.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask ? c.mask : "no mask");
    VitalsWorld v;
    if (c.mask) v.Wear(c.mask);
    v.Start();
    EXPECT_FLOAT_EQ(v.gui->airLimit, c.limit);
    EXPECT_NEAR(v.At(v.gui->oxyBar).x, c.barX, 1e-4f);
    EXPECT_EQ(v.At(v.gui->oxyBar).y, 12.0f);
    EXPECT_EQ(v.At(v.gui->oxyBar).z, 3.0f);
  }
}

TEST(PlayerStatusGUI, TheRadiationIconShowsOnlyInTheStreetWithoutAMask) {
  // The second and third cases each change one condition of the first, so either one alone is
  // enough to hide the icon.
  const struct {
    const char* scene;
    bool mask;
    bool shown;
  } cases[] = {{"Street", false, true}, {"Street", true, false}, {"Location1", false, false}};
  for (const auto& c : cases) {
    VitalsWorld v(c.scene);
    if (c.mask) v.Wear("1");
    v.Start();
    EXPECT_EQ(v.gui->radIcon.Get()->activeSelf(), c.shown) << c.scene << " " << c.mask;
  }
}

// The equipment changing sets only the oxygen limit; the bars wait for "Profile".
TEST(PlayerStatusGUI, ADressingEventSetsTheLimitWithoutARedraw) {
  VitalsWorld v;
  v.Start();
  v.player().health = 20.0f;
  v.Wear("2.3");
  G::O->EventsServer->Invoke(std::make_shared<DressingEvent>());
  // 2.3 goes up to three whole hundreds. The health label still reads the old "100" although the
  // player already has 20, which shows that this event redrew nothing.
  EXPECT_FLOAT_EQ(v.gui->airLimit, 300.0f);
  EXPECT_EQ(v.Text(v.gui->healthValue), "100");
  auto profile = std::make_shared<UpdateStatusEvent>();
  profile->type = "Profile";
  G::O->EventsServer->Invoke(profile);
  EXPECT_EQ(v.Text(v.gui->healthValue), "20");
}

TEST(PlayerStatusGUI, AChangedValueFlashesItsBarForATenthOfASecond) {
  VitalsWorld v;
  v.Start();
  // Start has let the opening flashes run out, so a lowered alpha after this point comes from the
  // food change alone.
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->healthBar), 1.0f);
  v.player().food = 30.0f;
  v.gui->updateVitalState();
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->foodBar), 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->healthBar), 1.0f);
  EXPECT_FLOAT_EQ(v.gui->oldFoodVal, 30.0f);
  // Two frames of 0.06 s make 0.12 s, just past the flash's tenth of a second.
  v.w.world.Frames(2, 0.06f);
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->foodBar), 1.0f);
}

// The remembered values start at 0: a scene's first redraw flashes both bars when food and
// health are not 0.
TEST(PlayerStatusGUI, TheFirstRedrawFlashesBothBars) {
  VitalsWorld v;
  // Ticks directly instead of calling Start, whose two extra frames would end the flashes before
  // they could be checked.
  v.w.world.engine.Tick(0.0f);  // the start, its first redraw
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->foodBar), 200.0f / 255.0f);
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->healthBar), 200.0f / 255.0f);
  v.w.world.Frames(2, 0.06f);
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->foodBar), 1.0f);
  EXPECT_FLOAT_EQ(v.Alpha(v.gui->healthBar), 1.0f);
}

TEST(PlayerStatusGUI, SetHPPlacesTheBarAndWritesPercent) {
  // setHP takes a percentage, not a share of healthMax: 100 gives 442 - 436 = 6, the full bar. The
  // label here is a rich one, yet 36.5 shows "36%": setHP rounds halves to even, unlike the
  // redraw, which would show "37".
  const struct {
    float percent;
    float x;
    const char* shown;
  } cases[] = {{100.0f, 6.0f, "100%"}, {0.0f, -436.0f, "0%"}, {36.5f, 0.365f * 442.0f - 436.0f, "36%"},
               {37.5f, 0.375f * 442.0f - 436.0f, "38%"}};
  for (const auto& c : cases) {
    VitalsWorld v;
    v.Start();
    v.gui->setHP(c.percent);
    EXPECT_FLOAT_EQ(v.At(v.gui->healthBar).x, c.x);
    EXPECT_FLOAT_EQ(v.At(v.gui->healthBar).y, 30.6f);
    EXPECT_EQ(v.Text(v.gui->healthValue), c.shown);
  }
}

// The survivor's character reaches the bars through its port, on "GUI Layer/Profile".
TEST(PlayerStatusGUI, IsTheBarTheCharacterFindsOnTheProfile) {
  VitalsWorld v;
  // The lookup goes by the object's path, so the profile is put under a "GUI Layer" before the
  // component starts.
  v.profile->SetParent(v.w.world.engine.CreateObject("GUI Layer"));
  v.Start();
  engine::Component* found = FindPlayerStatusBar(v.w.world.engine);
  ASSERT_EQ(found, static_cast<engine::Component*>(v.gui));
  // The lookup returns a plain component, so the port is reached by a cross cast; the assertion
  // above ends the test first if another component or null was found.
  dynamic_cast<IPlayerStatusBar*>(found)->setHP(50.0f);
  EXPECT_EQ(v.Text(v.gui->healthValue), "50%");
}

}  // namespace
