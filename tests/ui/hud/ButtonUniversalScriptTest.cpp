// The HUD's weapon-swap button: one swap of the player state per click, also when content binds
// the click by name.
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/hud/ButtonUniversalScript.hpp"

namespace {

constexpr int kRifle = 19, kPistol = 9, kGrenade = 30;

TEST(ButtonUniversalScript, EachClickMakesTheNextFilledWeaponSlotActive) {
  player_test::PlayerWorld w;
  w.BootAndStart();
  w.AddRow(kRifle, "1", 9);
  w.AddRow(kPistol, "1", 10);
  w.AddRow(kGrenade, "1", 12);
  RegisterUiTypes(w.world.engine.types());
  auto* button = w.world.engine.CreateObject("SwapButton")->AddComponent<ButtonUniversalScript>();
  const auto* click = w.world.engine.types().Find("ButtonUniversalScript")->FindOperation("SwapWeapons");
  ASSERT_TRUE(click);  // what the content binds the button to

  struct Click {
    bool byName;
    int slot;  // the active slot after it
  } clicks[] = {{false, 10}, {true, 12}, {false, 9}};  // slot 11 holds nothing
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.slot);
    w.sent.Clear();
    if (c.byName)
      (*click)(*button);
    else
      button->SwapWeapons();
    EXPECT_EQ(w.player->currentWeaponSlot, c.slot);
    EXPECT_EQ(w.Variable("active_weapon_slot"), c.slot);
    w.world.Frames(3, 0.1f);
    EXPECT_EQ(w.sent.dressing, 1);  // one swap: one refresh of the equipment
  }
}

TEST(ButtonUniversalScript, WithoutThePlayerStateAClickDoesNothing) {
  engine::LogCapture log;
  engine::Engine e;
  auto* button = e.CreateObject("SwapButton")->AddComponent<ButtonUniversalScript>();
  EXPECT_NO_THROW(button->SwapWeapons());
  EXPECT_TRUE(log.Contains("PlayerData"));
}

}  // namespace
