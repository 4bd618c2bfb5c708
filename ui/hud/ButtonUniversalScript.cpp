/*
 * Passes a weapon-swap press to the player state, which does the switching.
 */
#include "ui/hud/ButtonUniversalScript.hpp"

#include "foundation/global/Services.hpp"
#include "player/state/PlayerData.hpp"

void ButtonUniversalScript::SwapWeapons() {
  if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData")) data->switchWeapon();
}
