/*
 * Gives the hosts concrete names; their behaviour comes whole from EventHost<T>, which holds the
 * listener list, throws on waking if invoker is empty and moves eventHostEpoch on when freed. A
 * new event type needs a class here and an entry in the RegisterHosts list of EventHostTypes.cpp,
 * which registers the name and the fields.
 */
#pragma once
// One host class per event type, so content can put each on the bus object by type name.
#include "foundation/events/EventHost.hpp"
#include "foundation/events/AttackButtonStatusEvent.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/DailyRewardEvent.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/LevelUpEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/PrizeEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/SampleEvent.hpp"
#include "foundation/events/ScenarioEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/SpecialOfferEvent.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "foundation/events/TestEvent.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"
#include "foundation/events/UpdateOdinEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/events/UseWeaponEvent.hpp"
#include "foundation/events/WaypointEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"

// An alias would be the very same type as EventHost<HeroEvent>; a derived class is a distinct type
// with its own typeid.
class HeroEventHost : public EventHost<HeroEvent> {};
class UpdateStatusEventHost : public EventHost<UpdateStatusEvent> {};
class PopupEventHost : public EventHost<PopupEvent> {};
class TargetEventHost : public EventHost<TargetEvent> {};
class RouteEventHost : public EventHost<RouteEvent> {};
class WaypointEventHost : public EventHost<WaypointEvent> {};
class ZoneEventHost : public EventHost<ZoneEvent> {};
class ScenarioEventHost : public EventHost<ScenarioEvent> {};
class SearchCorpseEventHost : public EventHost<SearchCorpseEvent> {};
class AttackButtonStatusEventHost : public EventHost<AttackButtonStatusEvent> {};
// Listeners here receive the bridge's own component records, so whatever they write to
// alreadySpent changes the bridge itself.
class BridgeEventHost : public EventHost<BridgeEvent> {};
class PrizeEventHost : public EventHost<PrizeEvent> {};
class DressingEventHost : public EventHost<DressingEvent> {};
class InfoShowEventHost : public EventHost<InfoShowEvent> {};
class UpdateBalanceEventHost : public EventHost<UpdateBalanceEvent> {};
class UpdateOdinEventHost : public EventHost<UpdateOdinEvent> {};
// Listeners must look at isCharacterID before they use enemyId, since the same number can name an
// enemy type or a character.
class EnemyHPEventHost : public EventHost<EnemyHPEvent> {};
class UseWeaponEventHost : public EventHost<UseWeaponEvent> {};
class GameOverEventHost : public EventHost<GameOverEvent> {};
class LevelUpEventHost : public EventHost<LevelUpEvent> {};
// The event has no fields, so its trace ends after the heading "EVENT: DailyRewardEvent" and the
// newline.
class DailyRewardEventHost : public EventHost<DailyRewardEvent> {};
class SpecialOfferEventHost : public EventHost<SpecialOfferEvent> {};
// This host and the next are named in the RegisterHosts list too, so removing either class means
// changing that list as well.
class SampleEventHost : public EventHost<SampleEvent> {};
class TestEventHost : public EventHost<TestEvent> {};
