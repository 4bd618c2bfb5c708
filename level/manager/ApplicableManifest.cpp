/*
 * Selects the manifest rows that apply to a scene at a step of the main scenario.
 * ActiveSceneManifestRows gathers the inputs: rows from the dictionary, the step from the progress
 * data and the scene from the engine. ApplicableManifestRows then filters with
 * IsApplicableManifestRow.
 */
#include "level/manager/ApplicableManifest.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/utils/JSONRead.hpp"
#include "foundation/utils/SaturatingInt.hpp"

namespace {

// A list element naming the step: a JSON number, or a text holding one (the data layer's
// convention for numbers in text).
bool NamesStep(const nlohmann::ordered_json& element, int step) {
  // Compared as doubles, so 12 and 12.0 name step 12 while 12.5 names none.
  if (element.is_number()) return element.get<double>() == static_cast<double>(step);
  if (element.is_string()) {
    const auto& text = element.get_ref<const std::string&>();
    const auto inner = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    return inner.is_number() && inner.get<double>() == static_cast<double>(step);
  }
  return false;
}

}  // namespace

bool IsApplicableManifestRow(const DictTypes::OnLevelManifest& row, const std::string& sceneName, int mainScenarioId) {
  // A row without a scene name never applies. The cheap tests come before the list is parsed.
  if (!row.scene_name || *row.scene_name != sceneName) return false;
  // Both ends belong to the range. With 1 to 10 and exceptions [5,"7"], step 6 applies, while 5, 7
  // and 11 do not.
  if (mainScenarioId < row.main_scenario_min || mainScenarioId > row.main_scenario_max) return false;
  const auto exceptions = Utils::JSONRead::Parse(row.main_scenario_exceptions);
  if (!exceptions.is_array()) return true;  // "0", or no list at all
  for (const auto& element : exceptions)
    if (NamesStep(element, mainScenarioId)) return false;
  return true;
}

// A stored 12.9 counts as step 12.
int CurrentMainScenarioId(DataManager& progress) {
  // Cut towards zero, as the story director reads it: both must agree on the step.
  return Utils::SaturatingInt(progress.GetVariable("main_scenario_id").number);
}

std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> ApplicableManifestRows(DataManager& dictionary,
                                                                                const std::string& sceneName,
                                                                                int mainScenarioId) {
  return dictionary.FindAll<DictTypes::OnLevelManifest>(
      [&](const DictTypes::OnLevelManifest& row) { return IsApplicableManifestRow(row, sceneName, mainScenarioId); });
}

std::vector<std::shared_ptr<DictTypes::OnLevelManifest>> ActiveSceneManifestRows() {
  DataManager* dictionary = Services::Dictionary();
  DataManager* progress = Services::Metrics();
  // Without both data managers and a running engine the result is empty, so callers cannot tell
  // this from no matching row.
  if (!dictionary || !progress || !engine::Engine::HasCurrent()) return {};
  const engine::Scene* active = engine::Engine::Current().scenes().activeScene();
  return ApplicableManifestRows(*dictionary, active ? active->name() : "", CurrentMainScenarioId(*progress));
}
