/*
 * Runs the loading screen: it picks a captioned screen, fills in the texts and tips, and follows
 * the progress SceneLoader reports. Awake subscribes to the loader and OnDestroy unsubscribes with
 * the same key. Start chooses the screen first, because that step also settles the incident date
 * which Caption may print. After that OnLoadingProgress moves the bar, advances the tip and starts
 * the fade-out at 1. Scene objects that cannot be found are skipped.
 */
#include "foundation/scenes/LoadingSceneAgent.hpp"

#include <cmath>

#include "engine/canvas/Image.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/ui/Transition.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace {

// Searches depth first, each object before its children, so the first match in child order wins.
engine::GameObject* FindIn(engine::GameObject& go, const std::string& name) {
  if (!go.IsAlive()) return nullptr;
  if (go.name() == name) return &go;
  for (std::size_t i = 0; i < go.childCount(); ++i)
    if (engine::GameObject* found = FindIn(*go.GetChild(i), name)) return found;
  return nullptr;
}

// The search resumes after the inserted text, so a replacement containing `what` is not replaced
// again. `what` must not be empty: an empty string matches everywhere and the loop would not end.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

void LoadingSceneAgent::Awake() {
  SceneLoader* loader = Services::SceneLoader();
  if (!loader) return;
  // The listener captures a handle instead of `this`, so a call that comes after the agent is gone
  // does nothing.
  engine::Handle<LoadingSceneAgent> self(this);
  loader->AddProgressListener(self, this, [self](const std::string& name, float p) {
    if (LoadingSceneAgent* agent = self.Get()) agent->OnLoadingProgress(name, p);
  });
}

void LoadingSceneAgent::OnDestroy() {
  if (SceneLoader* loader = Services::SceneLoader()) loader->RemoveProgressListener(this);
}

engine::GameObject* LoadingSceneAgent::FindByName(const std::string& name) const {
  // Scenes are loaded side by side during a switch, so a common name such as "Content" is looked
  // for in the agent's own scene first.
  if (engine::Scene* own = gameObject().scene())
    for (engine::GameObject* root : own->GetRootGameObjects())
      if (engine::GameObject* found = FindIn(*root, name)) return found;
  return gameObject().engine().Find(name);
}

void LoadingSceneAgent::SetLabel(const std::string& objectName, const std::string& text) const {
  engine::GameObject* go = FindByName(objectName);
  engine::TextMesh* label = go ? go->GetComponent<engine::TextMesh>() : nullptr;
  if (label) label->text = text;
  else engine::Log::Warning("Loading screen: no label '" + objectName + "'");
}

// Settles incidentDate_ and returns the index of the screen to show. A stored date is kept if it
// parses and lies far enough ahead; otherwise a fresh one replaces it in memory and in the store.
// With no date stored yet the result is screen 0, whose caption names the date; later runs draw at
// random.
int LoadingSceneAgent::ChooseIncidentScreen() {
  DataManager* progress = Services::Metrics();
  if (!progress) return 0;
  DataManager& metrics = *progress;
  const std::int64_t now = Utils::UNIXTime::Now();
  // The days are added, despite the field's name, so a positive incidentDaysAgo gives a date ahead
  // of now.
  const std::int64_t fresh = now + Utils::UNIXTime::DaysToSeconds(incidentDaysAgo);
  auto store = [&](std::int64_t when) { metrics.SetVariable("incident_date", Utils::UNIXTime(when).ToString()); };
  const auto stored = metrics.GetVariable("incident_date").text;
  if (!stored) {
    incidentDate_ = fresh;
    store(fresh);
    return 0;
  }
  auto parsed = Utils::UNIXTime::Parse(*stored);
  if (parsed) {
    incidentDate_ = parsed->ToInt();
  } else {
    incidentDate_ = fresh;
    store(fresh);
  }
  // Whole days ahead, cut toward zero: the stored date holds only while two or more days ahead.
  if ((incidentDate_ - now) / 86400 <= 1) {
    // With 172799 seconds left the division gives 1 and the date is renewed; with 172800 it gives
    // 2 and the date stays.
    incidentDate_ = fresh;
    store(fresh);
  }
  int count = static_cast<int>(screens.size());
  // An empty screens list still gives Range the bounds 0 and 1; Start checks the index before
  // using it.
  return gameObject().engine().random().Range(0, count > 0 ? count : 1);
}

std::string LoadingSceneAgent::Caption(int screenIndex) {
  DataManager* dictionary = Services::Dictionary();
  LocalizationManager* l10n = Services::L10n();
  if (!dictionary || !l10n) return "";
  bool exists = false;
  // Caption rows count from 1 and screens from 0, so screen 2 reads row 3. The row holds only a
  // text id, which is then looked up in the current localization.
  auto row = dictionary->GetRowData<DictTypes::LoaderMain>(screenIndex + 1, exists);
  if (!exists) {
    engine::Log::Warning("Loading screen: no caption row " + std::to_string(screenIndex + 1));
    return "";
  }
  bool found = false;
  auto text = l10n->GetText<L10nTypes::LoaderMain>(row->text_id, found);
  if (!found || !text) {
    engine::Log::Warning("Loading screen: no caption text " + std::to_string(row->text_id));
    return "";
  }
  std::string caption = *text;
  if (screenIndex == 0) {
    Utils::UNIXTime incident(incidentDate_);
    auto months = l10n->GetText("months_2", true);
    // As an unsigned index a month of 0 would become huge, so the single size check below rejects
    // it too.
    std::size_t m = static_cast<std::size_t>(incident.month() - 1);
    // Each capital D, M and Y in the caption is a placeholder. For 5 March 2024, "D M Y" becomes
    // "5 M Y", then "5 March Y" if months_2 holds that name at index 2, then "5 March 2024".
    ReplaceAll(caption, "D", std::to_string(incident.day()));
    ReplaceAll(caption, "M", m < months.size() ? months[m] : "");
    ReplaceAll(caption, "Y", std::to_string(incident.year()));
  }
  return caption;
}

void LoadingSceneAgent::Start() {
  if (engine::GameObject* content = FindByName("Content")) canvas = content->GetComponent<engine::CanvasGroup>();
  currScreenIndex = ChooseIncidentScreen();
  std::string caption = Caption(currScreenIndex);
  if (currScreenIndex < static_cast<int>(screens.size()))
    if (engine::GameObject* screen = screens[static_cast<std::size_t>(currScreenIndex)].Get()) {
      if (engine::GameObject* comment = GetChild("CommentText", screen))
        if (auto* label = comment->GetComponent<engine::TextMesh>()) label->text = caption;
      screen->SetActive(true);
    }
  ::Settings* settings = Services::Settings();
  ::Variables* variables = Services::Variables();
  if (settings && variables)
    SetLabel("VersionText", "Version: " + settings->appVersion + " User ID:" + std::to_string(variables->userID));
  if (engine::GameObject* item = loadingItem.Get()) {
    if (auto* image = item->GetComponent<engine::Image>()) StartRoutine(Transition::Blink(image, 0.5f));
    if (engine::GameObject* itemText = GetChild("ItemText", item)) loadingItemLabel = itemText->GetComponent<engine::TextMesh>();
  }
  DataManager* dictionary = Services::Dictionary();
  LocalizationManager* l10n = Services::L10n();
  auto rows = dictionary && l10n ? dictionary->GetTableData<DictTypes::LoaderMini>()
                                 : std::vector<std::shared_ptr<DictTypes::LoaderMini>>{};
  // Shuffles the tips: each random pick is erased from rows, so none is used twice and the loop
  // ends. A tip without text is stored as an empty string.
  while (!rows.empty()) {
    int pick = gameObject().engine().random().Range(0, static_cast<int>(rows.size()));
    auto text = l10n->GetText<L10nTypes::LoaderMini>(rows[static_cast<std::size_t>(pick)]->text_id);
    loadingItemsNames.push_back(text.value_or(""));
    rows.erase(rows.begin() + pick);
  }
  if (loadingItemsNames.empty()) engine::Log::Warning("Loading screen: no tips");
  ShowTip(0);
  // Tip 0 is already on screen, so progress can only bring up tip 1 or a later one.
  currLoadingItemIndex = 1;
  if (l10n) SetLabel("MadeInText", l10n->GetText("made_in").value_or(""));
}

// An index outside the list blanks the label, which also covers ShowTip(0) when there are no tips.
void LoadingSceneAgent::ShowTip(int index) {
  engine::TextMesh* label = loadingItemLabel.Get();
  if (!label) return;
  label->text = index >= 0 && index < static_cast<int>(loadingItemsNames.size())
                    ? loadingItemsNames[static_cast<std::size_t>(index)] : std::string();
}

void LoadingSceneAgent::OnLoadingProgress(const std::string&, float p) {
  // Skips repeated values; as progress starts at 0, a first report of 0 changes nothing either.
  if (p == progress) return;
  progress = p;
  if (engine::GameObject* bar = loadingBar.Get()) {
    // The fill slides in from the left instead of being scaled: x is -465 at p 0.25 and 0 at p 1.
    if (engine::GameObject* fill = GetChild("BarFill", bar)) fill->transform().SetLocalPosition({-620.0f * (1.0f - p), 0.0f, 0.0f});
    if (auto* label = bar->GetComponentInChildren<engine::TextMesh>(true))
      label->text = "ЗАГРУЗКА..." + TextForm::Of(p * 100.0f) + "%";
  }
  const int n = static_cast<int>(loadingItemsNames.size());
  if (n > 0) {
    // With 4 tips, p 0.5 gives 2 and so index 1, while p 0.9 gives 3.6, rounded to 4, and so index
    // 3, the last. A small p gives -1, which the next test rejects.
    int i = static_cast<int>(std::nearbyint(p / (1.0f / static_cast<float>(n)))) - 1;  // halves to even
    if (i >= currLoadingItemIndex) {
      currLoadingItemIndex = i;
      ShowTip(i);
    }
  }
  // The fade gets 0.7 of the delay that SceneLoader waits before unloading this scene, so that it
  // can finish while the screen is still there.
  if (p >= 1.0f)
    if (engine::CanvasGroup* group = canvas.Get())
      if (SceneLoader* loader = Services::SceneLoader())
        StartRoutine(Transition::FadeOut(group, 0.7f * loader->delayBeforHideLoadingScene));
}
