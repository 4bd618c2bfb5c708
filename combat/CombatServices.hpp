#pragma once
// The short ways of the characters, the action button and the survivor's attacks to the player
// state, the bus and the sounds; a missing service is logged by name (Services) and the step is
// skipped.
#include <memory>
#include <string>

#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/events/UseWeaponEvent.hpp"
#include "foundation/global/Services.hpp"
#include "player/state/PlayerData.hpp"

namespace CombatServices {

inline PlayerData* FindPlayerData() { return Services::Get(&Global::PlayerData, "PlayerData"); }

template <class T>
void Raise(std::shared_ptr<T> ev) {
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

inline void PlaySound(const std::string& name) {
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot(name);
}

inline void StopLoopSound(const std::string& name) {
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->StopLoopSound(name);
}

inline void RaiseStatus(const char* type) {
  auto ev = std::make_shared<UpdateStatusEvent>();
  ev->type = type;
  Raise(ev);
}

// An item the static data holds (never an id below 1): only those are drawn, stored or handed
// out from content and stored rows. False without the dictionary.
inline bool KnownItem(int id) {
  if (id < 1) return false;
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return false;
  bool known = false;
  dictionary->GetRowData<DictTypes::Equipment>(id, known);
  return known;
}

// The HUD refreshes its ammunition and durability.
inline void RaiseUseWeapon() {
  auto ev = std::make_shared<UseWeaponEvent>();
  ev->status = true;
  Raise(ev);
}

}  // namespace CombatServices
