/*
 * Ties C++ members to the names that content uses for them, so that a scene can create these
 * components and fill their fields. RegisterGlobalTypes receives the registry from its caller and
 * keeps no state of its own. Each field is a string key paired with a member pointer. The key is
 * what content must spell, so renaming a member is harmless while changing its key breaks existing
 * scenes.
 */
#include "foundation/global/GlobalTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/global/DoNotDestroy.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"

void RegisterGlobalTypes(engine::TypeRegistry& types) {
  types.Register<Settings>("Settings")
      .Field("appVersion", &Settings::appVersion)
      .Field("enemyHPMultplier", &Settings::enemyHPMultplier)
      .Field("rateGameAfterPopups", &Settings::rateGameAfterPopups)
      .Field("machineGunFood", &Settings::machineGunFood)
      .Field("pistolFood", &Settings::pistolFood)
      .Field("meleeFood", &Settings::meleeFood)
      .Field("throwingFood", &Settings::throwingFood)
      .Field("socialUrlVK", &Settings::socialUrlVK)
      .Field("socialUrlFB", &Settings::socialUrlFB);
  // Only part of Variables is open to content. The raid counters, previousScene, playerOnRaid and
  // lockClicks have no key here, so they start from the initialisers in the class.
  types.Register<Variables>("Variables")
      .Field("userID", &Variables::userID)
      .Field("BootWearForMeter", &Variables::BootWearForMeter)
      .Field("initialItems", &Variables::initialItems)
      .Field("Variable1_2", &Variables::Variable1_2)
      .Field("Variable1_3", &Variables::Variable1_3)
      .Field("Variable2_1", &Variables::Variable2_1)
      .Field("Variable2_2", &Variables::Variable2_2)
      .Field("Variable2_3", &Variables::Variable2_3);
  // No fields: the component does its work in Awake, so its presence on an object is the whole
  // setting.
  types.Register<DoNotDestroy>("DoNotDestroy");
  // The services the built code relies on are required: a "Globals" without one fails to load
  // naming it. Those of subsystems still to come stay optional.
  types.Register<Global>("Global")
      .RequiredField("Settings", &Global::Settings)
      .RequiredField("Variables", &Global::Variables)
      .RequiredField("Dictionary", &Global::Dictionary)
      .RequiredField("Metrics", &Global::Metrics)
      .RequiredField("L10n", &Global::L10n)
      .RequiredField("EventsServer", &Global::EventsServer)
      .RequiredField("SceneLoader", &Global::SceneLoader)
      .Field("SimpleAudioManager", &Global::SimpleAudioManager)
      .Field("HTTPClient", &Global::HTTPClient);
}
