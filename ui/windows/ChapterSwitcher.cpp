/*
 * Chooses between switching scenes at once and showing a chapter screen first, then carries out
 * the switch. gotoScene stores the request in targetScene, and sceneTransfer reads it back, either
 * called directly or later from a button, so gotoScene has to come first. A matching table row
 * fills chapterNumber, which ShowChapterTexts turns into the label and title. Energy is checked in
 * gotoScene but spent in sceneTransfer, so opening the chapter screen costs nothing.
 */
#include "ui/windows/ChapterSwitcher.hpp"

#include <vector>

#include <optional>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Clock.hpp"
#include "engine/device/Device.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/utils/AdjustImageSize.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "player/state/PlayerData.hpp"
#include "ui/windows/ChapterCountdown.hpp"
#include "ui/windows/SceneWindow.hpp"

namespace {

PlayerData* Player() { return Services::Get(&Global::PlayerData, "PlayerData"); }

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

}  // namespace

void ChapterSwitcher::OnEnable() {
  if (engine::GameObject* bg = bgObject.Get()) Utils::adjustImageSize(bg, gameObject().parent());
}

void ChapterSwitcher::gotoScene(const std::string& sceneName) {
  PlayerData* player = Player();
  // Without player data the energy counts as 0, which leaves "SampleScene" as the one reachable
  // target.
  const int energy = player ? player->energy : 0;
  if (energy < 1 && sceneName != "SampleScene") {
    engine::Log::Info("NO ENERGY!");
    return;
  }
  engine::Log::Info("gotoScene");
  // Stored before the table is searched, because sceneTransfer takes no argument and reads the
  // target from here.
  targetScene = sceneName;
  DataManager* progress = Services::Metrics();
  const int scenario = progress ? CurrentMainScenarioId(*progress) : 0;
  if (engine::GameObject* button = socialButton.Get())
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = lang == "ru" ? socialVK : socialFB;

  bool matched = false;
  bool lastChapter = false;
  if (DataManager* dictionary = Services::Dictionary()) {
    const auto rows = dictionary->GetTableData<DictTypes::Chapters_list>();
    // The loop runs to the end without a break, so chapterNumber and lastChapter both describe the
    // last matching row.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto& row = *rows[i];
      if (row.main_scenario_id != scenario || row.next_scene_name.value_or("") != sceneName) continue;
      matched = true;
      chapterNumber = row.chapter_id;  // a later match overrides an earlier one
      // Last means the last position in the table, not the highest chapter_id: with 5 rows, only a
      // match at i = 4 sets it.
      lastChapter = i + 1 == rows.size();
      if (lastChapter) endTime = row.date;
    }
  }
  // Also reached when there is no dictionary, so a missing table does not block the switch.
  if (!matched) {
    sceneTransfer();
    return;
  }
  Show(chapterBlock1, !lastChapter);
  Show(chapterBlock2, lastChapter);
  Show(socialBlock, lastChapter);
  Show(backButton, lastChapter);
  // The text is computed once per opening. With 97500 seconds left it shows 1 day, then 3 hours
  // from the remaining 11100 seconds, then 5 minutes from the last 300.
  if (lastChapter)
    if (engine::GameObject* timer = endTimer.Get())
      if (auto* label = timer->GetComponent<engine::TextMesh>())
        label->text = ChapterCountdown::Text(endTime, engine::Clock::Current().NowUnix(),
                                             {SceneWindow::Localized("days_rod", "ChapterSwitcher"),
                                              SceneWindow::Localized("hours_rod", "ChapterSwitcher"),
                                              SceneWindow::Localized("minutes_rod", "ChapterSwitcher")});
  gameObject().SetActive(true);
  ShowChapterTexts();
  if (engine::GameObject* bg = bgObject.Get()) Utils::adjustImageSize(bg, gameObject().parent());
}

void ChapterSwitcher::ShowChapterTexts() {
  engine::Engine& e = gameObject().engine();
  if (engine::GameObject* label = e.Find("ChapterLabel"))
    if (auto* text = label->GetComponent<engine::TextMesh>())
      text->text = SceneWindow::Localized("chapter", "ChapterSwitcher") + " " + std::to_string(chapterNumber);
  if (engine::GameObject* title = e.Find("ChapterTitle"))
    if (auto* text = title->GetComponent<engine::TextMesh>()) {
      // Stays false when there is no localization service, so that case logs the warning too.
      bool exists = false;
      std::optional<std::string> value;
      if (LocalizationManager* texts = Services::L10n()) value = texts->GetText<L10nTypes::Chapters>(chapterNumber, exists);
      if (!exists)
        engine::Log::Warning("ChapterSwitcher: no Chapters text " + std::to_string(chapterNumber) + ", title left empty");
      // Written even without a value, so the title of a chapter shown earlier does not remain.
      text->text = value.value_or("");
    }
}

void ChapterSwitcher::goSocial() {
  const ::Settings* settings = Services::Settings();
  if (!settings) return;
  const std::string& url = lang == "ru" ? settings->socialUrlVK : settings->socialUrlFB;
  if (url.empty()) {
    engine::Log::Warning("ChapterSwitcher: no social page address set for lang '" + lang + "'");
    return;
  }
  engine::Device::OpenURL(url);
}

void ChapterSwitcher::sceneTransfer() {
  // Empty until gotoScene has accepted a request.
  if (targetScene.empty()) return;
  ::SceneLoader* loader = Services::SceneLoader();
  if (!loader) return;
  // The loader drops a request while a switch runs, and one for a scene that does not exist:
  // the energy point is kept for a switch that happens.
  if (loader->busy()) {
    engine::Log::Warning("Scene switch to " + targetScene + " refused: a scene switch is running");
    return;
  }
  if (!gameObject().engine().scenes().Exists(targetScene)) {
    engine::Log::Error("Scene '" + targetScene + "' does not exist; not switching");
    return;
  }
  // Charged after both refusals above and just before the load. At 0 energy nothing is taken,
  // which lets "SampleScene" load for free.
  if (PlayerData* player = Player(); player && player->energy > 0) player->changeEnergy(-1);
  loader->Load(targetScene);
}
