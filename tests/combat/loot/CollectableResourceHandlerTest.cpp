// Searchable scenery: its item entry at scene start, activation by its level event, and the
// end of its search.
#include <gtest/gtest.h>

#include "combat/loot/CollectableResourceHandler.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

class Lootable : public ::testing::Test {
 protected:
  CombatWorld w;
  void SetUp() override { w.Boot(); }
  // Both ids have to be in place before the first frame, since the tests read lootDrop only after
  // w.Frames(1). An eventID of 0 stands for a prop that no event owns.
  CollectableResourceHandler* Add(int itemID, int eventID = 0) {
    engine::GameObject* go = w.engine().CreateObject("Medkit");
    go->SetTag("DeadEnemyWithLoot");
    go->AddComponent<engine::Outline>();
    auto* h = go->AddComponent<CollectableResourceHandler>();
    h->itemID = itemID;  // set after adding, as the director does
    h->eventID = eventID;
    return h;
  }
  // Posts the end of a search straight to the bus without running one, so `left` alone decides
  // whether the prop counts as emptied: one row keeps its loot, an empty list cleans it.
  void End(CollectableResourceHandler* h, LootList left) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = SearchCorpseEvent::Status::EndSearch;
    ev->gameObject = &h->gameObject();
    ev->lootItems = std::move(left);
    w.Bus().Invoke(ev);
  }
};

TEST_F(Lootable, ItsItemEntersTheLootAtSceneStart) {
  CollectableResourceHandler* h = Add(16);
  CollectableResourceHandler* none = Add(0);
  w.Frames(1);
  // Item 16 gives exactly one row with a count of "1"; item 0 gives no row, so the list stays
  // empty.
  ASSERT_EQ(h->lootDrop->size(), 1u);
  const auto& row = *(*h->lootDrop)[0];
  EXPECT_EQ(row.id, 0);
  EXPECT_EQ(row.item_id, 16);
  EXPECT_EQ(row.placement, 0);
  EXPECT_EQ(row.count.value_or(""), "1");
  EXPECT_TRUE(none->lootDrop->empty());
}

// Emptying destroys a prop with eventID 0, while one with eventID 4 stays and only loses its loot
// tag. The destroyed case's tag is never compared.
TEST_F(Lootable, TheEndOfItsSearch) {
  struct Case {
    const char* name;
    int eventID;
    bool itemsLeft;
    bool destroyed;
    const char* tag;
  } cases[] = {
      {"items left", 0, true, false, "DeadEnemyWithLoot"},
      {"emptied", 0, false, true, ""},
      {"an event's prop emptied", 4, false, false, "DeadEnemy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectableResourceHandler* h = Add(16, c.eventID);
    w.Frames(1);
    // Lit beforehand, so that an unlit outline afterwards can only come from the search's end.
    h->gameObject().GetComponent<engine::Outline>()->SetHighlighted(true);
    // Taken before the end, because `h` dangles once the prop is destroyed; nothing may go through
    // `h` until the handle has been tested.
    engine::Handle<CollectableResourceHandler> handle(h);
    End(h, c.itemsLeft ? combat_test::Loot({{16, 0}}) : NewLootList());
    w.Frames(1);
    ASSERT_EQ(!handle, c.destroyed);
    if (!handle) continue;
    EXPECT_EQ(h->gameObject().tag(), c.tag);
    EXPECT_EQ(h->gameObject().GetComponent<engine::Outline>()->highlighted, c.itemsLeft);
    EXPECT_EQ(h->isCleaned, !c.itemsLeft);
    // An emptied prop is not lit again by its event.
    h->gameObject().GetComponent<engine::Outline>()->SetHighlighted(false);
    h->SetItemActive();
    EXPECT_EQ(h->isOpened, c.itemsLeft);
    w.engine().Destroy(&h->gameObject());
  }
}

TEST_F(Lootable, ActivationLightsItAndPlaysItsAnimationOnce) {
  CollectableResourceHandler* h = Add(16, 4);
  auto* animator = h->gameObject().AddComponent<engine::Animator>();
  animator->SetController(w.CharacterController());
  h->playAnimation = "Sad Idle";
  w.Frames(1);
  h->SetItemActive();
  w.Frames(1);
  EXPECT_TRUE(h->isOpened);
  EXPECT_TRUE(h->gameObject().GetComponent<engine::Outline>()->highlighted);
  EXPECT_EQ(animator->currentStateName(0), "Sad Idle");
  // Back to Idle with no fade, so a second play would show as "Sad Idle" again.
  animator->CrossFade("Idle", 0.0f);
  w.Frames(1);
  h->SetItemActive();  // opened already: no second play
  w.Frames(1);
  EXPECT_EQ(animator->currentStateName(0), "Idle");
}

}  // namespace
