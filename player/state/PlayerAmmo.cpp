// PlayerData: ammunition, clips and the active weapon slot.
#include <array>
#include <cmath>
#include <optional>

#include "engine/core/Log.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/inventory/Placement.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"

using namespace GlobalServices;

namespace {
// One weapon slot's figures, held here until all slots are worked out.
struct SlotAmmo {
  int ammo = 0;
  int clip = 0;  // the clip size: the weapon's clip plus one for the reload
};
}  // namespace

// Works out ammunition and clip sizes from the worn weapons and their unlock levels, fills both
// ammunition and health, then notifies listeners. healthMax must be current by then, which is why
// Start calls UpdatePlayerData first.
void PlayerData::refillAmmo() {
  const gearData gear = getPlayerEquipment();
  DataManager& dict = Dictionary();
  DataManager& progress = Progress();
  // Every figure first, then the fields: a missing row leaves all of them as they were.
  std::array<std::optional<SlotAmmo>, Placement::Count> figures{};
  for (int slot = Placement::FirstWeaponSlot; slot <= Placement::LastWeaponSlot; ++slot) {
    const auto& item = gear.slots[static_cast<std::size_t>(slot)];
    if (!item) continue;
    // If several ammo rows name the item, the last one wins; with none the base stays 0.
    SlotAmmo f;
    for (const auto& up : dict.GetTableData<DictTypes::AmmoUpgrade>())
      if (up->item_id == item->item_id) f.ammo = up->ammo_num;
    // In doubles, saturated once at the end: the stored levels and the content's clip are
    // not bounded, and an overflow would show a negative clip.
    double ammo = f.ammo;
    // The fraction is dropped before the upgrades are added, so 30.9 counts as 30.
    double clip = std::isnan(item->dict->influence_common) ? 0.0 : std::trunc(item->dict->influence_common);
    for (const auto& unlock : progress.GetTableData<MetricsTypes::EquipmentUnlock>()) {
      if (unlock->item_id != item->item_id) continue;
      // Matching unlock rows add up. With 60 rounds, param2_level 2 and a multiplier of 10 the
      // slot holds 80; a clip of 30 with param1_level 3 and a multiplier of 5 becomes 45, stored
      // as 46.
      ammo += static_cast<double>(unlock->param2_level) * ammoMultipliers[static_cast<std::size_t>(slot)];
      clip += static_cast<double>(unlock->param1_level) * clipMultipliers[static_cast<std::size_t>(slot)];
    }
    f.ammo = Utils::SaturatingInt(ammo);
    f.clip = Utils::SaturatingInt(clip + 1);
    figures[static_cast<std::size_t>(slot)] = f;
  }
  // A slot without a weapon has no figure and keeps its earlier numbers.
  if (const auto& f = figures[Placement::Rifle]) {
    maxAmmo1 = valueAmmo1 = f->ammo;
    clipSize1 = f->clip;
  }
  if (const auto& f = figures[Placement::Pistol]) {
    maxAmmo2 = valueAmmo2 = f->ammo;
    clipSize2 = f->clip;
  }
  if (const auto& f = figures[Placement::Throwing]) {
    maxAmmo3 = valueAmmo3 = f->ammo;
    clipSize3 = f->clip;
  }
  engine::Log::Info("AMMO VALUES: " + std::to_string(valueAmmo1) + " : " + std::to_string(valueAmmo2) + " : " +
                    std::to_string(valueAmmo3) + "  CURRENT ACTIVE SLOT: " + std::to_string(currentWeaponSlot) +
                    " CLIP SIZE: " + std::to_string(clipSize1) + " : " + std::to_string(clipSize2) + " : " +
                    std::to_string(clipSize3));
  // Stored before the field is set, so a write that throws leaves the health in memory alone.
  progress.SetVariable("health", healthMax);
  health = healthMax;
  Dressing();
  Profile();
}

// Melee uses no ammunition; its fixed 100 matches getMaxAmmo, so it reads as full.
int PlayerData::getTotalAmmo() {
  switch (currentWeaponSlot) {
    case Placement::Rifle: return valueAmmo1;
    case Placement::Pistol: return valueAmmo2;
    case Placement::Throwing: return valueAmmo3;
    case Placement::Melee: return 100;
    default: return 0;
  }
}

int PlayerData::getMaxAmmo() {
  switch (currentWeaponSlot) {
    case Placement::Rifle: return maxAmmo1;
    case Placement::Pistol: return maxAmmo2;
    case Placement::Throwing: return maxAmmo3;
    case Placement::Melee: return 100;
    default: return 0;
  }
}

// Melee has no clip and falls to the default 0.
int PlayerData::getClipSize() {
  switch (currentWeaponSlot) {
    case Placement::Rifle: return clipSize1;
    case Placement::Pistol: return clipSize2;
    case Placement::Throwing: return clipSize3;
    default: return 0;
  }
}

// Derives the rounds in the clip from the total, so no separate clip counter has to be kept in
// step.
int PlayerData::getClipAmmo() {
  int result = 0;
  switch (currentWeaponSlot) {
    case Placement::Rifle:
    case Placement::Pistol:
    case Placement::Throwing: {
      const int clip = getClipSize();
      // With a clip size of 31 and 70 rounds left this gives 8; an exact multiple such as 62 gives
      // 0. A clip size of 0, as before any refill, is replaced by 1 to avoid dividing by zero.
      result = getTotalAmmo() % (clip == 0 ? 1 : clip);
      break;
    }
    case Placement::Melee: result = 100; break;
    default: result = 0;
  }
  engine::Log::Info("RETURNED CLIP AMMO: " + std::to_string(result));
  return result;
}

// Changes memory only; StoreVitals writes the counts each minute, on a scene load and on quitting.
void PlayerData::spendBullet() {
  switch (currentWeaponSlot) {
    case Placement::Rifle: --valueAmmo1; break;
    case Placement::Pistol: --valueAmmo2; break;
    case Placement::Throwing: --valueAmmo3; break;
    default: break;
  }
}

// Moves to the next weapon slot that holds something. If no try finds one, the current slot stays
// and nothing is stored or raised.
void PlayerData::switchWeapon() {
  const gearData gear = getPlayerEquipment();
  int s = currentWeaponSlot;
  for (int tries = 0; tries < 4; ++tries) {
    // Past the last weapon slot (or from outside the weapon slots) the round starts again.
    s = s >= Placement::LastWeaponSlot || s < Placement::FirstWeaponSlot - 1 ? Placement::FirstWeaponSlot : s + 1;
    // s keeps its advance, so the next try goes on from the empty slot.
    if (!gear.slots[static_cast<std::size_t>(s)]) continue;
    currentWeaponSlot = s;
    Progress().SetVariable("active_weapon_slot", currentWeaponSlot);
    // Looked up by name: renaming PlayerData::dressingEvent means changing this text too.
    Invoke("dressingEvent", 0.2f);
    return;
  }
}
