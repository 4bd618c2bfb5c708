// The money a dead hostile drops: the death fills the pickup, the survivor walking into it takes
// the money (also off a raid) with its effect, balance call and sound, the body goes but a chest
// stays, and it is taken once however many entries one physics batch or frame brings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "combat/loot/CollectableMoneyHandler.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "tests/support/combat/OrdersWorld.hpp"

namespace {

using combat_test::CombatWorld;
using combat_test::Played;

// Inside the pickup on one fixed step, outside on the next, and so on: entries at every other
// fixed step of a frame.
class Shuttle : public engine::Behaviour {
 public:
  glm::vec3 inside{0.0f}, outside{0.0f};
  bool in = false;

 protected:
  void FixedUpdate() override {
    in = !in;
    gameObject().transform().SetPosition(in ? inside : outside);
  }
};

class MoneyPickup : public ::testing::Test {
 protected:
  engine::LogCapture log;
  CombatWorld w;
  GameManager* director = nullptr;

  void SetUp() override {
    w.Boot();
    director = w.AddDirector();
    const std::filesystem::path fx = w.pw.world.dir.path() / "content/resources/FX";
    std::filesystem::create_directories(fx);
    std::ofstream(fx / "Coins.json") << R"({"name": "Coins"})";
    engine::GameObject* money = w.engine().CreateObject("Money");
    money->SetActive(false);  // the template waits inactive
    money->AddComponent<engine::SphereCollider>()->isTrigger = true;
    money->AddComponent<CollectableMoneyHandler>()->collectMoneyEffect = "FX/Coins";
    director->collectableMoney = money;
    combat_test::AddSounds(w, {"get-coins"});
  }
  // A body at z 10 that died with this much money: its pickup hangs 1 above it.
  CharacterManager* Dead(int money, bool chest = false) {
    CharacterManager* body = w.AddCharacter(chest ? "Chest" : "Bandit", "Enemy", {0, 0, 10});
    body->isChest = chest;
    body->moneyDrop = money;
    body->gameManager = director;
    body->hp = 0;
    body->HPCheck();
    return body;
  }
  CollectableMoneyHandler* PickupOf(CharacterManager* body) {
    engine::GameObject* money = body->gameObject().Find("Money");
    return money ? money->GetComponent<CollectableMoneyHandler>() : nullptr;
  }
  // A kinematic sphere tagged `tag` far from the pickup.
  engine::GameObject* Walker(const std::string& name, const std::string& tag) {
    engine::GameObject* go = w.engine().CreateObject(name);
    go->SetTag(tag);
    go->transform().SetPosition({0, 1, -20});
    go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    auto* rb = go->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    return go;
  }
  void Step() { w.engine().Tick(w.engine().time().fixedDeltaTime); }
};

// The death fills the pickup: the body's money and the body itself.
TEST_F(MoneyPickup, TheDeathFillsThePickup) {
  CharacterManager* body = Dead(40);
  CollectableMoneyHandler* pickup = PickupOf(body);
  ASSERT_NE(pickup, nullptr);
  EXPECT_EQ(pickup->moneyAmount, 40);
  EXPECT_EQ(pickup->corpse.Get(), &body->gameObject());
  EXPECT_EQ(director->collectableMoney->GetComponent<CollectableMoneyHandler>()->moneyAmount, 0);  // not the template
}

// Who walks in, what the money fell from, how much, and whether a raid runs.
TEST_F(MoneyPickup, WalkingIntoItTable) {
  struct Case {
    const char* what;
    const char* tag;
    bool chest;
    int money;
    bool onRaid;
    bool taken;
    bool bodyStays;
  } cases[] = {
      {"the survivor, on a raid", "Player", false, 40, true, true, false},
      {"the survivor, off a raid", "Player", false, 40, false, true, false},
      {"from a chest: the chest stays", "Player", true, 40, true, true, true},
      {"no money: sound, no balance call", "Player", false, 0, true, true, false},
      {"a character", "Enemy", false, 40, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterManager* body = Dead(c.money, c.chest);
    CollectableMoneyHandler* pickup = PickupOf(body);
    if (c.money == 0) {  // a death without money drops none: make one as content would
      body->moneyDrop = 1;
      body->isActive = true;
      body->HPCheck();
      pickup = PickupOf(body);
      ASSERT_NE(pickup, nullptr);
      pickup->moneyAmount = 0;
    }
    ASSERT_NE(pickup, nullptr);
    engine::Handle<engine::GameObject> bodyLeft(&body->gameObject());
    engine::Handle<CollectableMoneyHandler> pickupLeft(pickup);
    w.Run().playerOnRaid = c.onRaid;
    w.Run().raidMoney = 5;
    w.pw.sent.balance = 0;
    engine::PlayedSounds::Get().Clear();
    engine::GameObject* walker = Walker("Walker", c.tag);
    Step();
    walker->transform().SetPosition({0, 1, 10});
    Step();
    EXPECT_EQ(w.Run().raidMoney, c.taken ? 5 + c.money : 5);
    EXPECT_EQ(w.pw.sent.balance, c.taken && c.money != 0 ? 1 : 0);
    EXPECT_EQ(Played(), c.taken ? std::vector<std::string>{"get-coins"} : std::vector<std::string>{});
    EXPECT_EQ(static_cast<bool>(pickupLeft), !c.taken);
    EXPECT_EQ(static_cast<bool>(bodyLeft), c.bodyStays);
    engine::GameObject* effect = w.engine().Find("Coins(Clone)");
    if (!effect) effect = w.engine().Find("Coins");
    ASSERT_EQ(effect != nullptr, c.taken);
    if (effect) {
      EXPECT_EQ(effect->transform().parent(), nullptr);
      // Where the pickup was (its body, a ragdoll now, sank a little in the step).
      EXPECT_LT(glm::distance(effect->transform().position(), glm::vec3(0, 1, 10)), 0.01f);
      w.engine().Destroy(effect);
    }
    w.engine().Destroy(walker);
    if (bodyLeft) w.engine().Destroy(bodyLeft.Get());
    Step();
  }
}

// Two survivors' colliders entering in one physics step, or entries on several fixed steps of
// one frame: the money is taken once.
TEST_F(MoneyPickup, ItIsTakenOnceWhateverTheEntriesOfAFrame) {
  struct Case {
    const char* what;
    bool shuttle;
  } cases[] = {{"two colliders in one step", false}, {"entries on every other step of a frame", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterManager* body = Dead(40);
    engine::Handle<CollectableMoneyHandler> pickup(PickupOf(body));
    ASSERT_TRUE(pickup);
    w.Run().raidMoney = 0;
    w.pw.sent.balance = 0;
    engine::PlayedSounds::Get().Clear();
    engine::GameObject* a = Walker("A", "Player");
    engine::GameObject* b = Walker("B", "Player");
    Shuttle* shuttle = c.shuttle ? a->AddComponent<Shuttle>() : nullptr;
    if (shuttle) shuttle->inside = shuttle->outside = {0, 1, -20};
    Step();
    if (shuttle) {
      shuttle->inside = {0, 1, 10};
      w.engine().Tick(8 * w.engine().time().fixedDeltaTime);
    } else {
      a->transform().SetPosition({0, 1, 10});
      b->transform().SetPosition({0, 1, 10.2f});
      Step();
    }
    EXPECT_FALSE(pickup);
    EXPECT_EQ(w.Run().raidMoney, 40);
    EXPECT_EQ(w.pw.sent.balance, 1);
    EXPECT_EQ(Played(), std::vector<std::string>{"get-coins"});
    w.engine().Destroy(a);
    w.engine().Destroy(b);
    Step();
  }
}

// A raid's money near the int limit saturates instead of wrapping round.
TEST_F(MoneyPickup, TheRaidsMoneySaturates) {
  CharacterManager* body = Dead(40);
  ASSERT_NE(PickupOf(body), nullptr);
  w.Run().raidMoney = 2147483647 - 10;
  engine::GameObject* walker = Walker("Walker", "Player");
  Step();
  walker->transform().SetPosition({0, 1, 10});
  Step();
  EXPECT_EQ(w.Run().raidMoney, 2147483647);
}

}  // namespace
