// The story tracks: a new game's first step, the re-announce in every level scene, switching,
// adding and completing targets, popups and friendly routes that move the story on.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "tests/support/level/StoryWorld.hpp"

namespace level_test {
namespace {

using Lines = std::vector<std::string>;

TEST(StoryTracks, NewGameStoresStepOneThenAddsItsTargetThenRequestsItsPopup) {
  StoryWorld w;
  w.Start();
  Lines seen;
  w.onSend = [&](const std::string& line) {
    if (line == "TargetEvent New 1") {
      // Listeners of the new target already read the new step.
      seen.push_back("step " + std::to_string(w.Variable("main_scenario_id")));
    }
    if (line == "PopupEvent Request 1") {
      auto row = w.TargetRow(1);
      seen.push_back(row ? "row from " + row->sender.value_or("(none)") : "no row");
    }
  };
  w.Hero(HeroEvent::Status::Ready);
  EXPECT_EQ(w.log, (Lines{"TargetEvent New 1", "PopupEvent Request 1", "ScenarioEvent Began Main 1"}));
  EXPECT_EQ(seen, (Lines{"step 1", "row from trader"}));
  EXPECT_EQ(w.Variable("main_scenario_id"), 1);
  ASSERT_EQ(w.Targets().size(), 1u);
  EXPECT_EQ(w.Targets()[0]->completed, 0);
  EXPECT_FALSE(w.Targets()[0]->enemies_id.has_value());
}

TEST(StoryTracks, ReadyInALaterSceneReannouncesWithoutTargetOrPopup) {
  StoryWorld w;
  w.world.EditDictionary(StepSql("MainScenario", 50, 1, 1, 60, 1) + StepSql("ExtraScenario", 51, 3, 1, 0, 0) +
                         FriendlyRouteSql(60, 9));
  w.Start();
  w.Progress().SetVariable("main_scenario_id", 50);
  w.Progress().SetVariable("extra_scenario_id", 51);
  w.Hero(HeroEvent::Status::Ready);
  EXPECT_EQ(w.log, (Lines{"ScenarioEvent Began Main 50", "RouteEvent Began friendly 60", "RouteEvent Began enemies 1",
                          "ScenarioEvent Began Extra 51"}));
  EXPECT_TRUE(w.Targets().empty());
  EXPECT_EQ(w.Variable("main_scenario_id"), 50);
}

TEST(StoryTracks, AStepWithNothingOnlyBeginsAndEndsItsPredecessor) {
  StoryWorld w;
  w.world.EditDictionary(StepSql("MainScenario", 50, 0, 0));
  w.Start();
  w.story->SwitchMainScenario(1);
  w.log.clear();
  w.story->SwitchMainScenario(50);
  EXPECT_EQ(w.log, (Lines{"ScenarioEvent Ended Main 1", "ScenarioEvent Began Main 50"}));
}

TEST(StoryTracks, SwitchingToTheCurrentStepRunsItAgainWithoutASecondRow) {
  StoryWorld w;
  w.Start();
  w.story->SwitchMainScenario(2);  // target 2, no popup, enemy route 1
  w.log.clear();
  w.story->SwitchMainScenario(2);
  EXPECT_EQ(w.log, (Lines{"ScenarioEvent Ended Main 2", "ScenarioEvent Began Main 2", "RouteEvent Began enemies 1"}));
  w.log.clear();
  w.story->SwitchMainScenario(1);
  w.story->SwitchMainScenario(1);  // its popup again, no second row of target 1
  EXPECT_EQ(w.Count("PopupEvent Request 1"), 2);
  EXPECT_EQ(w.Count("TargetEvent New 1"), 1);
  EXPECT_EQ(w.Targets().size(), 2u);
}

TEST(StoryTracks, AddTargetRefusesTheSameTargetFromTheSameSender) {
  StoryWorld w;
  w.Start();
  EXPECT_TRUE(w.story->AddTarget(2, std::string("trader")));
  EXPECT_FALSE(w.story->AddTarget(2, std::string("trader")));
  EXPECT_TRUE(w.story->AddTarget(2, std::string("smith")));
  EXPECT_TRUE(w.story->AddTarget(2, std::nullopt));
  EXPECT_FALSE(w.story->AddTarget(2, std::nullopt));  // none equals none
  EXPECT_EQ(w.Count("TargetEvent New 2"), 3);
  ASSERT_EQ(w.Targets().size(), 3u);
  auto row = w.story->AddTarget(16, std::string("trader"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->item_id, 92);  // copied from the static target
  EXPECT_EQ(row->item_number, 0);
  EXPECT_EQ(row->got_prize, 0);
}

TEST(StoryTracks, CompletingChainsMainFirstThenExtra) {
  StoryWorld w;
  w.Start();
  w.story->CompleteTarget(w.Dictionary().GetRowData<DictTypes::Targets>(1));  // next main 2, next extra 1
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 1", "TargetEvent New 2", "ScenarioEvent Began Main 2",
                          "RouteEvent Began enemies 1", "TargetEvent New 3", "ScenarioEvent Began Extra 1"}));
  EXPECT_EQ(w.Variable("main_scenario_id"), 2);
  EXPECT_EQ(w.Variable("extra_scenario_id"), 1);
}

TEST(StoryTracks, CompletingATargetWithoutNextExtraEndsTheRunningSideStory) {
  StoryWorld w;
  w.Start();
  w.Progress().SetVariable("extra_scenario_id", 1);
  w.story->CompleteTarget(w.Dictionary().GetRowData<DictTypes::Targets>(2));  // names no next step
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 2", "ScenarioEvent Ended Extra 1"}));
  EXPECT_EQ(w.Variable("extra_scenario_id"), 0);
  w.log.clear();
  w.story->CompleteTarget(w.Dictionary().GetRowData<DictTypes::Targets>(2));  // nothing runs: nothing ends
  EXPECT_EQ(w.log, (Lines{"TargetEvent Completed 2"}));
}

TEST(StoryTracks, AClosedPopupSwitchesTheTracksItNames) {
  StoryWorld w;
  w.world.EditDictionary(PopupSql(70, "smith", 2, 1));
  w.Start();
  w.ClosePopup(70);
  EXPECT_EQ(w.Variable("main_scenario_id"), 2);
  EXPECT_EQ(w.Variable("extra_scenario_id"), 1);
  // Request and Show are not the director's.
  w.log.clear();
  auto show = std::make_shared<PopupEvent>();
  show->action = PopupEvent::Actions::Show;
  show->popupID = 70;
  show->popupData = w.Dictionary().GetRowData<DictTypes::Popups>(70);
  w.Send(show);
  EXPECT_TRUE(w.log.empty());
}

TEST(StoryTracks, AFriendlyRouteAtItsEndEndsBeforeTheStepSwitch) {
  StoryWorld w;
  w.world.EditDictionary(FriendlyRouteSql(60, 9, 2, 0));
  w.Start();
  w.Reached(8, 4, 60);  // another waypoint: nothing
  EXPECT_TRUE(w.log.empty());
  w.Reached(9, 4, 60);
  ASSERT_FALSE(w.log.empty());
  EXPECT_EQ(w.log[0], "RouteEvent Ended friendly 60");
  EXPECT_EQ(w.log[1], "TargetEvent New 2");
  EXPECT_EQ(w.Variable("main_scenario_id"), 2);
  // A hostile route's end is announced; the story does not move.
  w.log.clear();
  w.Reached(6, 1, 0, 1);
  EXPECT_EQ(w.log, (Lines{"RouteEvent Ended enemies 1"}));
  auto left = std::make_shared<WaypointEvent>();
  left->status = WaypointEvent::Status::Leaved;
  left->waypointID = 6;
  left->characterID = 1;
  left->enemiesRouteID = 1;
  w.Send(left);
  EXPECT_EQ(w.log.size(), 1u);
}

TEST(StoryTracks, AMissingRowStopsTheHandlerKeepingWhatItStored) {
  StoryWorld w;
  w.world.EditDictionary(StepSql("MainScenario", 50, 999, 0) + PopupSql(70, "smith", 50, 0) +
                         StepSql("MainScenario", 51, 1, 998) + StepSql("MainScenario", 52, 1, 1, 997, 1) +
                         PopupSql(72, "smith", 52, 0));
  w.Start();
  engine::LogCapture capture;
  w.ClosePopup(70);  // step 50's target 999 is missing
  EXPECT_EQ(w.Variable("main_scenario_id"), 50);  // stored before the target was read
  EXPECT_TRUE(w.Targets().empty());
  EXPECT_TRUE(capture.Contains("No row with ID 999"));
  EXPECT_TRUE(w.log.empty());
  // A missing popup of the step's sender: the variable stays, nothing is added.
  w.story->OnPopupEvent([&] {
    auto ev = std::make_shared<PopupEvent>();
    ev->action = PopupEvent::Actions::Close;
    ev->popupID = 71;
    ev->popupData = std::make_shared<DictTypes::Popups>();
    ev->popupData->next_main_scenario = 51;
    return ev;
  }());
  EXPECT_EQ(w.Variable("main_scenario_id"), 51);
  EXPECT_TRUE(capture.Contains("No row with ID 998"));
  EXPECT_TRUE(w.Targets().empty());
  // A step whose friendly route is missing: target, popup and Began are out, then it stops before
  // the hostile route.
  w.log.clear();
  w.ClosePopup(72);
  EXPECT_TRUE(capture.Contains("No row with ID 997"));
  EXPECT_EQ(w.Variable("main_scenario_id"), 52);
  EXPECT_EQ(w.log, (Lines{"ScenarioEvent Ended Main 51", "TargetEvent New 1", "PopupEvent Request 1",
                          "ScenarioEvent Began Main 52"}));
  // The listener stays registered: the next event is handled.
  w.log.clear();
  w.Progress().SetVariable("main_scenario_id", 51);
  w.Hero(HeroEvent::Status::Ready);
  EXPECT_EQ(w.Count("ScenarioEvent Began Main 51"), 1);
}

}  // namespace
}  // namespace level_test
