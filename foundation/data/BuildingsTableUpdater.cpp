/*
 * Walks the buildings of the dictionary store and adds a progress row to the metrics store for
 * each id that has none there yet. A repeated run skips the rows it finds, so it adds nothing
 * twice.
 */
#include "foundation/data/BuildingsTableUpdater.hpp"

#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"

namespace {

bool StandsAtStart(int buildingId) { return buildingId == 1 || buildingId == 6 || buildingId == 7; }

}  // namespace

void BuildingsTableUpdater::Start() { UpdateBuildingsTable(); }

void BuildingsTableUpdater::UpdateBuildingsTable() {
  DataManager* dictionary = Services::Dictionary();
  DataManager* metrics = Services::Metrics();
  if (!dictionary || !metrics) {
    engine::Log::Error("BuildingsTableUpdater: the global object has no Dictionary or Metrics store");
    return;
  }
  // One commit for the whole seeding rather than one per building.
  DataManager::Transaction tx(*metrics);
  for (const auto& building : dictionary->GetTableData<DictTypes::Buildings>()) {
    bool exists = false;
    // This overload reports a missing row through the flag, where the one without it would throw.
    metrics->GetRowData<MetricsTypes::Buildings>(building->id, exists);
    if (exists) continue;
    auto row = std::make_shared<MetricsTypes::Buildings>();
    // The progress row shares its building's key; a row left at id 0 would be numbered by the
    // store instead.
    row->id = building->id;
    row->is_built = StandsAtStart(building->id) ? 1 : 0;
    row->is_production_unlocked = 0;
    metrics->AddRowData(row);
  }
  // Leaving the scope before this point, by an exception for instance, rolls back every row added
  // in the loop.
  tx.Commit();
}
