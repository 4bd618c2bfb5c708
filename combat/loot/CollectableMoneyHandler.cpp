/*
 * Turns the player's entry into the trigger into raid money and then removes the drop. The corpse
 * goes first, then the effect appears at the drop's position, the counter is raised and announced,
 * the sound plays and the object destroys itself. The services and the effect are optional: a
 * missing one skips its own step and the rest still runs.
 */
#include "combat/loot/CollectableMoneyHandler.hpp"

#include <memory>

#include "combat/characters/BaseCharacterManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/utils/SaturatingInt.hpp"

void CollectableMoneyHandler::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  engine::GameObject& go = gameObject();
  engine::Engine& engine = go.engine();
  if (engine::GameObject* body = corpse.Get()) {
    // The body goes with what loot it still holds; a chest that was hit open keeps its prize.
    auto* holder = body->GetComponent<BaseCharacterManager>();
    // A body without a BaseCharacterManager counts as no chest and is destroyed too.
    if (!holder || !holder->isChest) engine.Destroy(body);
  }
  if (!collectMoneyEffect.empty())
    if (engine::GameObject* effect = engine.resources().Instantiate(collectMoneyEffect, nullptr))
      effect->transform().SetPosition(go.transform().position());
  // A zero amount skips both the counter and the event. The sum is made in double so that it
  // cannot overflow as an int before SaturatingInt.
  if (moneyAmount != 0) {
    // Also off a raid: the next scene start zeroes it.
    if (Variables* run = Services::Variables())
      run->raidMoney = Utils::SaturatingInt(static_cast<double>(run->raidMoney) + moneyAmount);
    // Raised after the addition, so a listener reading raidMoney sees the new sum.
    if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::make_shared<UpdateBalanceEvent>());
  }
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("get-coins");
  engine.Destroy(&go);
}
