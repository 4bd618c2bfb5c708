/*
 * Casts a ray from camera to player and feeds the walls it hits to HiddenWalls, whose answer sets
 * the player's outline. SetPlayerAndCamera has to bind the pieces first; without a character, body
 * or camera, Check leaves the outline and the wall list as they were.
 */
#include "level/world/CheckForWallVisibility.hpp"

#include <glm/geometric.hpp>

#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Layers.hpp"
#include "engine/core/Math.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/view/ThirdPersonController.hpp"

void CheckForWallVisibility::SetPlayerAndCamera() {
  engine::GameObject* body = gameObject().engine().FindWithTag("Player");
  player = body;
  // Cleared before the lookups, so a failed rebind keeps nothing of an earlier player.
  playerCamera = nullptr;
  playerHighlightEffect = nullptr;
  ch = nullptr;
  if (!body) return;
  if (engine::GameObject* cam = engine::ThirdPersonController::FollowCameraOf(*body))
    playerCamera = cam->GetComponent<engine::Camera>();
  playerHighlightEffect = body->GetComponent<engine::Outline>();
  ch = body->GetComponent<PlayerManager>();
}

void CheckForWallVisibility::Check() {
  PlayerManager* character = ch.Get();
  if (!character || !character->isActive) return;
  engine::GameObject* body = player.Get();
  engine::Camera* camera = playerCamera.Get();
  if (!body || !camera) return;
  if (!maskKnown_) {
    wallMask_ = engine::LayerMask::GetMask({"isDisappearing"});
    maskKnown_ = true;
  }

  const glm::vec3 from = camera->transform().position();
  const glm::vec3 direction = body->transform().position() + engine::kUp - from;
  // The ray ends at the target, so walls behind the player do not count. With the camera at (0, 3,
  // -4) and the player at the origin, direction is (0, -2, 4) and the length about 4.47.
  RayLength = glm::length(direction);
  hits_.clear();
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(gameObject().engine(), from, direction, RayLength, wallMask_))
    hits_.push_back(hit.gameObject());

  dropped_.clear();
  const bool behindWall = hiddenWalls.Step(hits_, dropped_);
  if (engine::Outline* outline = playerHighlightEffect.Get()) outline->SetHighlighted(behindWall);
  for (engine::GameObject* wall : dropped_)
    if (auto* look = wall->GetComponent<engine::Renderer>()) look->SetEnabled(true);
}
