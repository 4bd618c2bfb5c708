#pragma once
// What the HUD's ammunition bar and its two counters show for the active weapon slot: the
// counters one below the player state's (never below 0), the share of the slot's maximum in
// percent, the bar's fill (percent / 100) and its colour band: red below 30 %, orange below
// 70 %, green from 70 %. A slot whose maximum is 0 or less (no weapon there) draws an empty
// red bar: 0 %, never a division by zero.
#include "engine/core/Color.hpp"

namespace AmmoBar {

struct Reading {
  int total = 0;         // the ammunition counter
  int clip = 0;          // the clip counter
  float percent = 0.0f;  // [0, 100] for counters within the maximum
  float fill = 0.0f;     // percent / 100
  engine::Color colour;
};

// maxAmmo, totalAmmo, clipAmmo: PlayerData's getMaxAmmo, getTotalAmmo and getClipAmmo.
Reading Read(int maxAmmo, int totalAmmo, int clipAmmo);

// The band of a percentage, opaque.
engine::Color Band(float percent);

// The clip counter after a reload: the slot's clip size less one, or 0 when no cartridge is
// left beyond the one shown (totalAmmo - 1 <= 0); never below 0.
int ClipAfterReload(int clipSize, int totalAmmo);

}  // namespace AmmoBar
