// The minimap's pins: the placement rule on its own, then the HUD's scan and frame step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/ui/OdinMapWorld.hpp"
#include "ui/hud/PinPlacement.hpp"

namespace {

using ui_test::OdinMapWorld;

// NaN compares false with every number, so a placement rule built on comparisons needs a decided
// outcome for it. The last case below pins that outcome down.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One call of the placement rule and its expected result. The offset d runs from the player to the
// object in world units, with world z in its y component. shownBefore is the state the pin had
// going in, so rows that pair false with an expected true check that a hidden pin comes back.
struct PinCase {
  const char* what;
  glm::vec2 d;
  bool edgeKept;
  bool shownBefore;
  glm::vec2 drawn;
  bool shown;
};

class PinPlacementCases : public testing::TestWithParam<PinCase> {};

// The edge is passed as 5.8, the value the game-started step gives minimapDistance. A NaN in the
// result would fail the float comparisons, so the broken-position case also proves that NaN never
// reaches the drawn offset.
TEST_P(PinPlacementCases, DrawsAndHidesByTheAxisRule) {
  const PinCase& c = GetParam();
  const PinPlacement::Placed p = PinPlacement::Place(c.d, 5.8f, c.edgeKept, c.shownBefore);
  EXPECT_FLOAT_EQ(p.drawn.x, c.drawn.x) << c.what;
  EXPECT_FLOAT_EQ(p.drawn.y, c.drawn.y) << c.what;
  EXPECT_EQ(p.shown, c.shown) << c.what;
}

// Each axis is judged on its own. Below 5.8 the offset is drawn as it is, from there to just under
// 15 it is clamped to 5.8, and from exactly 15 on it is drawn at 18 with the sign kept. One axis
// at 18 hides the whole pin. So (14, 3) gives (5.8, 3) shown, while (0, 20) gives (0, 18) hidden.
// Edge-kept pins skip the far step, so (40, -7) gives (5.8, -5.8) shown, but a NaN hides even
// them.
INSTANTIATE_TEST_SUITE_P(
    Pins, PinPlacementCases,
    testing::Values(PinCase{"inside the square", {3, -2}, false, true, {3, -2}, true},
                    PinCase{"10 along x: on the edge", {10, 0}, false, true, {5.8f, 0}, true},
                    PinCase{"16 along x: hidden", {16, 0}, false, true, {18, 0}, false},
                    PinCase{"back at (14, 3): shown on the edge", {14, 3}, false, false, {5.8f, 3}, true},
                    PinCase{"exactly 15: hidden", {15, 0}, false, true, {18, 0}, false},
                    PinCase{"exactly -15: hidden", {-15, 0}, false, true, {-18, 0}, false},
                    PinCase{"just inside -15", {-14.99f, 0}, false, false, {-5.8f, 0}, true},
                    PinCase{"far along z only", {0, 20}, false, true, {0, 18}, false},
                    PinCase{"far on both", {-16, 30}, false, true, {-18, 18}, false},
                    PinCase{"edge-kept 40 away", {40, -7}, true, true, {5.8f, -5.8f}, true},
                    PinCase{"edge-kept hidden before: shown", {-40, 2}, true, false, {-5.8f, 2}, true},
                    PinCase{"a broken position: hidden", {kNaN, 0}, true, true, {18, 0}, false}));

// An edge-kept kind is never hidden by distance, so adding a kind to the rule changes what stays
// on the map at any range. The second list holds close neighbours such as 0 and 2 to catch a range
// test used in place of exact values.
TEST(PinPlacement, OnlyReachPinnedPlaceAndFindCharacterKindsStickToTheEdge) {
  for (int kind : {1, 11, 12}) EXPECT_TRUE(PinPlacement::IsEdgeKept(kind)) << kind;
  for (int kind : {0, 2, 6, 31, 33, 999}) EXPECT_FALSE(PinPlacement::IsEdgeKept(kind)) << kind;
}

// The drawn offset is multiplied by both scales and subtracted from the arrow's position on both
// axes: x is 20 - 414.12 = -394.12 and y is 40 + 214.2 = 254.2. The arrow's own z of 5 is dropped,
// and the result lies at z 0.
TEST(PinPlacement, TheDrawnOffsetTurnsIntoCanvasUnitsAroundTheArrow) {
  const glm::vec3 at = PinPlacement::WorldPosition({20, 40, 5}, {5.8f, -3}, 35.7f, 2.0f);
  EXPECT_FLOAT_EQ(at.x, 20 - 5.8f * 35.7f * 2);
  EXPECT_FLOAT_EQ(at.y, 40 + 3 * 35.7f * 2);
  EXPECT_FLOAT_EQ(at.z, 0);
}

// The player stands at (50, 50), so an object's offset is its coordinates minus 50. No HeroEvent
// is sent here: each test first puts in what the scan should find, then sends the event itself.
class OdinPins : public testing::Test {
 protected:
  OdinMapWorld w;
  void SetUp() override {
    w.Boot();
    w.PlayerAt(50, 50);
  }
};

TEST_F(OdinPins, AHostileTenAwayIsDrawnOnTheEdgeHiddenAtSixteenAndShownAgainAtFourteenThree) {
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 60, 50);
  w.Hero();
  engine::GameObject* pin = OdinMapWorld::PinOf(&raider->gameObject());
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->parent(), w.dots);
  EXPECT_EQ(OdinMapWorld::SpriteOf(pin), "targets/raider");
  // The event's scan makes the pin; its place on the map is read only after a frame step.
  w.Frame();
  EXPECT_TRUE(pin->activeSelf());
  EXPECT_NEAR(w.Drawn(pin).x, 5.8f, 1e-4);
  EXPECT_NEAR(w.Drawn(pin).y, 0.0f, 1e-4);

  // The offset is now 66 - 50 = 16, past the limit of 15, so the pin is switched off and parked at
  // 18.
  w.MoveTo(&raider->gameObject(), 66, 50);
  w.Frame();
  EXPECT_FALSE(pin->activeSelf());
  EXPECT_NEAR(w.Drawn(pin).x, 18.0f, 1e-4);

  // The offset is (14, 3): x is back under 15 and clamps to 5.8, y passes unchanged. The pin is
  // inactive at this point, so the frame step has to go on placing hidden pins or they would never
  // return.
  w.MoveTo(&raider->gameObject(), 64, 53);
  w.Frame();
  EXPECT_TRUE(pin->activeSelf());
  EXPECT_NEAR(w.Drawn(pin).x, 5.8f, 1e-4);
  EXPECT_NEAR(w.Drawn(pin).y, 3.0f, 1e-4);
}

TEST_F(OdinPins, AReachPinnedPlaceFortyAwayStaysOnTheEdgeAndIsNeverHidden) {
  w.Hero();
  engine::GameObject* place = w.PinnedWaypoint("Waypoint4", 11, "reach", 10, 53);
  w.Rescan();  // as the item factory asks once it set the waypoint's pin data
  engine::GameObject* pin = OdinMapWorld::PinOf(place);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(OdinMapWorld::SpriteOf(pin), "targets/reach");
  // The x offset stays 10 - 50 = -40, which would hide an ordinary pin. The z offsets are 3, 40
  // and -30, so the drawn y is 3, 5.8 and -5.8: inside, then clamped at either end.
  for (float z : {53.0f, 90.0f, 20.0f}) {
    w.MoveTo(place, 10, z);
    w.Frame();
    EXPECT_TRUE(pin->activeSelf()) << z;
    EXPECT_NEAR(w.Drawn(pin).x, -5.8f, 1e-4) << z;
    EXPECT_NEAR(w.Drawn(pin).y, std::clamp(z - 50.0f, -5.8f, 5.8f), 1e-4) << z;
  }
}

TEST_F(OdinPins, TheFirstPlacementOfANewObjectOnlyMakesItsPin) {
  w.Hero();
  engine::GameObject* crate = w.Pinnable("Crate", "", 52, 51);
  // Calling placePin directly, without a scan, makes one call equal to one placement. The first
  // call returns with the pin still at the template's position.
  w.odin->placePin(crate, "crate", "targets");
  engine::GameObject* pin = OdinMapWorld::PinOf(crate);
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(OdinMapWorld::SpriteOf(pin), "targets/crate");
  EXPECT_EQ(pin->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(pin->transform().localPosition(), glm::vec3(7, 7, 0));  // the template's, not placed yet

  // The second call finds the existing pin and now places it, at (52 - 50, 51 - 50) = (2, 1).
  w.odin->placePin(crate, "crate", "targets");
  EXPECT_EQ(OdinMapWorld::PinOf(crate), pin);  // made once
  EXPECT_NEAR(w.Drawn(pin).x, 2.0f, 1e-4);
  EXPECT_NEAR(w.Drawn(pin).y, 1.0f, 1e-4);
}

TEST_F(OdinPins, EachKindOfPinnableGetsItsPictureAndOnePinEach) {
  CharacterManager* chest = w.Enemy("Chest", OdinMapWorld::kCrate, 51, 50, /*chest=*/true);
  engine::GameObject* pinned = w.Pinnable("Marker", "Pinned", 52, 50);
  engine::GameObject* loot = w.Pinnable("Bag", "", 53, 50);
  // The picture's name comes from the store's pinType. The Bare object below leaves it unset and
  // so gets no pin.
  loot->GetComponent<PinDataStore>()->pinType = "crate";
  engine::GameObject* bare = w.Pinnable("Bare", "", 54, 50);  // no picture: no pin
  w.Hero();
  engine::GameObject* place = w.PinnedWaypoint("Waypoint2", 12, "reach", 55, 50);  // a store and a waypoint
  w.Rescan();
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(&chest->gameObject())), "targets/crate");
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(pinned)), "targets/pin4");
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(loot)), "targets/crate");
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(place)), "targets/reach");
  EXPECT_EQ(OdinMapWorld::PinOf(bare), nullptr);
  // Chest, Marker, Bag and Waypoint2 make four. A fifth child would mean that the waypoint, which
  // can be found both as a store and as a waypoint, got two pins, or that Bare got one.
  EXPECT_EQ(w.dots->childCount(), 4u);
}

TEST_F(OdinPins, ADyingCharacterLosesItsPinInTheScanItsDeathCausesAndIsNotPlacedAfter) {
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 52, 50);
  w.Hero();
  w.Frame();
  ASSERT_NE(OdinMapWorld::PinOf(&raider->gameObject()), nullptr);
  raider->hp = 0;
  raider->HPCheck();  // the death's rescan
  w.Frame();
  EXPECT_EQ(OdinMapWorld::PinOf(&raider->gameObject()), nullptr);
  ASSERT_EQ(w.odin->EnemyItems.size(), 1u);  // listed, not placed, until the next scan
  // A placement makes a pin whenever the object has none, so a frame step that did not skip the
  // dead character still in the list would bring its pin back here.
  w.Frame();
  EXPECT_EQ(OdinMapWorld::PinOf(&raider->gameObject()), nullptr);
  EXPECT_EQ(w.dots->childCount(), 0u);
}

// The frame step walks the lists of the last scan and does not search the world. Whoever adds a
// pinnable object during play must ask for a rescan, or it stays without a pin however many frames
// pass.
TEST_F(OdinPins, TheFrameStepPlacesOnlyWhatTheLastScanFound) {
  w.Hero();
  CharacterManager* late = w.Enemy("Late", OdinMapWorld::kRaider, 52, 50);
  w.Frame();
  w.Frame();
  EXPECT_EQ(OdinMapWorld::PinOf(&late->gameObject()), nullptr);
  w.Rescan();
  EXPECT_NE(OdinMapWorld::PinOf(&late->gameObject()), nullptr);
}

TEST_F(OdinPins, TheFrameStepDropsDestroyedEntriesAndKeepsInactiveCharacters) {
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 52, 50);
  CharacterManager* gone = w.Enemy("Gone", OdinMapWorld::kRaider, 53, 50);
  engine::GameObject* pinned = w.Pinnable("Marker", "Pinned", 52, 50);
  engine::GameObject* kept = w.Pinnable("Marker2", "Pinned", 52, 51);
  engine::GameObject* bag = w.Pinnable("Bag", "", 53, 50);
  engine::GameObject* bag2 = w.Pinnable("Bag2", "", 53, 51);
  // The picture has to be set before the HeroEvent, because the scan passes over a store without
  // one.
  for (auto* b : {bag, bag2}) b->GetComponent<PinDataStore>()->pinType = "crate";
  w.Hero();
  // From here one entry of each pair is spoiled in its own way: a character and a pinned object
  // are destroyed, and a store loses its picture while its object lives on. The raider is only
  // made inactive, which must not cost it its place in the list.
  raider->isActive = false;
  w.e().Destroy(&gone->gameObject());
  w.e().Destroy(pinned);
  bag->GetComponent<PinDataStore>()->pinType = "";
  w.Frame();
  ASSERT_EQ(w.odin->EnemyItems.size(), 1u);
  EXPECT_EQ(w.odin->EnemyItems[0].Get(), &raider->gameObject());
  ASSERT_EQ(w.odin->PinnedItems.size(), 1u);
  EXPECT_EQ(w.odin->PinnedItems[0].Get(), kept);
  ASSERT_EQ(w.odin->LootItems.size(), 1u);  // only a store with a picture stays
  EXPECT_EQ(w.odin->LootItems[0].Get(), bag2->GetComponent<PinDataStore>());
}

// The scan draws a pinned object with "targets/pin4", but the frame step builds the path from the
// list's own name. A pin remade between scans therefore finds no such sprite and keeps the
// template's picture.
TEST_F(OdinPins, APinDestroyedBetweenScansIsMadeAgainByTheFrameStepWithTheListsPicture) {
  engine::GameObject* pinned = w.Pinnable("Marker", "Pinned", 52, 50);
  w.Hero();
  w.e().Destroy(OdinMapWorld::PinOf(pinned));
  w.Frame();
  engine::GameObject* again = OdinMapWorld::PinOf(pinned);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(OdinMapWorld::SpriteOf(again), "targets/blank");  // "targets/Pinned" is no picture here
}

// A missing static row costs its pin only: the step goes on, the level counts as started.
struct MissingRowCase {
  const char* what;
  int typeId;
  bool chest;
  const char* logged;
};

class OdinMissingRows : public testing::TestWithParam<MissingRowCase> {};

TEST_P(OdinMissingRows, NoPinALogAndTheGameStartedStepRunsOn) {
  const MissingRowCase& c = GetParam();
  OdinMapWorld w;
  w.Boot();
  w.PlayerAt(50, 50);
  CharacterManager* bad = w.Enemy("Bad", c.typeId, 51, 50, c.chest);
  CharacterManager* good = w.Enemy("Good", OdinMapWorld::kRaider, 52, 50);
  // The counter text and the distance start at values the step never leaves behind. Finding "0"
  // and 5.8 afterwards proves that the step ran on past the bad row.
  w.odin->taskCounter = w.e().CreateObject("Counter", w.gui);
  w.odin->taskCounter.Get()->AddComponent<engine::TextMesh>()->text = "-";
  w.odin->minimapDistance = 1.0f;
  engine::LogCapture log;
  EXPECT_NO_THROW(w.Hero());
  EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  EXPECT_EQ(OdinMapWorld::PinOf(&bad->gameObject()), nullptr) << c.what;
  EXPECT_NE(OdinMapWorld::PinOf(&good->gameObject()), nullptr) << c.what;
  EXPECT_TRUE(w.odin->isGameStarted) << c.what;
  EXPECT_FLOAT_EQ(w.odin->minimapDistance, 5.8f) << c.what;
  EXPECT_EQ(w.odin->taskCounter.Get()->GetComponent<engine::TextMesh>()->text, "0") << c.what;
  EXPECT_GE(w.r.w.odinRedraws, 1) << c.what;  // the item factory's pin rebuild ran
}

// The cases also fix which table is read: an ordinary kind is looked up in EnemiesTypes, while a
// chest, or a character whose kind is 0, is looked up in Characters.
INSTANTIATE_TEST_SUITE_P(
    Pins, OdinMissingRows,
    testing::Values(MissingRowCase{"kind without its row", OdinMapWorld::kNoRow, false, "no EnemiesTypes row 999"},
                    MissingRowCase{"chest without its row", OdinMapWorld::kNoRow, true, "no Characters row 999"},
                    MissingRowCase{"no kind", 0, false, "no Characters row 0"}));

// Content without the pins' parent or template: no pin, a line, the level still starts.
struct MissingContentCase {
  const char* what;
  bool dots;
  bool pinTemplate;
  const char* logged;
};

class OdinPinsBadContent : public testing::TestWithParam<MissingContentCase> {};

TEST_P(OdinPinsBadContent, NoPinIsMadeAndThatIsLogged) {
  const MissingContentCase& c = GetParam();
  OdinMapWorld w;
  // The template is taken away before booting, so the HUD never sees it.
  if (!c.pinTemplate) w.RemoveResource("PinObject");
  w.Boot(c.dots);
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 1, 0);
  engine::LogCapture log;
  w.Hero();
  // The first placement of an object only makes its pin, so further frames give the step more
  // chances to make one, and it must still make none.
  w.Frame();
  w.Frame();
  EXPECT_EQ(OdinMapWorld::PinOf(&raider->gameObject()), nullptr) << c.what;
  EXPECT_TRUE(log.Contains(c.logged)) << c.what;
  EXPECT_TRUE(w.odin->isGameStarted) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Pins, OdinPinsBadContent,
                         testing::Values(MissingContentCase{"no Enemy Dots", false, true, "no \"Enemy Dots\""},
                                         MissingContentCase{"no PinObject", true, false, "PINS: no pin made"}));

// The two events and the frame between them each try to pin the raider again. Without the
// once-only rule the same line would fill the log frame after frame.
TEST(OdinPinsBadTemplate, AMissingTemplateIsLoggedOnce) {
  OdinMapWorld w;
  w.RemoveResource("PinObject");
  w.Boot();
  w.Enemy("Raider", OdinMapWorld::kRaider, 1, 0);
  engine::LogCapture log;
  w.Hero();
  w.Frame();
  w.Hero();
  EXPECT_EQ(log.Count("PINS: no pin made"), 1u);
}

// Both raiders ask for the same missing sprite, so the single log line shows that the report is
// kept per picture, not per pin. The pins are still made.
TEST(OdinPinsBadTemplate, AMissingPictureKeepsTheTemplatesAndIsLoggedOnce) {
  OdinMapWorld w;
  w.RemoveResource("targets/raider");
  w.Boot();
  CharacterManager* a = w.Enemy("A", OdinMapWorld::kRaider, 1, 0);
  CharacterManager* b = w.Enemy("B", OdinMapWorld::kRaider, 2, 0);
  engine::LogCapture log;
  w.Hero();
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(&a->gameObject())), "targets/blank");
  EXPECT_EQ(OdinMapWorld::SpriteOf(OdinMapWorld::PinOf(&b->gameObject())), "targets/blank");
  EXPECT_EQ(log.Count("no sprite \"targets/raider\""), 1u);
}

}  // namespace
