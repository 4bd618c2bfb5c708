#pragma once
// The test world of the angler worms: the characters' behaviour world (a survivor on the
// "Player" layer) with a slime template held inactive, and builders for started worms on the
// "Enemy" layer with the sample worm animator and, when asked, their head bones.
#include <sstream>
#include <string>

#include "combat/characters/StaticCharacterManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/view/Outline.hpp"
#include "tests/support/combat/BehaviourWorld.hpp"

namespace combat_test {

class WormWorld {
 public:
  BehaviourWorld b;
  engine::GameObject* slime = nullptr;  // the spit's template

  explicit WormWorld(glm::vec3 survivorAt = glm::vec3(0.0f, 0.0f, 3.0f)) : b(survivorAt) {
    slime = engine().CreateObject("Slime");
    slime->SetActive(false);
  }

  engine::Engine& engine() { return b.engine(); }
  void Frames(int n, float dt = 0.1f) { b.Frames(n, dt); }
  CombatWorld& w() { return b.w; }

  // A worm at `at` facing +z (turned by `yawDegrees` about up), active, started, with the
  // survivor and the slime template; `type` is its entity type. Fields are set before it wakes,
  // as content sets them.
  StaticCharacterManager* Worm(glm::vec3 at = glm::vec3(0.0f), float yawDegrees = 0.0f, int type = 2,
                               bool heads = true) {
    engine::GameObject* go = engine().CreateObject("Worm");
    go->SetActive(false);
    go->SetTag("Enemy");
    go->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    go->transform().SetPosition(at);
    go->transform().SetRotation(glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    go->AddComponent<engine::Animator>()->SetController(w().Controller("Animators/Worm"));
    go->AddComponent<engine::CapsuleCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    go->AddComponent<engine::Outline>();
    auto* worm = go->AddComponent<StaticCharacterManager>();
    worm->entityType = static_cast<BaseCharacterManager::EntityType>(type);
    worm->visibility = 5.0f;
    worm->characterFOV = 0.0f;
    worm->attackDamage = 9.0f;
    worm->enemyTypeID = 7;
    worm->xp = 40;
    worm->moneyDrop = 25;
    worm->isActive = true;
    worm->isGameStarted = true;
    worm->player = &b.survivor->gameObject();
    worm->bulletPrefab = slime;
    if (heads) {
      Bone(*go, StaticCharacterManager::kHead1, glm::vec3(-0.5f, 1.0f, 0.0f));
      Bone(*go, StaticCharacterManager::kHead2, glm::vec3(0.5f, 1.2f, 0.0f));
    }
    go->SetActive(true);
    return worm;
  }

  // The chain of objects of `path` below `root`, the last one at `local` from the root.
  engine::GameObject* Bone(engine::GameObject& root, const std::string& path, glm::vec3 local) {
    engine::GameObject* parent = &root;
    std::stringstream parts(path);
    for (std::string part; std::getline(parts, part, '/');) {
      engine::GameObject* next = parent->Find(part);
      parent = next ? next : engine().CreateObject(part, parent);
    }
    parent->transform().SetPosition(root.transform().position() + local);
    return parent;
  }

  // The live copies of the slime template (roots named after it, switched on).
  std::vector<engine::GameObject*> Spits() {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : engine().AllRoots())
      if (root != slime && root->IsAlive() && root->activeSelf() && root->name() == "Slime") out.push_back(root);
    return out;
  }

  static std::string State(StaticCharacterManager* worm) {
    return worm->gameObject().GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).shortName;
  }
};

}  // namespace combat_test
