/*
 * Runs hand-triggered checks of the event bus, windows, scenes, transitions and HTTP client. Most
 * handlers fill in a sample event and pass it to Raise, so what follows a press is decided by the
 * bus's listeners, not here. The others call a service, the window router or the engine directly.
 * Nothing is carried from one press to the next, so the buttons work in any order.
 */
#include "ui/debug/DRAFT.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/ui/Transition.hpp"
#include "foundation/utils/GoToScene.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "foundation/utils/UNIXTime.hpp"
#include "ui/hud/HudWindows.hpp"
#include "ui/windows/Window.hpp"
#include "ui/windows/WindowProcessor.hpp"

engine::Handle<engine::Button> DRAFT::TestButton;

namespace {

// The event type is deduced from the pointer, so callers must pass the concrete event class for
// Invoke to receive it as that type.
template <class E>
void Raise(std::shared_ptr<E> ev) {
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

// Fills only the two fields its callers vary; the rest of the event keeps its defaults. Events
// that need other fields, such as the kill or the raid end, are built in their own handlers.
std::shared_ptr<HeroEvent> Hero(HeroEvent::Status status, int value) {
  auto ev = std::make_shared<HeroEvent>();
  ev->status = status;
  ev->value = value;
  return ev;
}

// With no active scene this gives an empty name, so callers can log or compare the result without
// a null check.
std::string ActiveSceneName(engine::Engine& e) {
  engine::Scene* active = e.scenes().activeScene();
  return active ? active->name() : std::string();
}

}  // namespace

void DRAFT::Awake() {
  engine::GameObject* found = gameObject().engine().Find("TestButton");
  engine::Button* button = found ? found->GetComponent<engine::Button>() : nullptr;
  if (!button) engine::Log::Warning("DRAFT: no button on an object named 'TestButton'");
  // The field is static, so each panel that wakes replaces the previous panel's result, even with
  // an empty handle when its own lookup failed. Check Get() before use.
  TestButton = engine::Handle<engine::Button>(button);
}

void DRAFT::Start() {
  engine::Log::Info("WORKING PATH: " + engine::UserDataDir().string());
  engine::Log::Info("SCREEN: " + std::to_string(engine::Screen::width()) + ", " + std::to_string(engine::Screen::height()));
  engine::Log::Info("<<<<<<<<<<< SCENE: " + ActiveSceneName(gameObject().engine()));
  PerformWithDelay(3.0f, [] {});

  // The JSON layer: an object walked, and an int list written and read back.
  nlohmann::json objects = nlohmann::json::array({{{"a", 1}, {"b", 2}, {"c", 3}}});
  // Walks the single object in the array: 1 + 2 + 3 = 6. The check is that parsing and get<int>()
  // go through, as the sum itself is not used.
  int sum = 0;
  for (const auto& [key, value] : objects.front().items()) sum += value.get<int>();
  (void)sum;
  // The text made from 10, 11 and 12 is fed straight back to the parsing constructor, so a change
  // to the written form must also be accepted there.
  const std::string listText = Utils::JSONList::Int{10, 11, 12}.ToJSON();
  engine::Log::Info(listText);
  const Utils::JSONList::Int readBack(listText);
  (void)readBack;

  const std::int64_t now = engine::Clock::Current().NowUnix();
  engine::Log::Info("UNIX TIME: " + std::to_string(now));
  engine::Log::Info("LOCAL TIME: " + Utils::UNIXTime(now).ToString());
  const Utils::UNIXTime today = Utils::UNIXTime::Today();
  engine::Log::Info("LOCAL TIME: " + std::to_string(Utils::UNIXTime::Now()) + ", " + std::to_string(today.hour()) +
                    ", " + std::to_string(today.minute()));
}

void DRAFT::InvokeWaypointEvent() {
  auto ev = std::make_shared<WaypointEvent>();
  ev->status = WaypointEvent::Status::Reached;
  ev->waypointID = 1;
  ev->characterID = 1;
  Raise(ev);
}

void DRAFT::InvokeKillEvent() {
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::Killer;
  ev->victimID = 1;
  Raise(ev);
}

void DRAFT::LoadScene() {
  if (::SceneLoader* loader = Services::SceneLoader()) loader->Load("SampleScene");
}

void DRAFT::Test(std::string s) { engine::Log::Info("TEST: " + s); }

void DRAFT::ShowPopup() {
  auto ev = std::make_shared<PopupEvent>();
  ev->action = PopupEvent::Actions::Request;
  ev->popupID = popupID;
  Raise(ev);
}

void DRAFT::ZoneEvent() {
  // The leading :: is needed: inside this class the plain name ZoneEvent means this method, not
  // the event type.
  auto ev = std::make_shared<::ZoneEvent>();
  ev->zonePointType = 2;
  ev->zonePointID = 12;
  Raise(ev);
}

void DRAFT::HeroGetItemEvent() { Raise(Hero(HeroEvent::Status::GetItem, 158)); }
void DRAFT::HeroGetMoneyEvent() { Raise(Hero(HeroEvent::Status::GetMoney, 50)); }
void DRAFT::HeroGetXpEvent() { Raise(Hero(HeroEvent::Status::GetLevel, 20)); }

void DRAFT::ShowCharactersTasks() {
  if (WindowProcessor* router = HudWindows::RouterFor(gameObject(), "DRAFT", "ShowCharactersTasks"))
    router->showCharTasksWindow(kTestCharacter);
}

void DRAFT::TestTransition() {
  // The fade gets a temporary child with its own canvas group, so the panel's own alpha is left
  // alone. The holder must outlive the tween, which is why a second routine removes it afterwards.
  engine::GameObject* holder = gameObject().engine().CreateObject("TransitionGroup", &gameObject());
  auto* group = holder->AddComponent<engine::CanvasGroup>();
  const engine::RoutineId tween = StartRoutine(Transition::Alpha(group, 1.0f, seconds));
  StartRoutine(DropWhenDone(engine::Handle<engine::GameObject>(holder), tween));
}

// Both parameters are taken by value, so the coroutine keeps its own copies after TestTransition
// has returned.
engine::Routine DRAFT::DropWhenDone(engine::Handle<engine::GameObject> holder, engine::RoutineId tween) {
  // An id that tests false is not waited on, and the holder goes straight to removal.
  if (tween) co_await engine::WaitForRoutine{tween};
  // The handle is resolved only after the wait, since the holder may have been destroyed
  // meanwhile, for example together with its parent panel.
  if (engine::GameObject* go = holder.Get()) go->engine().Destroy(go);
}

void DRAFT::GotoDraftScene() {
  // Toggles between the two scenes: from DraftScene1 to DraftScene2, and from anywhere else,
  // including no active scene, to DraftScene1.
  Utils::GoToScene(ActiveSceneName(gameObject().engine()) == "DraftScene1" ? "DraftScene2" : "DraftScene1");
}

void DRAFT::ShowRateWindow() {
  engine::Engine& e = gameObject().engine();
  engine::GameObject* gui = e.Find("GUI Layer");
  if (!gui) {
    engine::Log::Warning("DRAFT.ShowRateWindow: no 'GUI Layer'");
    return;
  }
  engine::GameObject* made = nullptr;
  try {
    // An exception while the template is instantiated is caught here and logged, so it does not
    // leave the button handler.
    made = e.resources().Instantiate("RateWindow/RateGameWnd", gui);
  } catch (const std::exception& error) {
    engine::Log::Warning(std::string("DRAFT.ShowRateWindow: ") + error.what());
    return;
  }
  // A null result and an object without a Window component share the warning below.
  Window* window = made ? made->GetComponent<Window>() : nullptr;
  if (!window) {
    engine::Log::Warning("DRAFT.ShowRateWindow: the rating window has no Window");
    return;
  }
  window->Open();
}

void DRAFT::ShowRaidWindow() {
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::RaidEnded;
  ev->exp = 10;
  ev->raidTime = 50;
  ev->killedEnemies = 356;
  ev->wastedHP = 250;
  ev->money = 30;
  Raise(ev);
}

void DRAFT::SendRequest() {
  ::HTTPClient* client = Services::HTTPClient();
  if (!client) return;
  client->SendRequest("test", HTTPRequestData{{"test_string", "valdra"}},
                      HTTPRequestListener(this, [](const HTTPResponseData& reply) {
                        // The reply is logged whatever its status; a reply without data is written
                        // as an empty text at the end of the line.
                        engine::Log::Info(std::string(HTTPRequestStatusName(reply.status)) + ", " +
                                          std::to_string(reply.result) + ", " + reply.data.value_or(""));
                      }));
}

void DRAFT::InitiateTutorial() {
  // The tutorial's steps come with the tasks journal; until then the press is refused.
  engine::Log::Warning(std::string("DRAFT.InitiateTutorial: no tutorial in this game to start at ") + kTutorialStep);
}

void DRAFT::OnPopupEvent(std::shared_ptr<PopupEvent> ev) {
  // A null event is accepted and logged as id 0.
  engine::Log::Info("POPUP EVENT " + std::to_string(ev ? ev->popupID : 0));
}
