/*
 * Compares the whole text that EventTraceText gives for an event with an expected string. That
 * text is a line with the event's type name, then its fields as name, colon, value and three
 * spaces. The table mixes default-built events with filled ones, so a renamed, moved or newly
 * defaulted field fails its row.
 */
#include "foundation/events/EventTrace.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "foundation/events/EventHosts.hpp"

namespace {

TEST(EventTrace, FieldsInDeclarationOrderWithTheirDefaultsAndPlainTexts) {
  engine::Engine engine;
  engine::GameObject* chest = engine.CreateObject("Chest 3");

  SearchCorpseEvent search;
  search.status = SearchCorpseEvent::Status::ShowWindow;
  search.gameObject = chest;
  // Two null pointers are enough here, since the trace prints the element count, `[2 items]`.
  search.lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(2);
  SearchCorpseEvent searchOfGone;
  searchOfGone.gameObject = engine.CreateObject("Gone");
  // No frame runs after this, so the object is dying but not yet freed, and its name must already
  // print as blank.
  engine.Destroy(&*searchOfGone.gameObject);
  EnemyHPEvent hp;
  hp.hpPerc = 12.5f;
  hp.enemyId = -4;
  BridgeEvent bridge;
  bridge.bridgeComponents = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  // The trace has no name for 7, so it falls back to the number: `status: 7`.
  bridge.status = static_cast<BridgeEvent::Status>(7);

  struct Case {
    std::string trace, expected;
  };
  const Case cases[] = {
      {EventTraceText(UpdateStatusEvent{}), "EVENT: UpdateStatusEvent\ntype:    number: 0   text:    status: True   "},
      {EventTraceText(InfoShowEvent{}), "EVENT: InfoShowEvent\nimage:    text:    duration: 3   "},
      {EventTraceText(TestEvent{}), "EVENT: TestEvent\nphase: began   "},
      {EventTraceText(LevelUpEvent{}), "EVENT: LevelUpEvent\n"},
      {EventTraceText(PopupEvent{}), "EVENT: PopupEvent\naction: Request   popupID: 0   popupData:    "},
      {EventTraceText(search),
       "EVENT: SearchCorpseEvent\nstatus: ShowWindow   gameObject: Chest 3   lootItems: [2 items]   searchTime: 3   "
       "genericSearch: False   "},
      {EventTraceText(searchOfGone),
       "EVENT: SearchCorpseEvent\nstatus: StartSearch   gameObject:    lootItems:    searchTime: 3   "
       "genericSearch: False   "},
      {EventTraceText(hp), "EVENT: EnemyHPEvent\nhpPerc: 12.5   enemyId: -4   isCharacterID: False   "},
      {EventTraceText(bridge), "EVENT: BridgeEvent\nbridgeComponents: [0 items]   bridge:    status: 7   "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.trace, c.expected);
}

}  // namespace
