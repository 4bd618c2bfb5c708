#include "level/manager/BodyScan.hpp"

#include <string>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/core/Engine.hpp"
#include "engine/view/Outline.hpp"
#include "foundation/events/AttackButtonStatusEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "level/manager/GameManager.hpp"
#include "player/state/PlayerData.hpp"

namespace BodyScan {

glm::vec3 BodyPosition(const engine::GameObject& obj) {
  for (std::size_t i = 0, n = obj.childCount(); i < n; ++i) {
    const engine::GameObject* child = obj.GetChild(i);
    if (child->IsAlive() && child->name() == "mixamorig:Hips") return child->transform().position();
  }
  return obj.transform().position();
}

float SearchModifier(const engine::GameObject& obj) {
  float mod = 0.0f;
  if (const auto* loot = obj.GetComponent<CollectableResourceHandler>()) mod += loot->distanceToSearchMod;
  if (const auto* character = obj.GetComponent<CharacterManager>()) mod += character->distanceToSearchMod;
  return mod;
}

float HighlightReach(const engine::GameObject& obj, float highlightDistance) {
  float mod = 0.0f;
  if (const auto* character = obj.GetComponent<CharacterManager>())
    if (character->highlightDistanceMod != 0.0f) mod = character->highlightDistanceMod;
  if (const auto* loot = obj.GetComponent<CollectableResourceHandler>())
    if (loot->highlightDistanceMod != 0.0f) mod = loot->highlightDistanceMod;
  return highlightDistance + mod;
}

namespace {

// Downed friends next to the player are healed with one medical item each.
void ReviveFriends(engine::Engine& engine, GameManager& gm, const glm::vec3& at) {
  for (engine::GameObject* go : engine.FindGameObjectsWithTag("Character")) {
    auto* character = go->GetComponent<BaseCharacterManager>();
    if (!character || character->hp > 0.0f) continue;
    if (glm::distance(go->transform().position(), at) > gm.allyHealDistance) continue;
    PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData");
    if (!data) return;
    if (data->checkAvailableItems(kMedicalItem) >= 1.0f) {
      data->removeInventoryItem(kMedicalItem, 1.0f);
      character->ReviveCharacter();
    } else {
      LocalizationManager* texts = Services::L10n();
      data->itemNeededBanner(kMedicalItem, texts ? texts->GetText("need_medical_item_banner").value_or("") : "");
    }
  }
}

}  // namespace

void Check(GameManager& gm) {
  engine::GameObject* player = gm.playerInstanceMain.Get();
  if (!player) return;
  engine::Engine& engine = player->engine();
  const glm::vec3 at = player->transform().position();

  ReviveFriends(engine, gm, at);

  bool bridgeInReach = false;
  for (engine::GameObject* bridge : engine.FindGameObjectsWithTag("Bridge")) {
    auto* outline = bridge->GetComponent<engine::Outline>();
    if (!outline) continue;
    const bool near = glm::distance(bridge->transform().position(), at) <= gm.highlightDistance;
    outline->SetHighlighted(near);
    bridgeInReach |= near;
  }

  bool bodyInReach = false;
  bool enemyTooClose = false;
  auto scanBody = [&](engine::GameObject* obj, bool taggedEnemy) {
    if (taggedEnemy) {
      if (glm::distance(obj->transform().position(), at) < gm.distanceToEnemyToStopExamine) enemyTooClose = true;
      auto* character = obj->GetComponent<CharacterManager>();
      if (character && !character->isChest) return;  // a live hostile
    }
    float d = glm::distance(BodyPosition(*obj), at);
    if (auto* outline = obj->GetComponent<engine::Outline>()) outline->SetHighlighted(d <= HighlightReach(*obj, gm.highlightDistance));
    d += SearchModifier(*obj);
    if (d < gm.distanceToCorpseToExamine) bodyInReach = true;
  };
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("DeadEnemyWithLoot")) scanBody(obj, false);
  for (engine::GameObject* obj : engine.FindGameObjectsWithTag("Enemy")) scanBody(obj, true);

  const bool search = SearchModeNeeded(bodyInReach, bridgeInReach, enemyTooClose);
  if (search == gm.canExamineCorpse) return;
  gm.canExamineCorpse = search;
  auto ev = std::make_shared<AttackButtonStatusEvent>();
  ev->status = search ? AttackButtonStatusEvent::Status::Search : AttackButtonStatusEvent::Status::Attack;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

}  // namespace BodyScan
