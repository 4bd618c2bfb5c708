#pragma once
// An enemy that does not walk: the angler worm. It sits where it was spawned, never turns,
// watches the survivor within its sight and field of view, and spits slime at him from one of
// its two heads while it sees him. Its death is announced like any hostile's but adds nothing
// to the raid's figures and drops no money. A StaticCharacterManager of another entity type
// only listens to route orders.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "combat/characters/CharacterManager.hpp"

class StaticCharacterManager : public CharacterManager {
 public:
  // The head bones under the worm's object, for the argument 1 and 2 of the attack event.
  static constexpr const char* kHead1 =
      "Armature_Worms/base/body_1/body_2/body_3/body_4/body_5/body_6/body_7/body_8/body_9/body_10/head body";
  static constexpr const char* kHead2 =
      "Armature_Worms/S_base/S_body_1/S_body_2/S_body_3/S_body_4/S_body_5/S_body_6/S_body_7/S_body_8/S_body_9/"
      "S_body_10/S_head body";
  static constexpr float kFade = 0.3f;  // seconds of every cross-fade of the worm

  // Route orders for every entity type; a worm also hears the game start and the searches.
  // The navigation agent stays as creation left it.
  void AdditionalTasks() override;
  // Status Ready only: started, the survivor, the level orchestrator and its slime template.
  void OnGameStarted(std::shared_ptr<HeroEvent> ev) override;
  // Generation type 2 cross-fades to the row's animation (not "0"), whatever the entity type;
  // a worm then to "idle battle". No route is taken: it stays where it was spawned.
  void SetEvent(const GameManager::EventData& row) override;
  // A worm's death: once, when it is active with hp at or below 0.
  void HPCheck() override;
  // One watching step: "attackEnemy" while it sees the survivor, else "idle"; seeing him while
  // not attacking starts "attack 1" or "attack 2" at random.
  void Manager();
  // The attack clips' event: a spit from head 1 or 2 (by its bone; a missing bone, logged once,
  // or any other argument: the worm's own position) toward the survivor where he stands.
  using BaseCharacterManager::MeleeAttackDamage;
  void MeleeAttackDamage(int head);
  // The spit: a copy of bulletPrefab at `from` (none: nothing, the id is none) with the worm's
  // attackDamage, aimed at `to` raised by 0.65. From the next frame it moves throwingForce units
  // per second of scaled time along the aim (a zero aim moves nothing) until it is gone or has
  // lived 3 s, when it is destroyed. Several may fly at once.
  engine::RoutineId FireBullet(glm::vec3 from, glm::vec3 to);

  bool IsWorm() const { return entityType == EntityType::AnglerWorm; }

 protected:
  // Once started: the hit-point check, then a worm's watching step.
  void Update() override;

 private:
  bool SeesPlayer(const engine::GameObject& survivor) const;
  static engine::Routine Spit(engine::Handle<engine::GameObject> spit, glm::vec3 direction, float speed);
};
