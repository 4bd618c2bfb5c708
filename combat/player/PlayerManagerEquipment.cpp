// The survivor's equipment view: the worn and held models, the held weapon's kind and timing,
// the fighting stats and the walking speeds, refreshed at the delayed start and on every
// DressingEvent.
#include "combat/player/PlayerManager.hpp"
#include "combat/player/SurvivorRules.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/global/Services.hpp"
#include "player/inventory/gearData.hpp"
#include "player/state/PlayerData.hpp"

namespace {

// The static row of a worn or held row; null for an empty slot.
const DictTypes::Equipment* DictOf(const gearData::Item& item) { return item ? item->dict.get() : nullptr; }

// The model name of a worn or held row: its picture name, or `bare` for an empty slot.
std::string ModelOf(const gearData::Item& item, const char* bare) {
  const DictTypes::Equipment* dict = DictOf(item);
  return dict ? dict->pic.value_or("") : bare;
}

}  // namespace

void PlayerManager::UpdatePlayerEquipment() {
  engine::Engine& engine = gameObject().engine();
  for (engine::GameObject* muzzle : engine.FindGameObjectsWithTag("Muzzle")) engine.Destroy(muzzle);  // left-over flashes
  PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData");
  if (!data) return;
  const gearData gear = data->getPlayerEquipment();
  const DictTypes::Equipment* weapon = DictOf(gear.weapon);
  if (weapon) influenceShoot = weapon->influence_shoot;

  struct Holders {
    const char* tag;
    const gearData::Item& item;
    const char* bare;  // the model shown with the slot empty; "" shows none
    bool isWeapon;
  };
  const Holders holders[] = {
      {"Boots", gear.boots, "boots01", false}, {"Hat", gear.helmet, "", false},        {"Armor", gear.armor, "", false},
      {"Mask", gear.mask, "", false},          {"Backpack", gear.backpack, "", false}, {"RightHand", gear.weapon, "", true},
  };
  for (const Holders& h : holders) {
    const std::vector<engine::GameObject*> objs = FindObjectsByTag(&gameObject(), h.tag);  // a copy: the list is reused
    SetActiveItem(objs, ModelOf(h.item, h.bare), h.isWeapon);
  }

  if (weapon) {
    currentWeaponID = weapon->id;
    currentWeaponType = weapon->gun_type;
    pistolFireDelay = weapon->rate_of_fire;
    if (std::optional<SurvivorRules::WeaponKind> kind = SurvivorRules::KindOfGunType(weapon->gun_type)) {
      currentWeapon = kind->weapon;
      currentWeaponClass = kind->weaponClass;
    }
  } else {
    currentWeaponClass = "melee";
    activeWeapon = nullptr;
    currentWeaponID = 0;
    currentWeapon = "hands";
  }
  if (engine::Animator* a = animator.Get()) {
    a->SetBool("RifleEquipped", currentWeapon == "rifle");
    a->SetBool("PistolEquipped", currentWeapon == "pistol");
  }

  const statsData stats = data->calcStuffStats(0, 0, 0, 0, 0);
  hp = data->health;
  const bool melee = currentWeaponClass == "melee";
  attackDamage = melee ? stats.attack : stats.shoot;
  meleeAttackDamage = stats.attack;
  if (engine::GameObject* fist = leftHandCollider.Get()) fist->SetActive(melee);
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->walkSpeed = stats.speed;
    controller->runSpeed = stats.speed * 2.0f;
  }
  // A search keeps the survivor where it kneels.
  if (!examiningBody) ReleaseController();
}

void PlayerManager::SetActiveItem(const std::vector<engine::GameObject*>& objs, const std::string& itemName, bool isWeapon) {
  auto show = [&](engine::GameObject& model) {
    const bool shown = !itemName.empty() && model.name() == itemName;
    model.SetActive(shown);
    if (shown && isWeapon) activeWeapon = &model;
  };
  for (engine::GameObject* holder : objs) {
    if (!holder || !holder->IsAlive()) continue;
    if (holder->childCount() == 0) {
      show(*holder);
      continue;
    }
    for (std::size_t i = 0; i < holder->childCount(); ++i)
      if (engine::GameObject* model = holder->GetChild(i); model->IsAlive()) show(*model);
  }
}

void PlayerManager::OnDressingEvent(std::shared_ptr<DressingEvent>) { UpdatePlayerEquipment(); }
