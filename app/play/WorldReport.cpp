/*
 * Writes a text snapshot of the active scene. PrintWorld walks the active objects by component
 * type, turns each into a line through the small formatting helpers and gathers the lines in four
 * lists before printing, so one pass over the characters feeds both chests and trees. InScene
 * fixes the order of the lines and List their layout. Parts that an object lacks print as words
 * such as "none" or "no label", so a half-built object still gets its line.
 */
#include "app/play/WorldReport.hpp"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/play/ReportText.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/GenericResourceHandler.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/SceneManager.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace play {

namespace {

// Every component T on an active object of the active scene, by name, then world order.
template <class T>
std::vector<T*> InScene(engine::Engine& engine) {
  std::vector<T*> found;
  // Without an active scene the result stays empty, and each section of the report then reads
  // "none".
  if (engine::Scene* active = engine.scenes().activeScene())
    for (engine::GameObject* root : active->GetRootGameObjects())
      for (T* c : root->GetComponentsInChildren<T>(false)) found.push_back(c);
  // A plain sort could put objects of equal name in either order; the stable one keeps them as the
  // walk found them.
  std::stable_sort(found.begin(), found.end(),
                   [](T* a, T* b) { return a->gameObject().name() < b->gameObject().name(); });
  return found;
}

std::string Loot(const LootList& loot) {
  // A list that was never set and one with no rows read the same.
  if (!loot || loot->empty()) return "none";
  std::string text;
  for (const auto& row : *loot) {
    if (!text.empty()) text += " ";
    if (!row) continue;
    // Item id 0 marks money, whose amount is held in placement: id 0 with placement 50 gives
    // "$50", while id 45 with count "1" gives "45*1". A row without a count shows "?".
    text += row->item_id == 0 ? "$" + std::to_string(row->placement) : std::to_string(row->item_id) + "*" + row->count.value_or("?");
  }
  return text;
}

std::string Label(const engine::Handle<engine::TextMesh>& label) {
  const engine::TextMesh* text = label.Get();
  // The fallback has no quotes, so it cannot be taken for a label that reads "no label".
  return text ? Quoted(text->text) : std::string("no label");
}

// The caller builds the label text before this check, so it is made even for a hidden display and
// dropped here.
std::string Timer(const engine::Handle<engine::GameObject>& display, const std::string& labels) {
  const engine::GameObject* shown = display.Get();
  if (!shown || !shown->activeInHierarchy()) return "hidden";
  return labels;
}

std::string Lid(const engine::Animator* animator) {
  if (!animator) return "none";
  const std::string& state = animator->currentStateName(0);
  // "-" stands for an animator with no state name, as against "none" for no animator at all.
  std::string text = state.empty() ? "-" : state;
  if (animator->HasParameter("SpeedMultiplier")) text += " x" + Figure(animator->GetFloat("SpeedMultiplier"));
  return text;
}

std::string Head(const engine::GameObject& go) { return go.name() + " [" + go.tag() + "] "; }

void List(std::ostream& report, const char* heading, const std::vector<std::string>& lines) {
  // The heading is written even for an empty list, so a section never vanishes from the report.
  report << "    " << heading << ":" << (lines.empty() ? " none" : "") << "\n";
  for (const auto& line : lines) report << "      " << line << "\n";
}

}  // namespace

void PrintWorld(engine::Engine& engine, std::ostream& report) {
  report << "  world:\n";
  std::vector<std::string> chests, trees, resources, bodies;
  for (CharacterManager* c : InScene<CharacterManager>(engine)) {
    // Trees pass this test too and are told apart by chestType below; characters that are not
    // chests are left out of both lists.
    if (!c->isChest) continue;
    const engine::GameObject& go = c->gameObject();
    if (c->chestType == BaseCharacterManager::ChestType::Tree) {
      const auto* body = go.GetComponent<engine::Rigidbody>();
      const auto* capsule = go.GetComponent<engine::CapsuleCollider>();
      // Standing or felled comes from hit points alone, with 0 counting as felled. Body and
      // collider are read separately, so a tree can show as "felled, body falling, collider on"
      // while it is still going down.
      trees.push_back(Head(go) + (c->hp > 0.0f ? "standing" : "felled") + ", body " +
                      (!body ? "none" : body->isKinematic ? "kinematic" : "falling") + ", collider " +
                      (!capsule ? "none" : capsule->enabled() ? "on" : "off"));
      continue;
    }
    // Two words cover the status: any value other than Opened prints as Closed.
    chests.push_back(Head(go) + (c->chestStatus == BaseCharacterManager::ChestStatus::Opened ? "Opened" : "Closed") +
                     ", lid " + Lid(c->animator.Get()) + ", timer " + Timer(c->chestTimer, Label(c->chestTimerText)) +
                     ", loot " + Loot(c->lootDrop));
  }
  for (GenericResourceHandler* g : InScene<GenericResourceHandler>(engine)) {
    // Both labels depend on the one display, so hiding it replaces the pair with a single
    // "hidden".
    resources.push_back(Head(g->gameObject()) + "timer " +
                        Timer(g->chestTimer, Label(g->chestTimerText) + " " + Label(g->chestTimerText2)) + ", loot " +
                        Loot(g->lootDrop));
  }
  for (PlayerManager* p : InScene<PlayerManager>(engine)) {
    if (!p->isDummy) continue;
    const glm::vec3 at = p->gameObject().transform().position();
    bodies.push_back(Head(p->gameObject()) + "at (" + Figure(at.x) + ", " + Figure(at.y) + ", " + Figure(at.z) +
                     "), loot " + Loot(p->lootDrop));
  }
  List(report, "chests (name [tag] status lid timer loot)", chests);
  List(report, "trees (name [tag] state body collider)", trees);
  List(report, "resource chests (name [tag] timer loot)", resources);
  List(report, "bodies (name [tag] position loot)", bodies);
  std::string window = "none";
  // The search covers active objects only, so a router on an inactive object leaves "none", as
  // does a router with no window set. With several routers, the first by name decides.
  std::vector<WindowProcessor*> routers = InScene<WindowProcessor>(engine);
  if (!routers.empty())
    if (const engine::GameObject* over = routers.front()->gameoverWindow.Get())
      window = over->activeInHierarchy() ? "shown" : "hidden";
  report << "    game over window: " << window << "\n";
}

}  // namespace play
