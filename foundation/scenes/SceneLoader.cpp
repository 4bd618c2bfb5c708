/*
 * Switches scenes by way of an additively loaded loading scene, then runs the checks that follow
 * an opening. Load sets busy_, which makes further calls return at once, and brings up the loading
 * scene. Once that is in, the previous scene is unloaded and LoadingRoutine loads the target while
 * Notify passes progress to the listeners. OnLoadCompleted counts the opening, activates the
 * target, may show an offer or the daily-reward window, and schedules HideLoadingScene, which
 * frees the loader. Engine callbacks hold a handle to the loader and do nothing once it is gone.
 */
#include "foundation/scenes/SceneLoader.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/DailyRewardSlots.hpp"
#include "engine/device/Device.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/JSONRead.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "foundation/utils/UNIXTime.hpp"

namespace {

constexpr const char* kLoadingScene = "LoadingScene";
constexpr std::int64_t kDay = 24 * 60 * 60;

// Missing text counts as 0, and so does text that stod rejects or finds out of range. stod stops
// at the first character that does not fit, so "4.99 x" still gives 4.99.
double ParseDecimal(const std::optional<std::string>& text) {
  if (!text) return 0.0;
  try {
    return std::stod(*text);
  } catch (const std::exception&) {
    engine::Log::Warning("Special offer price is not a number: " + *text);
    return 0.0;
  }
}

// Day number in UTC, rounded down before 1970 as well: 86399 is day 0, while -1 gives -((1 +
// 86399) / 86400), which is day -1.
std::int64_t FloorDay(std::int64_t unix) { return unix >= 0 ? unix / kDay : -((-unix + kDay - 1) / kDay); }

}  // namespace

void SceneLoader::Load(const std::string& sceneName) {
  if (busy_) return;
  engine::Engine& e = gameObject().engine();
  // A missing target or loading scene would leave the loader busy for good: refuse it up front.
  if (!e.scenes().Exists(sceneName)) {
    engine::Log::Error("Scene '" + sceneName + "' does not exist; not switching");
    return;
  }
  if (!e.scenes().Exists(kLoadingScene)) {
    engine::Log::Error(std::string("Scene '") + kLoadingScene + "' does not exist; not switching");
    return;
  }
  busy_ = true;
  engine::Scene* active = e.scenes().activeScene();
  // Kept as a handle, since the scene may be gone by the time the loading scene is in.
  previousScene_ = engine::Handle<engine::Scene>(active);
  prevSceneName = active ? active->name() : "";
  nextSceneName = sceneName;
  // Drops the state of the last switch; an isDone left at true would end the new LoadingRoutine on
  // its first pass.
  loading = Loading{};
  engine::Handle<SceneLoader> self(this);
  // Subscribed before the load starts, so its end cannot be missed. The id is stored because both
  // the success and the failure path must unsubscribe.
  loadedHandler_ = e.scenes().AddSceneLoaded([self](engine::Scene& scene, engine::LoadSceneMode) {
    // Another scene finishing meanwhile is not the loading screen.
    if (SceneLoader* loader = self.Get(); loader && scene.name() == kLoadingScene) loader->OnLoadingSceneLoaded(scene);
  });
  auto op = e.scenes().LoadSceneAsync(kLoadingScene, engine::LoadSceneMode::Additive);
  op->completed = [self](engine::AsyncOperation& done) {
    SceneLoader* loader = self.Get();
    // A live scene here means the load succeeded, and the handler added above takes over from
    // there.
    if (!loader || done.scene.Get()) return;
    // A broken loading scene must not leave the loader busy for good.
    engine::Log::Error(std::string("Loading '") + kLoadingScene + "' failed: " + done.error);
    loader->gameObject().engine().scenes().RemoveSceneLoaded(loader->loadedHandler_);
    loader->loadedHandler_ = 0;
    loader->busy_ = false;
  };
}

void SceneLoader::OnLoadingSceneLoaded(engine::Scene& scene) {
  engine::Engine& e = gameObject().engine();
  // The handler serves one switch only; the next Load adds its own.
  e.scenes().RemoveSceneLoaded(loadedHandler_);
  loadedHandler_ = 0;
  loadingScene_ = engine::Handle<engine::Scene>(&scene);
  // The captured instance, not a name: a restart into the same scene must not unload the copy.
  if (engine::Scene* previous = previousScene_.Get(); previous && previous != &scene) e.scenes().UnloadSceneAsync(*previous);
  e.resources().UnloadUnusedAssets();
  StartRoutine(LoadingRoutine());
}

// Starts the target load, then looks at it once per frame until OnLoadCompleted sets isDone.
// Listeners hear only of changed values.
engine::Routine SceneLoader::LoadingRoutine() {
  engine::Log::Info("Loading started");
  engine::Log::Info("DEVICE ID: " + engine::Device::deviceUniqueIdentifier());
  engine::Log::Info("IEnumerator 1");
  co_await engine::NextFrame{};
  engine::Log::Info("IEnumerator 2");
  engine::Engine& e = gameObject().engine();
  loading.op = e.scenes().LoadSceneAsync(nextSceneName, engine::LoadSceneMode::Additive);
  // Keeps the target from going live until the loop below has seen a progress of 0.9 or more.
  loading.op->allowSceneActivation = false;
  engine::Log::Info("IEnumerator 3");
  engine::Handle<SceneLoader> self(this);
  loading.op->completed = [self](engine::AsyncOperation& op) {
    if (SceneLoader* loader = self.Get()) loader->OnLoadCompleted(op);
  };
  engine::Log::Info("IEnumerator 4");
  for (;;) {
    if (loading.isDone) {
      engine::Log::Info("IEnumerator 10");
      co_return;
    }
    engine::Log::Info("IEnumerator 5");
    float p = loading.op ? loading.op->progress : 0.0f;
    if (p != loading.progress) {
      engine::Log::Info("IEnumerator 6");
      engine::Log::Info("Coroutine Loading progress: " + TextForm::Of(p) + ", scene: " + nextSceneName);
      loading.progress = p;
      Notify(p);
      // Comes after Notify, so the listeners have this value before the target may go live.
      if (p >= 0.9f && loading.op) loading.op->allowSceneActivation = true;
      engine::Log::Info("IEnumerator 7");
    }
    engine::Log::Info("IEnumerator 8");
    co_await engine::NextFrame{};
    engine::Log::Info("IEnumerator 9");
  }
}

void SceneLoader::OnLoadCompleted(engine::AsyncOperation& op) {
  loading.progress = 1.0f;
  // Set before the scene is checked, so LoadingRoutine also ends when the load has failed.
  loading.isDone = true;
  engine::Scene* scene = op.scene.Get();
  if (!scene) {
    // The target failed to build: take the loading screen down so the loader is free again.
    engine::Log::Error("Loading '" + nextSceneName + "' failed: " + op.error);
    HideLoadingScene();
    return;
  }
  engine::Log::Info("OnSceneLoaded Loading progress: " + TextForm::Of(loading.progress));
  engine::Engine& e = gameObject().engine();
  // Each post-load step is guarded so that one failing check never leaves the loader busy.
  engine::Engine::Guard(&gameObject(), "opening counter", [&] { CountOpening(nextSceneName); });
  // ShowSpecialOffer reads the active scene's name and its opening count, so the count is raised
  // and the target made active before it runs.
  e.scenes().SetActiveScene(*scene);
  engine::Engine::Guard(&gameObject(), "special-offer check", [&] { ShowSpecialOffer(); });
  engine::Engine::Guard(&gameObject(), "daily-reward check", [&] { ShowDailyReward(); });
  // Reported after the checks; LoadingSceneAgent answers a progress of 1 by starting its fade-out.
  Notify(1.0f);
  if (unloadLoadingScene) {
    engine::Handle<SceneLoader> self(this);
    // The wait leaves the loading screen on show for the fade that Notify has just started.
    PerformWithDelay(delayBeforHideLoadingScene, [self] {
      if (SceneLoader* loader = self.Get()) loader->HideLoadingScene();
    });
  }
  engine::Log::Info("Loading completed");
}

// Ends a switch, both after a successful load and after a target that failed to build. From the
// moment busy_ is cleared, Load accepts a new scene.
void SceneLoader::HideLoadingScene() {
  engine::Engine& e = gameObject().engine();
  if (engine::Scene* ls = loadingScene_.Get()) e.scenes().UnloadSceneAsync(*ls);
  e.resources().UnloadUnusedAssets();
  loading.op.reset();
  loadingScene_ = nullptr;
  busy_ = false;
}

// Raises the scene's stored opening count. A scene with no row yet gets one with count 1, together
// with a "first_run" marker, in one transaction; ShowDailyReward reads the marker's date.
void SceneLoader::CountOpening(const std::string& sceneName) {
  DataManager* progress = Services::Metrics();
  if (!progress) return;
  DataManager& metrics = *progress;
  using Row = MetricsTypes::SceneOpeningNumber;
  std::int64_t now = Utils::UNIXTime::Now();
  auto found = metrics.Find<Row>([&](const Row& r) { return r.scene_name == sceneName; });
  if (found) {
    // The update goes through a new row with the same id, so the object returned by Find is not
    // altered.
    auto row = std::make_shared<Row>();
    row->id = found->id;
    row->scene_name = sceneName;
    // The 1 is added as a double, because INT_MAX + 1 would overflow an int before SaturatingInt
    // could cap it.
    row->openings = Utils::SaturatingInt(static_cast<double>(found->openings) + 1);  // stays at INT_MAX
    row->date = now;
    metrics.UpdateRowData(row);
    return;
  }
  DataManager::Transaction tx(metrics);
  auto marker = std::make_shared<Row>();
  marker->scene_name = "first_run";
  marker->openings = 1;
  marker->date = now;
  metrics.AddRowData(marker);
  auto row = std::make_shared<Row>();
  row->scene_name = sceneName;
  row->openings = 1;
  row->date = now;
  metrics.AddRowData(row);
  tx.Commit();
}

// Shows at most one offer per opening: the first in table order that is of type 1, belongs to the
// active scene, is still running and is due at this opening count.
void SceneLoader::ShowSpecialOffer() {
  engine::Scene* active = gameObject().engine().scenes().activeScene();
  if (!active) return;
  const std::string sceneName = active->name();
  DataManager* progress = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (!progress || !dictionary) return;
  DataManager& metrics = *progress;
  std::int64_t now = Utils::UNIXTime::Now();
  auto opening = metrics.Find<MetricsTypes::SceneOpeningNumber>(
      [&](const MetricsTypes::SceneOpeningNumber& r) { return r.scene_name == sceneName; });
  int k = opening ? opening->openings : 0;
  for (const auto& offer : dictionary->GetTableData<DictTypes::Special_offers>()) {
    if (offer->type != 1 || offer->scene_name != sceneName) continue;
    auto log = metrics.Find<MetricsTypes::SpecialOfferLog>(
        [&](const MetricsTypes::SpecialOfferLog& r) { return r.window_id == offer->id; });
    // The first check of an offer starts its one-day term, even if the offer is not due to be
    // shown yet.
    if (!log) {
      log = std::make_shared<MetricsTypes::SpecialOfferLog>();
      log->window_id = offer->id;
      log->date = now;
      log->is_finished = 0;
      metrics.AddRowData(log);
    }
    if (log->is_finished != 0) continue;
    // The term is over after 86400 seconds; the offer is marked finished in a copy of its row and
    // skipped from then on.
    if (now - log->date >= kDay) {
      auto done = std::make_shared<MetricsTypes::SpecialOfferLog>(*log);
      done->is_finished = 1;
      metrics.UpdateRowData(done);
      continue;
    }
    int t = offer->transfer_number;
    // Due at opening t and then at each later multiple of 3: with t 4 it shows at openings 4, 6, 9
    // and 12, but not at 5 or 7.
    bool shows = k == t || (k > t && k % 3 == 0);
    if (!shows) continue;
    // The offer's ids: an array, or an object whose values are the ids.
    const std::vector<int> items = Utils::JSONRead::ContainerInts(offer->items);
    // The window takes three ids, so places the list does not fill are passed as 0.
    auto item = [&](std::size_t i) { return i < items.size() ? items[i] : 0; };
    if (IWindowRouter* router = FindWindowRouter(gameObject().engine()))
      router->ShowSpecialWindow(item(0), item(1), item(2), log->date + kDay - now, ParseDecimal(offer->old_price),
                                ParseDecimal(offer->new_price), offer->id);
    // Leaves even when no router was found, so a later offer is not tried in its place.
    return;
  }
}

void SceneLoader::ShowDailyReward() {
  DataManager* progress = Services::Metrics();
  if (!progress) return;
  DataManager& metrics = *progress;
  auto slots = metrics.GetTableData<MetricsTypes::DailyRewards>();
  // With nothing stored, the first three slots are written and the window waits for a later
  // opening.
  if (slots.empty()) {
    DailyRewardSlots::ClearMetricsAndFill3NextRows();
    return;
  }
  std::int64_t now = Utils::UNIXTime::Now();
  auto firstRun = metrics.Find<MetricsTypes::SceneOpeningNumber>(
      [](const MetricsTypes::SceneOpeningNumber& r) { return r.scene_name == "first_run"; });
  // No window on the calendar day of the "first_run" marker.
  if (firstRun) {
    Utils::UNIXTime first(firstRun->date), today(now);
    if (first.year() == today.year() && first.month() == today.month() && first.day() == today.day()) return;
  }
  // One slot dated today, in UTC days, with a nonzero status is enough to hold the window back.
  for (const auto& slot : slots)
    if (FloorDay(slot->date) == FloorDay(now) && slot->status != 0) return;
  if (IWindowRouter* router = FindWindowRouter(gameObject().engine())) router->showDailyRewardWindow();
}

// The owner tells Notify whether the listener is still alive, and the key is what
// RemoveProgressListener matches. Duplicates are not filtered: adding a key twice means two calls
// per report, and one removal drops both.
void SceneLoader::AddProgressListener(engine::Handle<engine::Object> owner, const void* key, ProgressAction action) {
  listeners_.push_back({owner, key, std::move(action)});
}

void SceneLoader::RemoveProgressListener(const void* key) {
  std::erase_if(listeners_, [key](const Listener& l) { return l.key == key; });
}

void SceneLoader::Notify(float progress) {
  // Works on a copy, because an action may add or remove listeners and so invalidate iterators
  // into listeners_. A listener removed during the round is still called if its owner lives.
  auto snapshot = listeners_;
  for (auto& l : snapshot)
    if (l.owner) l.action(nextSceneName, progress);
}
