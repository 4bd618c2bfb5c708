/*
 * Makes the level's components known to the type registry under text names. Each chain belongs to
 * the type at its head: Field ties a name to a data member and Operation ties one to a method.
 * World and camera types are added by their own functions, called at the end, so one call to
 * RegisterLevelTypes covers them all.
 */
#include "level/LevelTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "level/story/StoryManager.hpp"
#include "level/cameras/CameraTypes.hpp"
#include "level/manager/GameManager.hpp"
#include "level/waypoints/WaypointManager.hpp"
#include "level/world/WorldTypes.hpp"

void RegisterLevelTypes(engine::TypeRegistry& types) {
  // The text is the name seen from outside, the member pointer is what it reaches. Renaming the
  // C++ member leaves the text as it was; changing the text breaks content that uses the old name.
  types.Register<WaypointManager>("WaypointManager")
      .Field("waypointID", &WaypointManager::waypointID)
      .Field("zonePointType", &WaypointManager::zonePointType)
      .Field("zonePointID", &WaypointManager::zonePointID)
      .Field("baseID", &WaypointManager::baseID);
  types.Register<StoryManager>("StoryManager");
  // Global comes from foundation, so it is extended with this one field here and not registered
  // among the level's own types.
  types.Extend<Global>("Global").Field("StoryManager", &Global::StoryManager);
  // Fields come first, then the methods that can be reached by name. A new GameManager member
  // stays out of the registry's reach until it gets a line here.
  types.Register<GameManager>("GameManager")
      .Field("charactersList", &GameManager::charactersList)
      .Field("resourcesList", &GameManager::resourcesList)
      .Field("player", &GameManager::player)
      .Field("bulletPrefab", &GameManager::bulletPrefab)
      .Field("shotgunBulletPrefab", &GameManager::shotgunBulletPrefab)
      .Field("slimeBulletPrefab", &GameManager::slimeBulletPrefab)
      .Field("muzzlePrefab", &GameManager::muzzlePrefab)
      .Field("grenadeExplosionHitPrefab", &GameManager::grenadeExplosionHitPrefab)
      .Field("grenadeExplosionPrefab", &GameManager::grenadeExplosionPrefab)
      .Field("lowHPPrefab", &GameManager::lowHPPrefab)
      .Field("levelUpPrefab", &GameManager::levelUpPrefab)
      .Field("bulletShellPrefab", &GameManager::bulletShellPrefab)
      .Field("collectableMoney", &GameManager::collectableMoney)
      .Field("chestTimer", &GameManager::chestTimer)
      .Field("items3", &GameManager::items3)
      .Field("items2", &GameManager::items2)
      .Field("items1", &GameManager::items1)
      .Field("items0", &GameManager::items0)
      .Field("distanceToCorpseToExamine", &GameManager::distanceToCorpseToExamine)
      .Field("distanceToEnemyToStopExamine", &GameManager::distanceToEnemyToStopExamine)
      .Field("allyHealDistance", &GameManager::allyHealDistance)
      .Field("highlightDistance", &GameManager::highlightDistance)
      .Field("waypointAuraPrefab", &GameManager::waypointAuraPrefab)
      .Field("zonePointAuraPrefab", &GameManager::zonePointAuraPrefab)
      .Operation("KillPlayer", &GameManager::KillPlayer)
      .Operation("LateStart", &GameManager::LateStart)
      .Operation("GenerateRandomAura", &GameManager::GenerateRandomAura)
      .Operation("CheckAndInstantiatePlayerDeadBody", &GameManager::CheckAndInstantiatePlayerDeadBody)
      .Operation("UpdateWaypointAuras", &GameManager::UpdateWaypointAuras)
      .Operation("ExamineNearestBody", &GameManager::ExamineNearestBody)
      .Operation("DetectScreenTouches", &GameManager::DetectScreenTouches);
  RegisterWorldTypes(types);
  RegisterCameraTypes(types);
}
