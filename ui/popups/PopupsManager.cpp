/*
 * Runs a first-in, first-out queue of popup ids whose front stays in place until its popup is
 * closed or dropped. A request into an empty queue calls ShowNext, which builds the front's popup,
 * records it in shown_ and opens it. The popup reports back through OnPopupAction, where "closed"
 * removes the front and schedules the next ShowNext. Update retries a front that has neither a
 * live popup nor a ShowNext pending. shown_, waiting_ and headCounted_ describe the front, so they
 * have to be kept in step with it.
 */
#include "ui/popups/PopupsManager.hpp"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "ui/popups/PopupController.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/Window.hpp"

namespace {

std::string Named(int popupID) { return "PopupsManager: popup " + std::to_string(popupID); }

// The message of whatever a listener threw.
std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

void PopupsManager::Awake() {
  // The queue must hear requests from the first scene on, so it subscribes here rather than
  // at its start; "Global" and its event hosts are made and woken before it.
  EventsServer* bus = Services::Peek(&Global::EventsServer);
  if (!bus) {
    engine::Log::Error(
        "PopupsManager: no event bus when it was created (it must come after \"Global\" and its \"Events\"); "
        "popup requests and raid ends will not be heard");
    return;
  }
  try {
    bus->AddListener<PopupEvent>(this, &PopupsManager::OnPopupRequest);
    bus->AddListener<HeroEvent>(this, &PopupsManager::OnHeroEvent);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("PopupsManager: cannot subscribe when created: ") + e.what());
  }
}

void PopupsManager::OnPopupRequest(std::shared_ptr<PopupEvent> ev) {
  // The manager sends its own Show and Close events over the same bus, and this check keeps them
  // from being queued as new requests. PopupController treats id 0 as not set, so it could not
  // open one.
  if (ev->action != PopupEvent::Actions::Request || ev->popupID <= 0) return;
  ShowPopup(ev->popupID);
}

void PopupsManager::ShowPopup(int popupID) {
  queue.push_back(popupID);
  ++popupsInQueue;
  // A size of 1 means nothing was ahead of this id. A request made inside a Close listener finds
  // the closing popup still at the front, so the size is 2 and it is shown after the gap instead
  // of at once.
  if (queue.size() == 1) ShowNext();
}

engine::GameObject* PopupsManager::FindCanvas() const {
  engine::Engine& engine = gameObject().engine();
  if (engine::GameObject* windows = engine.Find("Windows")) return windows;
  return engine.Find("GUI Layer");
}

void PopupsManager::ShowNext() {
  // The manager outlives scenes but the canvas does not, so an empty handle is looked up again
  // here.
  if (!canvas.Get()) canvas = FindCanvas();
  // Each dropped id moves the loop on to the next one. It returns once a popup is open or the
  // front has to wait, so running out of the loop means nothing is left to show and the blocker
  // can go.
  while (!queue.empty()) {
    const int id = queue.front();
    engine::GameObject* parent = canvas.Get();
    if (!parent) {
      Wait("no \"Windows\" or \"GUI Layer\" to show it on");
      return;
    }
    DataManager* dictionary = Services::Dictionary();
    if (!dictionary) {
      Wait("no static data to read it from");
      return;
    }
    bool exists = false;
    dictionary->GetRowData<DictTypes::Popups>(id, exists);
    if (!exists) {
      // Nothing to show: the next request must not wait behind it.
      engine::Log::Warning(Named(id) + ": no DictTypes.Popups row; dropped");
      DropHead();
      continue;
    }
    waiting_ = false;
    if (!substrate.Get()) {
      engine::GameObject* blocker = gameObject().engine().CreateObject("SubstratePopup", parent);
      auto* rt = blocker->AddComponent<engine::RectTransform>();
      // Anchors at 0 and 1 with no extra size stretch the blocker over its whole parent, and alpha
      // 0 keeps it invisible. It is reused from one popup to the next until the queue runs empty.
      rt->anchorMin = glm::vec2(0.0f);
      rt->anchorMax = glm::vec2(1.0f);
      rt->sizeDelta = glm::vec2(0.0f);
      rt->SetAnchoredPosition(glm::vec2(0.0f));
      blocker->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.0f};
      substrate = blocker;
    }
    engine::GameObject* copy = nullptr;
    try {
      copy = gameObject().engine().resources().Instantiate(popupTemplate, parent);
    } catch (const std::exception& e) {
      engine::Log::Warning(Named(id) + ": no popup template: " + e.what() + "; dropped");
    }
    PopupController* pc = copy ? copy->GetComponent<PopupController>() : nullptr;
    if (!pc) {
      if (copy) {
        engine::Log::Warning(Named(id) + ": the template '" + popupTemplate + "' has no PopupController; dropped");
        gameObject().engine().Destroy(copy);
      }
      DropHead();
      continue;
    }
    // Must come before OpenPopup, which returns without doing anything while the id is 0.
    pc->popupID(id);
    // The listener holds a handle instead of a plain this, so an action that arrives after the
    // manager is gone does nothing.
    pc->PopupActionListeners.AddListener(
        [self = engine::Handle<PopupsManager>(this)](const std::string& action, PopupController& from) {
          if (PopupsManager* manager = self.Get()) manager->OnPopupAction(action, from);
        });
    // Must be set before OpenPopup: that call reports "opened" before it returns, and
    // OnPopupAction ignores a popup that is not in shown_.
    shown_ = static_cast<engine::Component*>(pc);
    try {
      pc->OpenPopup();
    } catch (const std::exception& e) {
      engine::Log::Warning(Named(id) + ": cannot open: " + e.what() + "; dropped");
      shown_ = nullptr;
      gameObject().engine().Destroy(copy);
      DropHead();
      continue;
    }
    // Counted only after the popup has opened, so a dropped one leaves no trace in the metrics.
    // The flag stays set if the popup dies with its scene, and DropHead clears it for the next id.
    if (!headCounted_) CountShow(id);
    headCounted_ = true;
    return;
  }
  RemoveSubstrate();
}

void PopupsManager::Wait(const std::string& why) {
  // Logs for a new wait or a changed active scene; another failure in the same scene stays quiet.
  // The recorded scene is also what Update compares against before it tries again.
  if (engine::Scene* active = gameObject().engine().scenes().activeScene(); !waiting_ || waitingIn_.Get() != active) {
    engine::Log::Warning(Named(queue.front()) + " waits: " + why +
                         "; it is shown once a scene with \"Windows\" or \"GUI Layer\" is active");
    waitingIn_ = active;
  }
  waiting_ = true;
}

void PopupsManager::Update() {
  // The IsInvoking check protects the pause after a close: the queue is not empty then and shown_
  // is, so without it the next popup would appear on the following frame.
  if (queue.empty() || shown_.Get() || IsInvoking("ShowNext")) return;
  if (waiting_) {
    // Only a change of scene can bring a canvas.
    if (waitingIn_.Get() == gameObject().engine().scenes().activeScene()) return;
  } else {
    engine::Log::Info(Named(queue.front()) + " left the screen without closing; shown again");
  }
  ShowNext();
}

// Clears only what belongs to the removed id. The popup object and shown_ are left to the caller,
// which deals with them before calling this.
void PopupsManager::DropHead() {
  if (queue.empty()) return;
  queue.pop_front();
  --popupsInQueue;
  headCounted_ = false;
  waiting_ = false;
}

// Adds a row with count 1 at the first show and raises it afterwards, stopping at the largest int
// instead of overflowing. A failure is only logged, because the popup is already on screen.
void PopupsManager::CountShow(int popupID) {
  DataManager* metrics = Services::Metrics();
  if (!metrics) return;
  try {
    auto row = metrics->Find<MetricsTypes::Popups>(
        [popupID](const MetricsTypes::Popups& r) { return r.popup_dict_id == popupID; });
    if (row) {
      if (row->count < std::numeric_limits<int>::max()) ++row->count;
      metrics->UpdateRowData(row);
    } else {
      row = std::make_shared<MetricsTypes::Popups>();
      row->popup_dict_id = popupID;
      row->count = 1;
      metrics->AddRowData(row);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning(Named(popupID) + ": its show is not counted: " + e.what());
  }
}

void PopupsManager::RemoveSubstrate() {
  if (engine::GameObject* blocker = substrate.Get()) gameObject().engine().Destroy(blocker);
  substrate = nullptr;
}

void PopupsManager::OnPopupAction(const std::string& actionName, PopupController& pc) {
  if (actionName != "opened" && actionName != "closed") return;
  if (static_cast<engine::Component*>(&pc) != shown_.Get()) {
    // A popup that is not the head's (or the head's a second time) must not move the queue.
    engine::Log::Warning(Named(pc.popupID()) + ": \"" + actionName + "\" from a popup that is not on screen; ignored");
    return;
  }
  EventsServer* bus = Services::EventsServer();
  auto ev = std::make_shared<PopupEvent>();
  // The id is copied into the event, and the steps after DestroyPopup read it from there, not from
  // the popup.
  ev->popupID = pc.popupID();
  ev->popupData = pc.popupData();
  if (actionName == "opened") {
    ev->action = PopupEvent::Actions::Show;
    if (bus) bus->Invoke(ev);
    return;
  }
  // Cleared before the listeners run, so a second "closed" from the same popup fails the check
  // above and cannot drop the id behind it.
  shown_ = nullptr;
  ev->action = PopupEvent::Actions::Close;
  // A failing listener must not stall the queue: the steps below run whatever it does.
  try {
    if (bus) bus->Invoke(ev);
  } catch (...) {
    engine::Log::Warning(Named(ev->popupID) + ": a Close listener failed: " + ErrorText(std::current_exception()) +
                         "; the queue goes on");
  }
  // The object may stay for 2 more seconds while its task icon flies, but the queue does not wait
  // for that: the next popup comes after kGap.
  engine::Engine::Guard(&pc.gameObject(), "DestroyPopup", [&] { pc.DestroyPopup(); });
  DropHead();
  if (!queue.empty()) {
    Invoke("ShowNext", kGap);
  } else {
    RemoveSubstrate();
    // Reached only when the closed popup was the last one queued, so a listed popup with others
    // behind it offers no rating window.
    TryShowRateGameWindow(ev->popupID);
  }
}

engine::GameObject* PopupsManager::MakeUnderGui(const std::string& path, const char* what) {
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* gui = engine.Find("GUI Layer");
  if (!gui) {
    engine::Log::Warning(std::string("PopupsManager: no \"GUI Layer\" for the ") + what);
    return nullptr;
  }
  try {
    return engine.resources().Instantiate(path, gui);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("PopupsManager: no ") + what + ": " + e.what());
    return nullptr;
  }
}

// The id compared with the settings list is that of the popup just closed.
void PopupsManager::TryShowRateGameWindow(int scenarioID) {
  ::Settings* settings = Services::Settings();
  if (!settings) return;
  const auto& listed = settings->rateGameAfterPopups;
  if (std::find(listed.begin(), listed.end(), scenarioID) == listed.end()) return;
  engine::GameObject* go = MakeUnderGui("RateWindow/RateGameWnd", "rating window");
  if (!go) return;
  if (Window* window = go->GetComponent<Window>()) window->Open();
  else engine::Log::Warning("PopupsManager: the rating window has no Window");
}

// Opens its window directly, without going through the queue, so it does not wait for a popup that
// is on screen.
void PopupsManager::OnHeroEvent(std::shared_ptr<HeroEvent> ev) {
  if (ev->status != HeroEvent::Status::RaidEnded) return;
  engine::GameObject* go = MakeUnderGui("RaidWindow/RaidCompletedWnd", "raid results window");
  if (!go) return;
  if (auto* window = go->GetComponent<RaidCompletedWnd>()) window->Open(*ev);
  else engine::Log::Warning("PopupsManager: the raid results window has no RaidCompletedWnd");
}
