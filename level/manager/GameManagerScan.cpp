// The body scan, the search of bodies and lootables, and the revival of downed friends.
#include <cmath>
#include <limits>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/DataManagerException.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "level/manager/BodyScan.hpp"
#include "level/manager/GameManager.hpp"
#include "level/world/BridgeManager.hpp"

namespace {

// With no event bus the event is dropped silently, so callers can raise without checking for one.
template <class T>
void Raise(std::shared_ptr<T> ev) {
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

// The event holds a plain pointer to the object, so the object must be alive when the event is
// raised. Search time and the generic flag keep their defaults unless the caller sets them.
std::shared_ptr<SearchCorpseEvent> StartSearch(engine::GameObject& obj, LootList loot) {
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::StartSearch;
  ev->gameObject = &obj;
  ev->lootItems = std::move(loot);
  return ev;
}

// A level event's lootable starts the event's enemy routes at its first search.
void StartEventRoutes(CollectableResourceHandler& loot) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  auto row = dictionary->GetRowData<DictTypes::OnLevelEvents>(loot.eventID);
  // A missing column is read as "0", which means no routes. That path returns before
  // eventActivated is set, so a later search looks the row up again.
  const std::string routes = row->EnemiesRoutes.value_or("0");
  if (routes == "0") return;
  for (int id : Utils::JSONList::Int(routes)) {
    if (id <= 0) continue;  // not a route id
    auto ev = std::make_shared<RouteEvent>();
    ev->phase = RouteEvent::Phase::Began;
    ev->enemiesRouteID = id;
    Raise(ev);
  }
  // Reached only when each route has been raised; an exception on the way leaves the flag unset
  // and the next search tries again.
  loot.eventActivated = true;
}

}  // namespace

// Runs the body scan twice a second, starting half a second after the routine does. It has no exit
// of its own, so it must be started once per scene.
engine::Routine GameManager::CanExamineCorpse() {
  co_await engine::WaitForSeconds{0.5f};
  for (;;) {
    // A failing check (a data error while reviving) must not end the scan for the scene.
    engine::Engine::Guard(&gameObject(), "body scan", [this] { BodyScan::Check(*this); });
    co_await engine::WaitForSeconds{0.5f};
  }
}

// Serves one target per press: a bridge in range comes before any body, even a nearer one.
// Otherwise the nearest lootable object gets a StartSearch event and the player is locked in the
// kneeling pose, until OnSearchCorpseEvent hears the end or the cancelling of the search and
// WaitForDelay undoes the lock.
void GameManager::ExamineNearestBody() {
  engine::GameObject* body = playerInstanceMain.Get();
  PlayerManager* survivor = playerManager.Get();
  if (!body) return;
  // A second press while searching would offer the same loot twice.
  if (survivor && survivor->examiningBody) return;
  engine::Engine& engine = body->engine();
  const glm::vec3 at = body->transform().position();

  engine::GameObject* bridge = nullptr;
  for (engine::GameObject* b : engine.FindGameObjectsWithTag("Bridge"))
    if (glm::distance(b->transform().position(), at) <= highlightDistance) bridge = b;  // the last wins
  if (bridge) {
    if (auto* manager = bridge->GetComponent<BridgeManager>()) {
      // The bridge's own list: the repair window pays into it.
      auto ev = std::make_shared<BridgeEvent>();
      ev->status = BridgeEvent::Status::IWantABridge;
      ev->bridge = bridge;
      ev->bridgeComponents = manager->bridgeComponents;
      Raise(ev);
      // The bridge path ends here, so the player is neither posed nor locked and examiningBody
      // stays false.
      return;
    }
    engine::Log::Warning("SEARCH: \"" + bridge->name() + "\" is tagged \"Bridge\" without a bridge to repair");
  }

  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("DeadEnemyWithLoot")) {
    // The modifier is added to the real distance, so it affects both the range check and the
    // ranking: a body 1.2 away with a modifier of 0.5 counts as 1.7 and loses to one at 1.5
    // without a modifier.
    const float d = glm::distance(BodyScan::BodyPosition(*obj), at) + BodyScan::SearchModifier(*obj);
    if (d < distanceToCorpseToExamine && d < best) {
      best = d;
      nearest = obj;
    }
  }
  if (!nearest) return;
  // Listeners run inside Raise and may destroy the object. The handle turns empty in that case,
  // which is why it is tested again before each later use.
  engine::Handle<engine::GameObject> chosen(nearest);

  // The three component checks are independent, not alternatives: an object carrying two of these
  // components raises two searches, each with its own loot list.
  if (auto* character = nearest->GetComponent<CharacterManager>()) Raise(StartSearch(*nearest, character->lootDrop));
  if (auto* loot = chosen ? chosen->GetComponent<CollectableResourceHandler>() : nullptr) {
    auto ev = StartSearch(*chosen, loot->lootDrop);
    // A level event's fixed time goes before the chest's own opening time, and only the chest path
    // marks the search as generic. With both values 0 the event keeps its default time.
    if (loot->eventID != 0) {
      ev->searchTime = 15;
    } else if (loot->chestOpenTime != 0) {
      ev->genericSearch = true;
      ev->searchTime = loot->chestOpenTime;
    }
    Raise(ev);
    if (loot->eventID != 0 && !loot->eventActivated) {
      // A missing event row stops the routes only: the search itself goes on.
      try {
        StartEventRoutes(*loot);
      } catch (const DataManagerException& e) {
        engine::Log::Error(std::string("SEARCH: level event ") + std::to_string(loot->eventID) + ": " + e.what());
      }
    }
  }
  if (auto* corpse = chosen ? chosen->GetComponent<PlayerManager>() : nullptr) Raise(StartSearch(*chosen, corpse->lootDrop));

  // The kneeling, locked pose; the body faces the object squarely, tilt included.
  if (!chosen || !(body = playerInstanceMain.Get())) return;
  const glm::vec3 toward = chosen->transform().position() - body->transform().position();
  body->transform().SetRotation(engine::LookRotation(toward, engine::kUp, body->transform().rotation()));
  if (engine::Animator* animator = playerAnimator.Get()) animator->CrossFade("Sit Before Inspect", 0.3f);
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = true;
    controller->SetEnabled(false);
  }
  // Closes the guard at the top of this method against a second press; WaitForDelay opens it
  // again.
  if ((survivor = playerManager.Get())) survivor->examiningBody = true;
  if (auto* rb = body->GetComponent<engine::Rigidbody>()) {
    rb->SetVelocity(glm::vec3(0.0f));
    // A kinematic body isn't moved by forces, so the player can't be pushed out of the pose while
    // searching.
    rb->isKinematic = true;
  }
}

// StartSearch events, which this class raises itself, fall through both branches. The other two
// give control back through WaitForDelay, after 3 seconds for a finished search and 1 second for a
// cancelled one.
void GameManager::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  if (!ev) return;
  if (ev->status == SearchCorpseEvent::Status::EndSearch) {
    if (engine::Animator* animator = playerAnimator.Get()) animator->CrossFade("Up After Inspect", 0.3f);
    if (engine::GameObject* body = playerInstanceMain.Get()) {
      // Upright again, the heading kept.
      glm::vec3 facing = body->transform().rotation() * engine::kForward;
      // The search pose may have tilted the body up or down toward its target; dropping the
      // vertical part leaves only the compass direction, so (0.6, -0.8, 0) becomes (0.6, 0, 0).
      facing.y = 0.0f;
      body->transform().SetRotation(engine::LookRotation(facing, engine::kUp, body->transform().rotation()));
    }
    StartRoutine(WaitForDelay(3.0f));
  } else if (ev->status == SearchCorpseEvent::Status::CancelSearch) {
    if (engine::Animator* animator = playerAnimator.Get()) animator->CrossFade("Free Movement Melee", 0.3f);
    StartRoutine(WaitForDelay(1.0f));
  }
}

// Undoes the lock of both search paths. The handles are read after the wait, since the player may
// be gone by then, and each part is released on its own if another is missing.
engine::Routine GameManager::WaitForDelay(float delay) {
  co_await engine::WaitForSeconds{delay};
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = false;
    controller->SetEnabled(true);
  }
  if (PlayerManager* survivor = playerManager.Get()) survivor->examiningBody = false;
  if (engine::GameObject* body = playerInstanceMain.Get())
    if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->isKinematic = false;
}

// Turns a tap or click into a ray for ExamineBody. Missing Variables count as unlocked; a missing
// main camera ends the call, as no ray can be made.
void GameManager::DetectScreenTouches() {
  if (Variables* run = Services::Variables())
    if (run->lockClicks) return;
  engine::Engine& engine = gameObject().engine();
  engine::Camera* camera = engine::Camera::main(engine);
  if (!camera) return;
  engine::Input& input = engine::Input::Of(engine);
  for (const engine::Touch& touch : input.touches()) {
    if (touch.phase == engine::TouchPhase::Ended) {
      ExamineBody(camera->ScreenPointToRay(touch.position));
      // The first finished touch is the only one used, and returning here keeps a Fire1 press in
      // the same call from starting a second search.
      return;
    }
  }
  if (input.GetButtonDown("Fire1")) ExamineBody(camera->ScreenPointToRay(input.mousePosition()));
}

// Searches the enemy under the pointer. The object hit must itself carry the "Enemy" tag, be
// inactive as a character, still hold loot and lie within reach; otherwise the tap does nothing.
void GameManager::ExamineBody(engine::Ray ray) {
  engine::Engine& engine = gameObject().engine();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(engine, ray.origin, ray.direction, hit)) return;
  engine::GameObject* obj = hit.gameObject();
  if (!obj || !obj->CompareTag("Enemy")) return;
  auto* character = obj->GetComponent<CharacterManager>();
  engine::GameObject* hips = obj->Find("mixamorig:Hips");
  engine::GameObject* body = playerInstanceMain.Get();
  if (!character || !hips || !body) return;
  if (character->isActive || character->lootDrop->empty()) return;
  // Reach is measured to the hips bone, not to the root object. Written as a negated "less than",
  // the test also refuses a distance that is not a number.
  if (!(glm::distance(hips->transform().position(), body->transform().position()) < 1.5f)) return;
  // As in the search by button, a listener may destroy either side during Raise, so both are
  // checked again before the pose.
  engine::Handle<engine::GameObject> target(obj);
  Raise(StartSearch(*obj, character->lootDrop));
  if (!target || !(body = playerInstanceMain.Get())) return;
  // The same pose as a search by the button, the body kept dynamic.
  body->transform().SetRotation(engine::LookRotation(target->transform().position() - body->transform().position(), engine::kUp,
                                                     body->transform().rotation()));
  if (engine::Animator* animator = playerAnimator.Get()) animator->CrossFade("Sit Before Inspect", 0.3f);
  if (engine::ThirdPersonController* controller = playerController.Get()) {
    controller->lockMovement = true;
    controller->SetEnabled(false);
  }
  if (PlayerManager* survivor = playerManager.Get()) survivor->examiningBody = true;
  if (auto* rb = body->GetComponent<engine::Rigidbody>()) rb->SetVelocity(glm::vec3(0.0f));
}
