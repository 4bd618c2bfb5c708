// The survivor's throw (the throw clip's animation event).
#include "combat/player/PlayerManager.hpp"
#include "combat/projectiles/ProjectileFlight.hpp"
#include "combat/projectiles/ThrowingHandler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "player/state/PlayerData.hpp"

namespace {
constexpr float kBelowHand = 0.5f;  // metres under the held model the copy starts
}

// The food is charged only once the copy exists, so a refused throw costs nothing. After that the
// copy is switched on, placed and pushed, and last given its hit data.
void PlayerManager::Throwing() {
  engine::GameObject* held = activeWeapon.Get();
  if (!held) {
    engine::Log::Warning("THROW REFUSED: no weapon in hand");
    return;
  }
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* copy = engine.Instantiate(*held);  // the held model stays in the hand
  if (!copy) return;  // refused by the engine, which said why
  if (PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData"))
    if (::Settings* settings = Services::Settings()) data->changeFood(-settings->throwingFood);

  if (!copy->activeSelf()) copy->SetActive(true);
  // The copy starts from the held model's state, so the collider is enabled here; with it off, the
  // throw could touch nothing.
  if (auto* collider = copy->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  copy->transform().Teleport(held->transform().position() - glm::vec3(0.0f, kBelowHand, 0.0f));

  // The impulse below needs a body; one already on the model is reused rather than doubled.
  auto* body = copy->GetComponent<engine::Rigidbody>();
  if (!body) body = copy->AddComponent<engine::Rigidbody>();
  engine::GameObject* thrower = player ? player.Get() : &gameObject();
  const glm::vec3 forward = ProjectileFlight::SafeDirection(thrower->transform().rotation() * engine::kForward);
  body->AddForce(forward * throwingForce, engine::ForceMode::Impulse);

  // ThrowingHandler reads these four fields only at a hit or when its fuse ends, not in Awake, so
  // filling them after AddComponent is in time.
  auto* handler = copy->AddComponent<ThrowingHandler>();
  handler->damage = attackDamage;
  handler->explosionDistance = grenadeExplosionDistance;
  handler->whoShot = &gameObject();
  // Any name but exactly "grenade" gives a direct hit without a blast.
  handler->isGrenade = currentWeapon == "grenade";
}
