// The HUD's action button: press, hold, release and click in attack and search mode, the
// out-of-ammunition fallback, the search's progress and lock, and its pictures.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "tests/support/combat/AttackWorld.hpp"

namespace {

using combat_test::AttackWorld;

constexpr int kRifle = 19, kPistol = 9, kGrenade = 30;

class Button : public ::testing::Test {
 protected:
  engine::LogCapture log;
  std::unique_ptr<AttackWorld> world = std::make_unique<AttackWorld>();
  AttackWorld& w = *world;
  AttackButton* button = nullptr;

  void SetUp() override {
    w.Boot();
    button = w.AddButton();
    w.Frames(1, 0.1f);
  }
  float FoodSpent() const { return 100.0f - w.cw.pw.player->food; }
  engine::Image* Picture() { return button->actionImage->GetComponent<engine::Image>(); }
  float PictureScale() { return button->actionImage->transform().localScale().x; }
  float Fill() { return button->weaponDurabilityFill->GetComponent<engine::Image>()->fillAmount; }
  void Send(SearchCorpseEvent::Status status, int searchTime = 3, engine::GameObject* target = nullptr) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = status;
    ev->searchTime = searchTime;
    ev->gameObject = target;
    ev->lootItems = combat_test::Loot({{16, 0}});
    ev->genericSearch = true;
    w.cw.Bus().Invoke(ev);
  }
  void Mode(AttackButtonStatusEvent::Status status) {
    auto ev = std::make_shared<AttackButtonStatusEvent>();
    ev->status = status;
    w.cw.Bus().Invoke(ev);
  }
  int ShowWindows() {
    int n = 0;
    for (const auto& s : w.cw.searches) n += s->status == SearchCorpseEvent::Status::ShowWindow;
    return n;
  }
};

TEST_F(Button, PressHoldReleaseAndClickInAttackMode) {
  w.Arm("hands", 9, 5);
  AttackWorld::Down(*button);
  EXPECT_TRUE(log.Contains("BUTTON DOWN"));
  EXPECT_EQ(w.Sent().Count("AttackDown"), 1);
  AttackWorld::Up(*button);
  EXPECT_TRUE(log.Contains("BUTTON UP"));
  EXPECT_EQ(w.Sent().Count("AttackUp"), 1);
  button->Attack();
  EXPECT_TRUE(log.Contains("ATTACK"));
  EXPECT_EQ(w.useWeapon, 1);
  EXPECT_TRUE(w.survivor->isAttacking);  // the survivor's swing began
  EXPECT_FLOAT_EQ(FoodSpent(), 0.0f);

  // Locked: presses and clicks do nothing; a release still says so.
  w.survivor->isAttacking = false;
  button->lockPickup = true;
  log.Clear();
  w.Sent().Clear();
  AttackWorld::Down(*button);
  button->Attack();
  AttackWorld::Up(*button);
  EXPECT_EQ(w.Sent().Count("AttackDown"), 0);
  EXPECT_EQ(w.Sent().Count("AttackUp"), 1);
  EXPECT_FALSE(log.Contains("ATTACK"));
  EXPECT_EQ(w.useWeapon, 1);
  EXPECT_FALSE(w.survivor->isAttacking);
}

// With the active slot empty a press says so and falls back, in memory only, slot by slot:
// one press can go from the rifle to the thrown weapon.
TEST(ButtonOutOfAmmunition, FallsBackSlotBySlot) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> weapons;  // item, slot
    int slot, ammo1, ammo2, ammo3;
    int after;
    const char* image;
  } cases[] = {
      {"rifle and pistol empty, grenades left", {{kRifle, 9}, {kPistol, 10}, {kGrenade, 12}}, 9, 0, 0, 3, 12,
       "Equipment/Rifle"},
      {"rifle empty, no pistol", {{kRifle, 9}}, 9, 0, 7, 0, 9, "Equipment/Rifle"},
      {"pistol empty, no grenades left", {{kPistol, 10}, {kGrenade, 12}}, 10, 4, 0, 0, 11, "Equipment/Pistol"},
      {"no weapon in the slot", {}, 9, 0, 0, 0, 9, "other/bullets-icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::LogCapture log;
    AttackWorld w;
    w.Boot();
    AttackButton* button = w.AddButton();
    for (auto [item, slot] : c.weapons) w.cw.pw.AddRow(item, "1", slot);
    w.Frames(1, 0.1f);
    PlayerData& d = w.Data();
    d.currentWeaponSlot = c.slot;
    d.valueAmmo1 = c.ammo1, d.valueAmmo2 = c.ammo2, d.valueAmmo3 = c.ammo3;
    const double stored = w.cw.pw.Variable("active_weapon_slot");
    w.Sent().Clear();
    engine::PlayedSounds::Get().Clear();
    AttackWorld::Down(*button);
    EXPECT_EQ(w.Sent().Count("AttackDown"), 0);
    EXPECT_EQ(w.Sounds(), std::vector<std::string>{"noarmor"});
    ASSERT_EQ(w.Sent().toasts.size(), 1u);
    EXPECT_EQ(w.Sent().toasts[0]->text, "Out of ammo!");
    EXPECT_FLOAT_EQ(w.Sent().toasts[0]->duration, 3.0f);
    EXPECT_EQ(w.Sent().toasts[0]->image, c.image);
    EXPECT_EQ(d.currentWeaponSlot, c.after);
    EXPECT_EQ(w.cw.pw.Variable("active_weapon_slot"), stored);
    EXPECT_GE(w.Sent().dressing, 1);
  }
}

// In search mode each press costs 5 food and starts the search, which locks the button: the
// click that follows the press does nothing.
TEST_F(Button, APressInSearchModeSearchesAndTheClickAfterFindsItLocked) {
  w.director->canExamineCorpse = true;
  CharacterManager* body = w.cw.AddCharacter("Body", "DeadEnemyWithLoot", {0, 0, 1});
  body->isActive = false;
  Mode(AttackButtonStatusEvent::Status::Search);
  EXPECT_EQ(Picture()->sprite, "other/search");
  EXPECT_FLOAT_EQ(PictureScale(), 0.89f);
  AttackWorld::Down(*button);
  EXPECT_FLOAT_EQ(FoodSpent(), 5.0f);
  ASSERT_EQ(w.cw.searches.size(), 1u);
  EXPECT_EQ(w.cw.searches[0]->status, SearchCorpseEvent::Status::StartSearch);
  EXPECT_TRUE(button->lockPickup);
  button->Attack();
  AttackWorld::Down(*button);
  EXPECT_FLOAT_EQ(FoodSpent(), 5.0f);
  EXPECT_EQ(w.cw.searches.size(), 1u);
  EXPECT_EQ(w.Sent().Count("AttackDown"), 0);
}

// The search fills the bar over its own time, then asks for the loot window; the button stays
// locked until that time after the window closed. A search time under 1 keeps the last one.
TEST_F(Button, TheSearchFillsOverItsTimeThenOpensTheWindowAndStaysLocked) {
  struct Case {
    int searchTime;
    float holds;
  } cases[] = {{15, 15.0f}, {3, 3.0f}, {0, 3.0f}};
  CharacterManager* body = w.cw.AddCharacter("Body", "DeadEnemyWithLoot", {0, 0, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.searchTime);
    w.cw.searches.clear();
    w.Sent().Clear();
    Send(SearchCorpseEvent::Status::StartSearch, c.searchTime, &body->gameObject());
    EXPECT_TRUE(button->lockPickup);
    EXPECT_FLOAT_EQ(button->pickupTime, c.holds);
    const int frames = static_cast<int>(std::lround(c.holds / 0.1f));
    w.Frames(frames / 2, 0.1f);
    EXPECT_NEAR(Fill(), 0.5f, 0.1f / c.holds + 1e-3f);
    w.Frames(frames / 2 - 1, 0.1f);
    EXPECT_EQ(ShowWindows(), 0);
    w.Frames(2, 0.1f);
    ASSERT_EQ(ShowWindows(), 1);
    const SearchCorpseEvent& show = *w.cw.searches.back();
    EXPECT_EQ(show.gameObject.Get(), &body->gameObject());
    ASSERT_TRUE(show.lootItems);
    EXPECT_EQ(show.lootItems->size(), 1u);
    EXPECT_TRUE(show.genericSearch);
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    EXPECT_GE(w.Sent().dressing, 1);
    EXPECT_TRUE(button->lockPickup);

    Send(SearchCorpseEvent::Status::EndSearch);
    w.Frames(frames - 1, 0.1f);
    EXPECT_TRUE(button->lockPickup);
    w.Frames(2, 0.1f);
    EXPECT_FALSE(button->lockPickup);
  }
}

TEST_F(Button, AHitCancelsTheSearchAndUnlocksAtOnce) {
  Send(SearchCorpseEvent::Status::StartSearch, 3);
  w.Frames(10, 0.1f);
  Send(SearchCorpseEvent::Status::CancelSearch);
  EXPECT_FALSE(button->lockPickup);
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  w.Frames(40, 0.1f);
  EXPECT_EQ(ShowWindows(), 0);
}

// The unlock after a closed window stays due when a new search begins meanwhile.
TEST_F(Button, APendingUnlockIsKept) {
  Send(SearchCorpseEvent::Status::StartSearch, 3);
  w.Frames(35, 0.1f);
  Send(SearchCorpseEvent::Status::EndSearch);
  w.Frames(10, 0.1f);
  Send(SearchCorpseEvent::Status::StartSearch, 3);
  EXPECT_TRUE(button->lockPickup);
  w.Frames(21, 0.1f);
  EXPECT_FALSE(button->lockPickup);  // 3 s after the window closed
}

TEST_F(Button, ThePictureFollowsTheModeAndTheHeldWeapon) {
  Mode(AttackButtonStatusEvent::Status::Attack);
  EXPECT_EQ(Picture()->sprite, "other/fist");  // bare hands
  EXPECT_FLOAT_EQ(PictureScale(), 0.89f);
  w.cw.pw.AddRow(kPistol, "1", 10);
  w.Data().currentWeaponSlot = 10;
  Mode(AttackButtonStatusEvent::Status::Attack);
  EXPECT_EQ(Picture()->sprite, "Equipment/Pistol");
  EXPECT_FLOAT_EQ(PictureScale(), 0.72f);
  w.Data().dressingEvent();
  EXPECT_EQ(Picture()->sprite, "Equipment/Pistol");
  EXPECT_FLOAT_EQ(PictureScale(), 0.59f);
  // In search mode a change of equipment leaves the search picture.
  Mode(AttackButtonStatusEvent::Status::Search);
  w.Data().dressingEvent();
  EXPECT_EQ(Picture()->sprite, "other/search");
  EXPECT_FLOAT_EQ(PictureScale(), 0.89f);
}

// Ready binds the survivor on "PlayerMain", never a restored corpse.
TEST_F(Button, ReadyBindsTheLivingSurvivor) {
  engine::Engine& e = w.engine();
  engine::GameObject* corpse = e.CreateObject("PlayerDeadBody");
  corpse->AddComponent<PlayerManager>()->isDummy = true;
  button->playerManager = nullptr;
  auto ready = std::make_shared<HeroEvent>();
  ready->status = HeroEvent::Status::Ready;
  w.cw.Bus().Invoke(ready);
  EXPECT_EQ(button->playerManager.Get(), w.survivor);
  w.survivor->gameObject().SetName("Renamed");
  button->playerManager = nullptr;
  w.cw.Bus().Invoke(ready);
  EXPECT_EQ(button->playerManager.Get(), nullptr);
  auto other = std::make_shared<HeroEvent>();
  other->status = HeroEvent::Status::Killer;
  w.survivor->gameObject().SetName("PlayerMain");
  w.cw.Bus().Invoke(other);
  EXPECT_EQ(button->playerManager.Get(), nullptr);
}

}  // namespace

namespace {

// Through the engine's UI: a tap on the button's picture sends down, up, then the click wired
// to Attack.
TEST(ButtonOnCanvas, ATapSendsDownUpAndTheWiredClick) {
  engine::test::ScopedScreen screen(800, 600);
  engine::LogCapture log;
  AttackWorld w;
  w.Boot();
  w.Arm("hands", 11);
  engine::Engine& e = w.engine();
  engine::GameObject* canvas = engine::test::MakeCanvas(e, "GUI Layer");
  engine::GameObject* go = engine::test::MakeBox(e, canvas, "AttackButton", {10, 10}, {100, 100});
  auto* button = go->AddComponent<AttackButton>();
  button->actionImage = go;
  button->actionHit = "other/fist";
  button->actionPick = "other/search";
  go->AddComponent<engine::Button>()->onClick.AddWiredCall(*button, "Attack");
  w.Frames(1, 0.1f);
  log.Clear();
  w.Sent().Clear();
  engine::EventSystem::Of(e).Tap({60, 60});
  w.Frames(1, 0.1f);
  std::vector<std::string> lines;
  for (const auto& entry : log.entries())
    if (entry.text == "BUTTON DOWN" || entry.text == "BUTTON UP" || entry.text == "ATTACK") lines.push_back(entry.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"BUTTON DOWN", "BUTTON UP", "ATTACK"}));
  EXPECT_EQ(w.Sent().Count("AttackDown"), 1);
  EXPECT_EQ(w.Sent().Count("AttackUp"), 1);
  EXPECT_EQ(w.useWeapon, 1);
}

}  // namespace
