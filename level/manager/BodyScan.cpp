/*
 * Sorts the active objects of the loaded scenes by tag in one walk, then lets each group feed its
 * own step: downed friends are revived, bridges and bodies get their highlight, and enemies can
 * veto the search. Distances are measured from one player position read at the start. Three flags
 * gathered on the way decide between search and attack, and the director's canExamineCorpse keeps
 * the last answer, so the button event is raised on a change and not on each check. SearchModifier
 * and HighlightReach give outside callers the same sums the check uses.
 */
#include "level/manager/BodyScan.hpp"

#include <string>
#include <vector>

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

namespace {

// The two modifiers add up, unlike the highlight ones below, where one replaces the other. A
// negative sum pulls a body nearer: at distance 2.5 with a sum of -1 it counts as 1.5.
float SearchModifierOf(const CharacterManager* character, const CollectableResourceHandler* loot) {
  return (loot ? loot->distanceToSearchMod : 0.0f) + (character ? character->distanceToSearchMod : 0.0f);
}

// A modifier of 0 means "not set", so the handler's cannot cancel the character's by being 0. With
// a distance of 5, a character's 2 and a handler's 3 give 8, not 10; a handler's 0 leaves 7.
float HighlightReachOf(const CharacterManager* character, const CollectableResourceHandler* loot, float highlightDistance) {
  float mod = 0.0f;
  if (character && character->highlightDistanceMod != 0.0f) mod = character->highlightDistanceMod;
  if (loot && loot->highlightDistanceMod != 0.0f) mod = loot->highlightDistanceMod;
  return highlightDistance + mod;
}

// The objects of the four tags the check reads, each list in the engine's order, from one walk
// over the loaded scenes (active objects only, as the tag lookups see them).
struct Tagged {
  std::vector<engine::GameObject*> friends, bridges, bodies, enemies;
  void Walk(engine::GameObject& go) {
    // An inactive object ends the walk for its whole branch, as nothing below it can be active in
    // the hierarchy.
    if (!go.activeInHierarchy()) return;
    const std::string& tag = go.tag();
    if (tag == "Character") friends.push_back(&go);
    else if (tag == "Bridge") bridges.push_back(&go);
    else if (tag == "DeadEnemyWithLoot") bodies.push_back(&go);
    else if (tag == "Enemy") enemies.push_back(&go);
    for (std::size_t i = 0, n = go.childCount(); i < n; ++i)
      if (engine::GameObject* child = go.GetChild(i); child->IsAlive()) Walk(*child);
  }
};

// Downed friends next to the player are healed with one medical item each.
void ReviveFriends(const std::vector<engine::GameObject*>& friends, GameManager& gm, const glm::vec3& at) {
  for (engine::GameObject* go : friends) {
    if (!go->IsAlive()) continue;
    auto* character = go->GetComponent<BaseCharacterManager>();
    if (!character || character->hp > 0.0f) continue;
    if (glm::distance(go->transform().position(), at) > gm.allyHealDistance) continue;
    PlayerData* data = Services::Get(&Global::PlayerData, "PlayerData");
    if (!data) return;
    // The stock is asked again for each friend, because the one before may have used an item. A
    // friend who finds none left gets the banner instead.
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

float SearchModifier(const engine::GameObject& obj) {
  return SearchModifierOf(obj.GetComponent<CharacterManager>(), obj.GetComponent<CollectableResourceHandler>());
}

float HighlightReach(const engine::GameObject& obj, float highlightDistance) {
  return HighlightReachOf(obj.GetComponent<CharacterManager>(), obj.GetComponent<CollectableResourceHandler>(),
                          highlightDistance);
}

void Check(GameManager& gm) {
  engine::GameObject* player = gm.playerInstanceMain.Get();
  if (!player) return;
  engine::Engine& engine = player->engine();
  const glm::vec3 at = player->transform().position();
  Tagged tagged;
  for (engine::GameObject* root : engine.AllRoots()) tagged.Walk(*root);

  ReviveFriends(tagged.friends, gm, at);

  bool bridgeInReach = false;
  for (engine::GameObject* bridge : tagged.bridges) {
    auto* outline = bridge->GetComponent<engine::Outline>();
    // A bridge without an outline is passed over entirely: it neither lights up nor counts as in
    // reach.
    if (!outline) continue;
    const bool near = glm::distance(bridge->transform().position(), at) <= gm.highlightDistance;
    outline->SetHighlighted(near);
    bridgeInReach |= near;
  }

  bool bodyInReach = false;
  bool enemyTooClose = false;
  auto scanBody = [&](engine::GameObject* obj, bool taggedEnemy) {
    const auto* character = obj->GetComponent<CharacterManager>();
    if (taggedEnemy) {
      // Measured from the enemy's own position, while the body distance below goes through
      // BodyPosition and may start at the hips.
      if (glm::distance(obj->transform().position(), at) < gm.distanceToEnemyToStopExamine) enemyTooClose = true;
      if (character && !character->isChest) return;  // a live hostile
    }
    const auto* loot = obj->GetComponent<CollectableResourceHandler>();
    float d = glm::distance(BodyPosition(*obj), at);
    // The highlight must be decided before the search modifier is added to d. With d at 4, a reach
    // of 5 and a modifier of 3, the body is lit, yet counts as 7 away for the search.
    if (auto* outline = obj->GetComponent<engine::Outline>())
      outline->SetHighlighted(d <= HighlightReachOf(character, loot, gm.highlightDistance));
    d += SearchModifierOf(character, loot);
    if (d < gm.distanceToCorpseToExamine) bodyInReach = true;
  };
  for (engine::GameObject* obj : tagged.bodies) scanBody(obj, false);
  for (engine::GameObject* obj : tagged.enemies) scanBody(obj, true);

  const bool search = SearchModeNeeded(bodyInReach, bridgeInReach, enemyTooClose);
  if (search == gm.canExamineCorpse) return;
  // Stored before the event goes out, so a listener that reads the flag sees the new mode.
  gm.canExamineCorpse = search;
  auto ev = std::make_shared<AttackButtonStatusEvent>();
  ev->status = search ? AttackButtonStatusEvent::Status::Search : AttackButtonStatusEvent::Status::Attack;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

}  // namespace BodyScan
