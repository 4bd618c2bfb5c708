// PlayerData: fighting stats from level, level-up bonuses and worn items; wear of the "other"
// slots' items.
#include <cmath>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"

using namespace GlobalServices;
using MetricsTypes::Inventory;

namespace {
void Apply(statsData& s, const DictTypes::Equipment& item) {
  if (item.influence_attack > 0) s.attack *= item.influence_attack;
  if (item.influence_speed > 0) s.speed *= item.influence_speed;
  if (item.influence_shoot > 0) s.shoot *= item.influence_shoot;
  if (item.influence_health > 0) s.health *= item.influence_health;
}
}  // namespace

statsData PlayerData::calcStuffStats(int fitItem, float attack_up, float speed_up, float health_up, float accuracy_up) {
  return CalcStats(fitItem, true, attack_up, speed_up, health_up, accuracy_up);
}

// Without the fight state: no weapon, no previewed bonuses, no starvation.
statsData PlayerData::calcStuffStatsClear(int fitItem) { return CalcStats(fitItem, false, 0, 0, 0, 0); }

statsData PlayerData::CalcStats(int fitItem, bool fighting, float attack_up, float speed_up, float health_up,
                                float accuracy_up) {
  DataManager& dict = Dictionary();
  const auto row = dict.GetRowData<DictTypes::Levels>(getPlayerLevel());
  statsData s;
  s.attack = static_cast<float>(row->attack);
  s.speed = static_cast<float>(row->speed) / 10.0f;
  s.shoot = static_cast<float>(row->shoot);
  s.health = static_cast<float>(row->health);
  s.food = row->food;
  if (fighting) {
    s.attack += attack_up;
    s.speed += speed_up;
    s.health += health_up;
    s.shoot += accuracy_up;
  }
  // Bonuses go in before the item multipliers, which scale them too.
  s.attack += Number("attack_up");
  s.speed += Number("speed_up");
  s.health += Number("health_up");
  s.shoot += Number("accuracy_up");
  engine::Log::Info("PRE calcedStats.shoot: " + TextForm::Of(s.shoot));

  std::shared_ptr<DictTypes::Equipment> fit = fitItem > 0 ? dict.GetRowData<DictTypes::Equipment>(fitItem) : nullptr;
  for (const auto& r : Progress().GetTableData<Inventory>()) {
    const bool counts = Placement::IsWorn(r->placement) || (fighting && r->placement == currentWeaponSlot);
    if (!counts) continue;
    const auto item = StaticItemOf(*r);
    if (!item) continue;
    // The tried item takes the place of the first worn item of its kind.
    if (fit && fit->place_type == item->place_type) {
      Apply(s, *fit);
      fit = nullptr;
    } else {
      Apply(s, *item);
    }
  }
  if (fit) Apply(s, *fit);
  engine::Log::Info("POST calcedStats.shoot: " + TextForm::Of(s.shoot));
  // Starving halves the fight, not the health.
  if (fighting && food <= 0) {
    s.shoot *= 0.5f;
    s.attack *= 0.5f;
    s.speed *= 0.5f;
  }
  engine::Log::Info("SATS " + TextForm::Of(s.attack) + " - " + TextForm::Of(s.speed) + " - " + TextForm::Of(s.shoot) +
                    " - " + TextForm::Of(s.health) + " WITH ITEM: " + std::to_string(fitItem));
  return s;
}

void PlayerData::itemWear(int placementType, float multiplierValue) {
  if (MainWindowOpen()) {
    engine::Log::Info("SKIP WEAR");
    return;
  }
  if (placementType != Placement::Misc1 && placementType != Placement::Misc2) return;
  const float wear = 0.01f * multiplierValue;
  // A remainder this small is the float error of repeated hundredths, not wear left: without
  // this a fresh item worn a hundred times would linger at a hidden 0 % for one more hit.
  const float brokenBelow = std::abs(wear) * 0.01f;

  DataManager& progress = Progress();
  struct Change {
    std::shared_ptr<Inventory> row;
    std::string count;
    bool broken = false;
    std::shared_ptr<DictTypes::Equipment> item;
    std::string name;
  };
  // Everything the change and its toasts need is read before the first write.
  std::vector<Change> changes;
  for (const auto& row : progress.GetTableData<Inventory>()) {
    if (row->placement != placementType) continue;
    // An item the static data lacks is not worn, so never deleted here.
    const auto item = StaticItemOf(*row);
    if (!item) continue;
    engine::Log::Info("itemWear type: " + std::to_string(placementType) + " VALUE: " + TextForm::Of(wear));
    Change c;
    c.row = row;
    const float left = InventoryCount::Parse(row->count) - wear;
    c.broken = left <= brokenBelow;
    if (c.broken) {
      c.item = item;
      c.name = Texts().GetText<L10nTypes::Equipment>(row->item_id).value_or("");
    } else {
      c.count = InventoryCount::Format(left);
    }
    changes.push_back(std::move(c));
  }
  if (changes.empty()) return;
  bool anyBroken = false;
  for (const Change& c : changes) anyBroken = anyBroken || c.broken;
  const std::string brokenText = anyBroken ? Text("item_broken") : std::string();
  {
    DataManager::Transaction tx(progress);
    for (Change& c : changes) {
      if (c.broken) {
        progress.DeleteRowData<Inventory>(c.row->id);
      } else {
        UpdateInventoryRow(progress, c.row, [&](Inventory& r) { r.count = c.count; });
      }
    }
    tx.Commit();
  }
  for (const Change& c : changes) {
    if (!c.broken) continue;
    Dressing();
    auto toast = std::make_shared<InfoShowEvent>();
    toast->duration = 3;
    toast->image = "Equipment/" + c.item->pic.value_or("");
    toast->text = "<color=#FF9A00>" + c.name + "</color>: " + brokenText;
    Raise(std::move(toast));
  }
}
