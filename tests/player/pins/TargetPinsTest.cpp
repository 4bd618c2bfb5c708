// Minimap pin data on the active scene's waypoints: open targets of the scene by kind, the
// buildings the story has reached, and the rebuild on every target event.
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "player/cells/IWaypointLookup.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {
namespace {

using Pin = std::pair<std::string, int>;
// The value PinOf gives for a waypoint without a pin: an empty icon and kind 0.
const Pin kNone{"", 0};

// One static target and its progress row, with the pins expected afterwards. The sender belongs to
// the progress row and the icon to the static one; for kind 33 the sender is the icon shown, so
// "trader" wins over "box" and no sender means no pin.
struct TargetCase {
  const char* name;
  int type, finishZone;
  const char* icon;  // static target_icon
  const char* location;
  int completed;
  std::optional<std::string> sender;
  Pin onWaypoint3, onZonePoint7;  // waypoint 3; waypoint 8, which stands for zone point 7
};

// Waypoint 7 is never pinned: kind 33 looks at zone points, the others at waypoint numbers.
TEST(UpdateTargetPins, PinsOpenTargetsOfTheSceneByKind) {
  const std::vector<TargetCase> cases = {
      {"kind 11 on its waypoint", 11, 3, "reach", "Location1", 0, std::nullopt, {"reach", 11}, kNone},
      {"kind 12 on its waypoint", 12, 3, "bandit", "Location1", 0, std::nullopt, {"bandit", 12}, kNone},
      {"kind 33 on its zone point, with the sender's icon", 33, 7, "box", "Location1", 0, "trader", kNone,
       {"trader", 33}},
      {"kind 33 without a sender", 33, 7, "box", "Location1", 0, std::nullopt, kNone, kNone},
      {"kind 1 has no pin", 1, 3, "reach", "Location1", 0, std::nullopt, kNone, kNone},
      {"another scene's target", 11, 3, "reach", "Base", 0, std::nullopt, kNone, kNone},
      {"completed", 11, 3, "reach", "Location1", 1, std::nullopt, kNone, kNone},
      {"no icon", 11, 3, "", "Location1", 0, std::nullopt, kNone, kNone},
      {"no finish zone", 11, 0, "reach", "Location1", 0, std::nullopt, kNone, kNone},
  };
  // Each case builds its own world, so pins and redraw counts start afresh.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CellsWorld w;
    // Both tables are emptied first, so row 50 is the only static source of a pin. The progress
    // row refers to it through target_dict_id.
    w.world.EditDictionary("DELETE FROM Buildings; DELETE FROM Targets;"
                           "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES (50, " +
                           std::to_string(c.type) + ", " + std::to_string(c.finishZone) + ", '" + c.icon + "', '" +
                           c.location + "')");
    w.BootFactory();
    auto target = std::make_shared<MetricsTypes::Targets>();
    target->target_dict_id = 50;
    target->completed = c.completed;
    target->sender = c.sender;
    w.Progress().AddRowData(target);
    auto* wp3 = w.AddWaypoint(3);
    auto* wp7 = w.AddWaypoint(7);
    // The second argument is the zone point. With finish zone 7, a kind 33 target must pin this
    // waypoint and pass over the one numbered 7.
    auto* wp8 = w.AddWaypoint(8, 7);

    w.factory->updateTargetPins();

    EXPECT_EQ(PinOf(wp3), c.onWaypoint3);
    EXPECT_EQ(PinOf(wp8), c.onZonePoint7);
    EXPECT_EQ(PinOf(wp7), kNone);
    // The map is redrawn once per pass, even when the pass pins nothing.
    EXPECT_EQ(w.odinRedraws, 1);
  }
}

TEST(UpdateTargetPins, ATargetWithoutItsStaticRowIsSkippedAndTheOthersStillPin) {
  CellsWorld w;
  w.world.EditDictionary("DELETE FROM Buildings; DELETE FROM Targets;"
                         "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES "
                         "(50, 11, 3, 'reach', 'Location1')");
  w.BootFactory();
  // The unknown id 999 is added ahead of 50, so a pass that gave up at the missing row would leave
  // waypoint 3 without its pin.
  for (int dictId : {999, 50}) {
    auto target = std::make_shared<MetricsTypes::Targets>();
    target->target_dict_id = dictId;
    w.Progress().AddRowData(target);
  }
  auto* wp3 = w.AddWaypoint(3);
  engine::LogCapture log;
  w.factory->updateTargetPins();
  EXPECT_EQ(PinOf(wp3), (Pin{"reach", 11}));
  EXPECT_TRUE(log.Contains("names no static target 999"));
  EXPECT_EQ(w.odinRedraws, 1);
}

// The factory asks any component of the waypoint port, not the level's waypoint class itself.
class PortOnlyWaypoint : public engine::Behaviour, public IWaypointLookup {
 public:
  // This matches the target's finish zone 3 in the test below, which lets a kind 11 pin land on
  // the object.
  int WaypointId() const override { return 3; }
  int ZonePointId() const override { return 0; }
};

TEST(UpdateTargetPins, WaypointsAreReachedThroughThePort) {
  CellsWorld w;
  w.world.EditDictionary("DELETE FROM Buildings; DELETE FROM Targets;"
                         "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES "
                         "(50, 11, 3, 'reach', 'Location1')");
  w.BootFactory();
  auto target = std::make_shared<MetricsTypes::Targets>();
  target->target_dict_id = 50;
  w.Progress().AddRowData(target);
  // The waypoint is put together by hand from the tag and the port component, without AddWaypoint,
  // so nothing but the interface can supply its number.
  auto* go = w.world.engine.CreateObject("Waypoint3");
  go->SetTag("Waypoint");
  go->AddComponent<PortOnlyWaypoint>();
  w.factory->updateTargetPins();
  EXPECT_EQ(PinOf(go), (Pin{"reach", 11}));
}

// The buildings all belong to Base, the scene whose targets get no pin in the table above, yet
// they are pinned here: the scene name does not filter them. Their pins carry kind 999.
TEST(UpdateTargetPins, BuildingsReachedByTheStoryPinTheirWaypointInAnyScene) {
  CellsWorld w;
  w.world.EditDictionary(
      "DELETE FROM Buildings; DELETE FROM Targets;"
      "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES (50, 11, 3, 'reach', "
      "'Location1');"
      "INSERT INTO Buildings (id, scene_name, icon, waypoint_id, min_main_scenario) VALUES"
      " (1, 'Base', 'house', 5, 2), (2, 'Base', 'mill', 6, 3), (3, 'Base', 'well', 3, 0),"
      " (4, 'Base', 'old', 9, 1), (5, 'Base', 'new', 9, 2), (6, 'Base', 'none', 0, 0)");
  w.BootFactory();
  // With 2.7 the step of 2 counts as reached and the step of 3 does not, so the value must not be
  // rounded up.
  w.Progress().SetVariable("main_scenario_id", 2.7);
  auto target = std::make_shared<MetricsTypes::Targets>();
  target->target_dict_id = 50;
  w.Progress().AddRowData(target);
  auto* wp3 = w.AddWaypoint(3);
  auto* wp5 = w.AddWaypoint(5);
  auto* wp6 = w.AddWaypoint(6);
  auto* wp9 = w.AddWaypoint(9);
  // Building 6 is open from step 0 but has waypoint id 0, which means no waypoint. This object
  // numbered 0 shows that the id is not matched literally.
  auto* wp0 = w.AddWaypoint(0);
  engine::LogCapture log;

  w.factory->updateTargetPins();

  EXPECT_EQ(PinOf(wp5), (Pin{"house", 999}));
  EXPECT_EQ(PinOf(wp6), kNone);                // its step is not reached
  EXPECT_EQ(PinOf(wp3), (Pin{"well", 999}));   // the building replaces the target's pin
  EXPECT_EQ(PinOf(wp9), (Pin{"new", 999}));    // two on one waypoint: the later row
  EXPECT_TRUE(log.Contains("share waypoint 9"));
  EXPECT_EQ(PinOf(wp0), kNone);
}

// The first rebuild is called directly and the second comes from the event alone, which takes
// odinRedraws from 1 to 2. The completed target loses its pin while the building's pin is set
// again.
TEST(UpdateTargetPins, EveryTargetEventRebuildsAndCompletedTargetsLoseTheirPins) {
  CellsWorld w;
  w.world.EditDictionary(
      "DELETE FROM Buildings; DELETE FROM Targets;"
      "INSERT INTO Targets (id, target_type, finish_zone, target_icon, location_name) VALUES (50, 11, 3, 'reach', "
      "'Location1');"
      "INSERT INTO Buildings (id, scene_name, icon, waypoint_id, min_main_scenario) VALUES (1, 'Base', 'house', 5, 0)");
  w.BootFactory();
  auto target = std::make_shared<MetricsTypes::Targets>();
  target->target_dict_id = 50;
  w.Progress().AddRowData(target);
  auto* wp3 = w.AddWaypoint(3);
  auto* wp5 = w.AddWaypoint(5);
  w.factory->updateTargetPins();
  ASSERT_EQ(PinOf(wp3), (Pin{"reach", 11}));
  // A stand-alone object plays the drawn minimap pin. The local handle keeps watching it after the
  // store has let go of its own.
  engine::Handle<engine::GameObject> minimapPin(w.world.engine.CreateObject("pin"));
  wp3->GetComponent<PinDataStore>()->pin = minimapPin;

  // The completion is saved to the progress row before the event goes out, so the rebuild finds
  // the target already closed.
  target->completed = 1;
  w.Progress().UpdateRowData(target);
  auto ev = std::make_shared<TargetEvent>();
  ev->status = TargetEvent::Status::Completed;
  ev->targetID = 50;
  G::O->EventsServer->Invoke(ev);
  w.world.Frames(1);

  EXPECT_EQ(PinOf(wp3).first, "");
  EXPECT_FALSE(wp3->GetComponent<PinDataStore>()->pin);
  // An empty handle here means the object itself was destroyed, not just dropped from the
  // waypoint's store.
  EXPECT_FALSE(minimapPin);
  EXPECT_EQ(PinOf(wp5), (Pin{"house", 999}));
  EXPECT_EQ(w.odinRedraws, 2);
}

}  // namespace
}  // namespace player_test
