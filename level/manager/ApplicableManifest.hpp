#pragma once
// Which rows of the level manifest hold for a scene at a step of the main story. The level
// start, the base gates and the zone spawner all decide with this one test.
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/records/DictWorld.hpp"

class DataManager;

// True when the row belongs to `sceneName`, the step lies in [main_scenario_min,
// main_scenario_max] and the row's exceptions ("0", or a JSON list of steps) do not name it.
// Exceptions that hold no list exclude nothing.
bool IsApplicableManifestRow(const DictTypes::OnLevelManifest& row, const std::string& sceneName, int mainScenarioId);

// The main story's step as stored ("main_scenario_id"), as a whole number.
int CurrentMainScenarioId(DataManager& progress);

// The applicable rows of `dictionary`, in table order.
std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> ApplicableManifestRows(DataManager& dictionary,
                                                                                const std::string& sceneName,
                                                                                int mainScenarioId);

// The applicable rows of the active scene at the stored step, through the global object's
// stores; empty (the missing store logged) without them.
std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> ActiveSceneManifestRows();
