// The body scan: search and highlight reach, the button's mode, the revival of downed friends;
// and the search it starts: what is searched, the kneeling pose and its release.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/Input.hpp"
#include "engine/view/Camera.hpp"
#include "foundation/events/BridgeComponents.hpp"
#include "level/manager/BodyScan.hpp"
#include "level/world/BridgeManager.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;
using combat_test::Loot;

// Fixture with one director and one survivor, wired to each other by hand. Distances in the tests
// are measured from the survivor at the origin. Most tests call the scan or the search directly;
// those about timing run frames instead.
class Scan : public ::testing::Test {
 protected:
  // Declared before the world, so it is destroyed after it and still captures what the world logs
  // while it is torn down.
  engine::LogCapture log;
  CombatWorld w;
  GameManager* gm = nullptr;
  PlayerManager* survivor = nullptr;

  void SetUp() override {
    // Event 901 carries the enemy routes 3 and 4, event 902 carries none. The rows are put in
    // before Boot.
    w.pw.world.EditDictionary(
        "INSERT INTO OnLevelEvents (id, event_type, waypoint_id, EnemiesRoutes, FriendlyRoutes, delay, "
        "max_enemies_in_zone, repeat, targets_id, item_id, building_id, location_name, prefab_name) VALUES "
        "(901, 0, 5, '[3, 4]', '0', 0, 0, 0, '0', 0, 0, 'Location1', ''),"
        "(902, 0, 5, '0', '0', 0, 0, 0, '0', 0, 0, 'Location1', '')");
    w.Boot();
    gm = w.AddDirector();
    survivor = w.AddSurvivor();
    engine::GameObject& body = survivor->gameObject();
    body.AddComponent<engine::Animator>()->SetController(w.Controller("Animators/Player"));
    gm->playerInstanceMain = &body;
    gm->playerManager = survivor;
    gm->playerController = body.GetComponent<engine::ThirdPersonController>();
    gm->playerAnimator = body.GetComponent<engine::Animator>();
    auto* rb = body.GetComponent<engine::Rigidbody>();
    // The body starts non-kinematic, so a test can see the search switch this on and the release
    // switch it off again. Without gravity the survivor keeps its height while frames run.
    rb->isKinematic = false;
    rb->useGravity = false;
  }
  // A dead body lying at `at`, lootable, with an outline.
  CharacterManager* Body(glm::vec3 at, float searchMod = 0.0f) {
    CharacterManager* c = w.AddCharacter("Body", "DeadEnemyWithLoot", at);
    c->isActive = false;
    c->distanceToSearchMod = searchMod;
    c->lootDrop = Loot({{5, 0}});
    return c;
  }
  // A lootable without a CharacterManager. The tag makes it a candidate for the search, and the
  // handler supplies its event and opening time.
  CollectableResourceHandler* Lootable(glm::vec3 at) {
    engine::GameObject* go = w.engine().CreateObject("Crate");
    go->SetTag("DeadEnemyWithLoot");
    go->transform().SetPosition(at);
    go->AddComponent<engine::Outline>();
    auto* h = go->AddComponent<CollectableResourceHandler>();
    h->itemID = 16;
    return h;
  }
  // The object must carry an Outline; the result of GetComponent is used unchecked.
  bool Lit(engine::Component* c) { return c->gameObject().GetComponent<engine::Outline>()->highlighted; }
  // Ends a case inside a loop. Objects are found by root name, so a helper that makes an object
  // under another name must be added here. The flag is put back to false by hand because the scan
  // tells only changes: a case starting in search mode would get no event. Searches, routes and
  // the survivor's own state are left as they are.
  void Clear() {
    for (engine::GameObject* root : w.engine().AllRoots())
      if (root->name() == "Body" || root->name() == "Crate" || root->name() == "Hostile" || root->name() == "Bridge")
        w.engine().Destroy(root);
    w.Frames(1, 0.01f);
    gm->canExamineCorpse = false;
    w.buttons.clear();
  }
  float Medkits() { return G::O->PlayerData->checkAvailableItems(16); }
};

// The search reach is strict: distance plus modifier must stay below 2, so 2.5 - 1 = 1.5 passes
// and 1 + 1 = 2 does not. A hostile nearer than 5 blocks the search, one at exactly 5 does not. A
// bridge counts up to and including 5, but only with an outline.
TEST_F(Scan, SearchReachAndTheButtonsMode) {
  struct Case {
    const char* name;
    float bodyAt;    // distance along x; < 0: no body
    float searchMod;
    float hostileAt;  // < 0: none
    float bridgeAt;   // < 0: none
    bool bridgeLit;   // the bridge has an outline
    bool search;
  } cases[] = {
      {"body at 1.9", 1.9f, 0, -1, -1, true, true},
      {"body at exactly 2", 2.0f, 0, -1, -1, true, false},
      {"body at 2.5 with -1", 2.5f, -1, -1, -1, true, true},
      {"body at 1 with +1", 1.0f, 1, -1, -1, true, false},
      {"hostile at 4.9", 1.0f, 0, 4.9f, -1, true, false},
      {"hostile at exactly 5", 1.0f, 0, 5.0f, -1, true, true},
      {"bridge at 5", -1, 0, -1, 5.0f, true, true},
      {"bridge at 5.1", -1, 0, -1, 5.1f, true, false},
      {"bridge without outline", -1, 0, -1, 1.0f, false, false},
      {"nothing", -1, 0, -1, -1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Body, hostile and bridge lie on different axes, so each distance can be set without the
    // objects overlapping.
    if (c.bodyAt >= 0) Body({c.bodyAt, 0, 0}, c.searchMod);
    if (c.hostileAt >= 0) w.AddCharacter("Hostile", "Enemy", {0, 0, c.hostileAt});
    if (c.bridgeAt >= 0) {
      engine::GameObject* bridge = w.engine().CreateObject("Bridge");
      bridge->SetTag("Bridge");
      bridge->transform().SetPosition({-c.bridgeAt, 0, 0});
      if (c.bridgeLit) bridge->AddComponent<engine::Outline>();
    }
    BodyScan::Check(*gm);
    EXPECT_EQ(gm->canExamineCorpse, c.search);
    // Stops the test on a wrong count, since buttons[0] is read next.
    ASSERT_EQ(w.buttons.size(), c.search ? 1u : 0u);  // only a change is told
    if (c.search) {
      EXPECT_EQ(w.buttons[0]->status, AttackButtonStatusEvent::Status::Search);
    }
    Clear();
  }
}

// Each state is scanned twice. The second scan finds the mode unchanged and must send nothing, so
// two changes give two events out of four scans.
TEST_F(Scan, OnlyChangesOfModeAreTold) {
  CharacterManager* body = Body({1, 0, 0});
  BodyScan::Check(*gm);
  BodyScan::Check(*gm);
  ASSERT_EQ(w.buttons.size(), 1u);
  body->gameObject().transform().SetPosition({3, 0, 0});
  BodyScan::Check(*gm);
  BodyScan::Check(*gm);
  ASSERT_EQ(w.buttons.size(), 2u);
  EXPECT_EQ(w.buttons[1]->status, AttackButtonStatusEvent::Status::Attack);
  EXPECT_FALSE(gm->canExamineCorpse);
}

// The root at 3 is out of reach while the hips at 1 are within it, so the test passes only if the
// hips are measured.
TEST_F(Scan, ABodyIsMeasuredAtItsHips) {
  CharacterManager* body = Body({3, 0, 0});
  engine::GameObject* hips = w.engine().CreateObject("mixamorig:Hips", &body->gameObject());
  hips->transform().SetPosition({1, 0, 0});
  BodyScan::Check(*gm);
  EXPECT_TRUE(gm->canExamineCorpse);
}

// The reach is 5 plus the character's modifier minus the loot handler's, the bound included. With
// 2 and 1 it is 5 + 2 - 1 = 6: a body at 6 is lit, one at 7 is not. With -1 it is 4, so 4.5 stays
// dark.
TEST_F(Scan, HighlightReachWithItsModifiers) {
  struct Case {
    float at;
    float characterMod;
    float lootMod;
    bool lit;
  } cases[] = {
      {5.0f, 0, 0, true}, {5.01f, 0, 0, false}, {7.0f, 2, 0, true}, {7.0f, 2, 1, false}, {6.0f, 2, 1, true}, {4.5f, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at << " " << c.characterMod << " " << c.lootMod);
    CharacterManager* body = Body({c.at, 0, 0});
    body->highlightDistanceMod = c.characterMod;
    // The handler is added only for a non-zero modifier, so the other cases also cover a body that
    // has none.
    if (c.lootMod != 0) body->gameObject().AddComponent<CollectableResourceHandler>()->highlightDistanceMod = c.lootMod;
    // The outline starts in the opposite state, so the scan has to switch it in both directions;
    // an untouched outline fails the case.
    body->gameObject().GetComponent<engine::Outline>()->SetHighlighted(!c.lit);
    BodyScan::Check(*gm);
    EXPECT_EQ(Lit(body), c.lit);
    Clear();
  }
}

// Chest and hostile carry the same tag and are both active; isChest alone sets the chest apart.
// The hostile at 2 lies well inside the highlight reach, so distance is not what keeps it dark.
TEST_F(Scan, AChestReadyToBeHitIsLitButOpenedByAttacking) {
  CharacterManager* chest = w.AddCharacter("Body", "Enemy", {1, 0, 0});
  chest->isChest = true;
  CharacterManager* hostile = w.AddCharacter("Hostile", "Enemy", {0, 0, 2});
  BodyScan::Check(*gm);
  EXPECT_TRUE(Lit(chest));
  EXPECT_FALSE(Lit(hostile));  // a live hostile is no candidate
  EXPECT_FALSE(gm->canExamineCorpse);
}

TEST_F(Scan, DownedFriendsInReachAreRevivedOneMedkitEach) {
  // One medkit in store for two friends in reach.
  w.pw.AddRow(16, "1");
  CharacterManager* first = w.AddCharacter("Trader", "Character", {1, 0, 0});
  CharacterManager* second = w.AddCharacter("Medic", "Character", {0, 0, 2});
  CharacterManager* far = w.AddCharacter("Guard", "Character", {0, 0, 2.1f});
  // A downed friend is a character on side 1 with no hit points that is inactive. The reach
  // includes 2: the second friend is considered and causes the banner, while the one at 2.1 causes
  // nothing, hence a single toast.
  for (CharacterManager* c : {first, second, far}) {
    c->playerSide = 1;
    c->hp = 0;
    c->isActive = false;
  }
  // Drops what was sent during the setup, so the toast count covers this scan only.
  w.pw.sent.Clear();
  BodyScan::Check(*gm);
  EXPECT_TRUE(first->isActive);
  EXPECT_FLOAT_EQ(first->hp, first->dictHP);
  EXPECT_FALSE(second->isActive);  // no medkit left: a banner instead
  EXPECT_FALSE(far->isActive);
  EXPECT_FLOAT_EQ(Medkits(), 0.0f);
  EXPECT_EQ(w.pw.sent.toasts.size(), 1u);
}

// A medkit that cannot be taken from the store revives nobody, and the scan goes on.
TEST_F(Scan, AFailedMedkitWriteRevivesNobodyAndTheScanGoesOn) {
  w.pw.AddRow(16, "1");
  CharacterManager* friendly = w.AddCharacter("Trader", "Character", {1, 0, 0});
  friendly->playerSide = 1;
  friendly->hp = 0;
  friendly->isActive = false;
  {
    // A second connection to the progress file makes it refuse writes. Both DELETE and UPDATE are
    // blocked, so taking the medkit fails whether the row is removed or lowered. The block closes
    // the connection before any frame runs.
    SQLite::Database db(w.pw.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER no_delete BEFORE DELETE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
            "CREATE TRIGGER no_update BEFORE UPDATE ON Inventory BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  gm->SetEnabled(true);  // runs the scan routine itself (its level start has nothing to place)
  // The id is kept to show later that the failure did not end the routine.
  engine::RoutineId scan = gm->StartRoutine(gm->CanExamineCorpse());
  // Six frames of 0.1 make 0.6 seconds, enough for one half-second check. The six after the
  // triggers are dropped reach 1.2 seconds and take in the next check, which then succeeds.
  w.Frames(6, 0.1f);
  EXPECT_TRUE(log.Contains("disk full"));
  EXPECT_FALSE(friendly->isActive);
  EXPECT_FLOAT_EQ(Medkits(), 1.0f);  // the medkit is still the player's
  EXPECT_TRUE(gm->IsRoutineRunning(scan));
  {
    SQLite::Database db(w.pw.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("DROP TRIGGER no_delete; DROP TRIGGER no_update;");
  }
  w.Frames(6, 0.1f);
  EXPECT_TRUE(friendly->isActive);
  EXPECT_FLOAT_EQ(Medkits(), 0.0f);
}

// After 0.4 seconds no check has run yet, after 0.6 the first one has. The routine therefore waits
// before its first check.
TEST_F(Scan, ARunningScanChecksEveryHalfSecond) {
  Body({1, 0, 0});
  gm->StartRoutine(gm->CanExamineCorpse());
  w.Frames(4, 0.1f);
  EXPECT_FALSE(gm->canExamineCorpse);
  w.Frames(2, 0.1f);
  EXPECT_TRUE(gm->canExamineCorpse);
}

// What a press of the button in search mode starts.
TEST_F(Scan, TheSearchStartsOnTheNearestBodyWithItsOwnLoot) {
  // By plain distance the body at 1.0 would win. Its modifier raises it to 1.5, so the one at 1.2
  // is the nearest.
  CharacterManager* nearer = Body({0, 0, 1.2f});
  Body({0, 0, 1.5f});
  Body({0, 0, 1.0f}, 0.5f);  // 1.5 with its modifier
  gm->ExamineNearestBody();
  ASSERT_EQ(w.searches.size(), 1u);
  const SearchCorpseEvent& e = *w.searches[0];
  EXPECT_EQ(e.status, SearchCorpseEvent::Status::StartSearch);
  EXPECT_EQ(e.gameObject.Get(), &nearer->gameObject());
  EXPECT_EQ(e.lootItems.get(), nearer->lootDrop.get());  // the body's own list
  EXPECT_EQ(e.searchTime, 3);
  EXPECT_FALSE(e.genericSearch);
}

// A plain lootable takes 3 seconds. An opening time makes the search generic and replaces that
// value, here with 8. A level event takes 15 and is not generic, even when an opening time of 8 is
// set as well.
TEST_F(Scan, ALootablesSearchTimeAndItsEventsRoutes) {
  struct Case {
    const char* name;
    int eventID;
    int openTime;
    int searchTime;
    bool generic;
    std::vector<int> routes;
  } cases[] = {
      {"plain", 0, 0, 3, false, {}},
      {"generic", 0, 8, 8, true, {}},
      {"level event", 901, 8, 15, false, {3, 4}},
      {"level event without routes", 902, 0, 15, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectableResourceHandler* crate = Lootable({1, 0, 0});
    crate->eventID = c.eventID;
    crate->chestOpenTime = c.openTime;
    // Clear leaves these two lists alone, so each case empties them itself.
    w.searches.clear();
    w.routes.clear();
    gm->ExamineNearestBody();
    ASSERT_EQ(w.searches.size(), 1u);
    EXPECT_EQ(w.searches[0]->searchTime, c.searchTime);
    EXPECT_EQ(w.searches[0]->genericSearch, c.generic);
    std::vector<int> routes;
    for (const auto& r : w.routes) routes.push_back(r->enemiesRouteID);
    EXPECT_EQ(routes, c.routes);
    // Only an event that really started routes is marked as activated; 902 has none and stays
    // unmarked.
    EXPECT_EQ(crate->eventActivated, !c.routes.empty());
    // The routes start at the first search only.
    survivor->examiningBody = false;
    w.routes.clear();
    gm->ExamineNearestBody();
    EXPECT_TRUE(w.routes.empty());
    // The flag blocks any further search while it is set and Clear does not reset it, so the next
    // case would find no search without this.
    survivor->examiningBody = false;
    Clear();
  }
}

// Event 999 has no row. The failed lookup ends up in the log instead of leaving the call, and both
// the search event and the pose still come about.
TEST_F(Scan, AMissingEventRowStopsOnlyItsRoutes) {
  CollectableResourceHandler* crate = Lootable({1, 0, 0});
  crate->eventID = 999;
  gm->ExamineNearestBody();
  EXPECT_EQ(w.searches.size(), 1u);
  EXPECT_TRUE(log.Contains("No row with ID 999"));
  EXPECT_TRUE(survivor->examiningBody);  // posed all the same
}

// Exactly 2 is out of reach here too, the same strict bound as in the scan, so the button never
// offers a search that would then find nothing.
TEST_F(Scan, NothingInReachDoesNothing) {
  Body({0, 0, 2.0f});
  gm->ExamineNearestBody();
  EXPECT_TRUE(w.searches.empty());
  EXPECT_FALSE(survivor->examiningBody);
  EXPECT_TRUE(gm->playerController->enabled());
}

// The first press sets examiningBody, which makes the second one do nothing.
TEST_F(Scan, ASecondPressWhileSearchingOffersNothingTwice) {
  Body({0, 0, 1});
  gm->ExamineNearestBody();
  gm->ExamineNearestBody();
  EXPECT_EQ(w.searches.size(), 1u);
}

// The bridge is farther away than the body, 4 against 1, and still wins: the order is by kind, not
// by distance.
TEST_F(Scan, ABridgeInReachComesBeforeABody) {
  Body({0, 0, 1});
  engine::GameObject* bridge = w.engine().CreateObject("Bridge");
  bridge->SetTag("Bridge");
  bridge->transform().SetPosition({4, 0, 0});
  auto* parts = bridge->AddComponent<BridgeManager>();
  gm->ExamineNearestBody();
  ASSERT_EQ(w.bridges.size(), 1u);
  EXPECT_EQ(w.bridges[0]->status, BridgeEvent::Status::IWantABridge);
  EXPECT_EQ(w.bridges[0]->bridge.Get(), bridge);
  EXPECT_EQ(w.bridges[0]->bridgeComponents.get(), parts->bridgeComponents.get());
  EXPECT_TRUE(w.searches.empty());
  EXPECT_FALSE(survivor->examiningBody);
}

TEST_F(Scan, TheSearchPoseAndItsRelease) {
  struct Case {
    SearchCorpseEvent::Status end;
    const char* state;
    float delay;
  } cases[] = {{SearchCorpseEvent::Status::EndSearch, "Up After Inspect", 3.0f},
               {SearchCorpseEvent::Status::CancelSearch, "Free Movement Melee", 1.0f}};
  // The end of the search arrives over the bus, so the director has to be listening before the
  // first case raises it.
  w.Bus().AddListener<SearchCorpseEvent>(gm, &GameManager::OnSearchCorpseEvent);
  engine::GameObject& body = survivor->gameObject();
  auto* controller = gm->playerController.Get();
  auto* rb = body.GetComponent<engine::Rigidbody>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The direction to the body is (0, -1, 1) divided by the root of 2, so the forward vector's y
    // must be about -0.7071.
    CharacterManager* dead = Body({0, -1, 1});  // lies below: the survivor leans down to it
    gm->ExamineNearestBody();
    w.Frames(4, 0.1f);
    EXPECT_EQ(gm->playerAnimator->currentStateName(0), "Sit Before Inspect");
    const glm::vec3 facing = body.transform().rotation() * engine::kForward;
    EXPECT_NEAR(facing.y, -std::sqrt(0.5f), 1e-4f);
    // While the search lasts, movement is locked, the controller is off and physics no longer
    // moves the survivor. All of this has to be undone together at the release.
    EXPECT_TRUE(controller->lockMovement);
    EXPECT_FALSE(controller->enabled());
    EXPECT_TRUE(survivor->examiningBody);
    EXPECT_TRUE(rb->isKinematic);

    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = c.end;
    ev->gameObject = &dead->gameObject();
    // Something is left in the body, so that it does not count as emptied.
    ev->lootItems = Loot({{5, 0}});
    w.Bus().Invoke(ev);
    if (c.end == SearchCorpseEvent::Status::EndSearch) {
      const glm::vec3 upright = body.transform().rotation() * engine::kForward;
      EXPECT_NEAR(upright.y, 0.0f, 1e-5f);
      EXPECT_NEAR(upright.z, 1.0f, 1e-5f);  // the heading kept
    }
    w.Frames(4, 0.1f);
    EXPECT_EQ(gm->playerAnimator->currentStateName(0), c.state);
    // Four frames have already run since the event. For the delay of 3 another 25 follow, 2.9
    // seconds in all, and the pose still holds; two more reach 3.1 and it is released. For the
    // delay of 1 the checks fall at 0.9 and 1.1.
    w.Frames(static_cast<int>(c.delay * 10) - 5, 0.1f);
    EXPECT_TRUE(survivor->examiningBody);
    EXPECT_TRUE(controller->lockMovement);
    w.Frames(2, 0.1f);
    EXPECT_FALSE(survivor->examiningBody);
    EXPECT_FALSE(controller->lockMovement);
    EXPECT_TRUE(controller->enabled());
    EXPECT_FALSE(rb->isKinematic);
    // Back to the identity rotation (glm takes w first), because Clear does not touch the survivor
    // and the next case starts from the same heading.
    body.transform().SetRotation(glm::quat(1, 0, 0, 0));
    Clear();
  }
}

// The corpse is a PlayerManager marked as a dummy, not a plain character. It must be found by its
// tag and offer its own loot list like the others.
TEST_F(Scan, TheRestoredBodyOfTheSurvivorIsSearchedLikeAnyBody) {
  PlayerManager* corpse = w.AddSurvivor({0, 0, 1});
  corpse->isDummy = true;
  corpse->gameObject().SetTag("DeadEnemyWithLoot");
  gm->ExamineNearestBody();
  ASSERT_EQ(w.searches.size(), 1u);
  EXPECT_EQ(w.searches[0]->lootItems.get(), corpse->lootDrop.get());
}

}  // namespace

namespace {

// The whole chain without the windows: a bandit dies, its death clip makes it lootable, the
// scan puts the button in search mode, the survivor's button starts the search, and the end of
// the search (raised here, as the loot window would) first leaves it a part, then empties it.
TEST_F(Scan, ABanditsBodyFromDeathToEmptied) {
  w.Bus().AddListener<SearchCorpseEvent>(gm, &GameManager::OnSearchCorpseEvent);
  // The button press is made on the survivor, but the search is started by the director, so the
  // survivor needs this link.
  survivor->gameManager = gm;
  CharacterManager* bandit = w.AddCharacter("Bandit", "Enemy", {0, 0, 1.5f});
  bandit->lootDrop = Loot({{5, 0}, {0, 40}});
  bandit->rb->useGravity = false;  // no ground here to fall on while it dies
  // The lambda is called on the spot and only builds the Ready event. It is handed to the bandit
  // directly, so nobody else is told that the game started.
  bandit->OnGameStarted([] {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = HeroEvent::Status::Ready;
    return ev;
  }());
  w.Frames(2, 0.1f);
  bandit->hp = 0;
  gm->StartRoutine(gm->CanExamineCorpse());
  w.Frames(5, 0.1f);
  EXPECT_FALSE(gm->canExamineCorpse);  // still "Enemy" while it falls: a hostile too close
  // Two more seconds let the death clip end, which changes the tag, and leave time for a later
  // half-second check to see it.
  w.Frames(20, 0.1f);
  ASSERT_EQ(bandit->gameObject().tag(), "DeadEnemyWithLoot");
  EXPECT_TRUE(gm->canExamineCorpse);

  survivor->Attack();
  ASSERT_EQ(w.searches.size(), 1u);
  EXPECT_TRUE(survivor->examiningBody);
  // A handle turns false once the object is destroyed; a plain pointer would dangle and could not
  // be tested at the end.
  engine::Handle<engine::GameObject> body(&bandit->gameObject());

  auto end = std::make_shared<SearchCorpseEvent>();
  end->status = SearchCorpseEvent::Status::EndSearch;
  end->gameObject = body;
  end->lootItems = Loot({{0, 40}});  // the money left behind
  w.Bus().Invoke(end);
  // 3.1 seconds, just past the 3 seconds the survivor needs to get up after a finished search.
  w.Frames(31, 0.1f);
  EXPECT_TRUE(body);
  EXPECT_FALSE(survivor->examiningBody);
  EXPECT_TRUE(gm->canExamineCorpse);  // what is left stays searchable

  w.searches.clear();
  survivor->Attack();
  ASSERT_EQ(w.searches.size(), 1u);
  EXPECT_EQ(w.searches[0]->lootItems->size(), 1u);
  end = std::make_shared<SearchCorpseEvent>();
  end->status = SearchCorpseEvent::Status::EndSearch;
  end->gameObject = body;
  // An empty list means nothing is left, and that removes the body.
  end->lootItems = NewLootList();
  w.Bus().Invoke(end);
  // 1.1 seconds cover the removal and at least one later check that finds nothing. The survivor is
  // still getting up at this point, so its state is not looked at.
  w.Frames(11, 0.1f);
  EXPECT_FALSE(body);
  EXPECT_FALSE(gm->canExamineCorpse);
}

// The tag alone is not enough: without a BridgeManager the object is logged and passed over, and
// the search goes on to the body.
TEST_F(Scan, ABridgeTagWithoutABridgeIsNoRepair) {
  Body({0, 0, 1});
  engine::GameObject* bridge = w.engine().CreateObject("Bridge");
  bridge->SetTag("Bridge");
  bridge->transform().SetPosition({2, 0, 0});
  gm->ExamineNearestBody();
  EXPECT_TRUE(w.bridges.empty());
  EXPECT_TRUE(log.Contains("without a bridge to repair"));
  EXPECT_EQ(w.searches.size(), 1u);  // the body is searched instead
}

}  // namespace

namespace {

// A tap on a dead body searches it when its hips lie next to the survivor (a member content
// may bind; the button is the usual way).
TEST_F(Scan, ATapOnADeadBodyNextToTheSurvivor) {
  // The tap has a shorter reach than the button: 1.6 is already too far, though the button would
  // accept it. It also insists on hips, where the scan falls back on the body's own position.
  struct Case {
    const char* name;
    bool alive;
    bool withLoot;
    bool withHips;
    float at;
    bool searched;
  } cases[] = {
      {"dead, near", false, true, true, 1.0f, true},
      {"alive", true, true, true, 1.0f, false},
      {"emptied", false, false, true, 1.0f, false},
      {"no hips", false, true, false, 1.0f, false},
      {"too far", false, true, true, 1.6f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CharacterManager* body = w.AddCharacter("Body", "Enemy", {0, 0, c.at});
    body->isActive = c.alive;
    body->lootDrop = c.withLoot ? Loot({{5, 0}}) : NewLootList();
    if (c.withHips) w.engine().CreateObject("mixamorig:Hips", &body->gameObject());
    w.Frames(1, 0.02f);
    w.searches.clear();
    // The ray starts 10 above the body and points straight down, so it strikes the body wherever
    // the case puts it.
    gm->ExamineBody(engine::Ray{{0, 10, c.at}, {0, -1, 0}});
    EXPECT_EQ(w.searches.size(), c.searched ? 1u : 0u);
    EXPECT_EQ(survivor->examiningBody, c.searched);
    if (c.searched) {
      // A tap starts the search without the kneeling pose, so physics stays in charge of the
      // survivor.
      EXPECT_FALSE(survivor->gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    }
    survivor->examiningBody = false;
    Clear();
  }
}

TEST_F(Scan, ALiftedFingerOnABodySearchesItUnlessClicksAreLocked) {
  CharacterManager* body = w.AddCharacter("Body", "Enemy", {0, 0, 1});
  body->isActive = false;
  body->lootDrop = Loot({{5, 0}});
  w.engine().CreateObject("mixamorig:Hips", &body->gameObject());
  engine::GameObject* camera = w.engine().CreateObject("Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition({0, 10, 1});
  // The camera looks straight down on the body, so the centre of the screen hits it. The up vector
  // is the z axis because the y axis would be parallel to the view and leave the roll undefined.
  camera->transform().SetRotation(engine::LookRotation({0, -1, 0}, {0, 0, 1}));
  camera->AddComponent<engine::Camera>();
  engine::Input& input = engine::Input::Of(w.engine());
  const glm::vec2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
  // The locked round comes first: the list of searches is not emptied in between, so the counts 0
  // and then 1 hold only in this order.
  for (bool locked : {true, false}) {
    SCOPED_TRACE(locked ? "locked" : "free");
    w.Run().lockClicks = locked;
    input.BeginTouch(1, centre);
    w.Frames(1, 0.02f);
    gm->DetectScreenTouches();  // a finger still down taps nothing
    input.EndTouch(1, centre);
    w.Frames(1, 0.02f);
    gm->DetectScreenTouches();
    EXPECT_EQ(w.searches.size(), locked ? 0u : 1u);
  }
}

}  // namespace
