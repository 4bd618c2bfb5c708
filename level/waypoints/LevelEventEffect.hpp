#pragma once
// What an on-level event bound to a waypoint does when the player enters it while one of its
// targets is open: kind 31 opens its object for searching when the player holds its item and
// raises the waypoint's zone event otherwise; kind 33 opens it always; other kinds do nothing.
enum class LevelEventEffect { None, MakeLootable, RaiseZoneEvent };

inline LevelEventEffect EffectOnEntry(int eventType, float itemsHeld) {
  if (eventType == 31) return itemsHeld >= 1 ? LevelEventEffect::MakeLootable : LevelEventEffect::RaiseZoneEvent;
  if (eventType == 33) return LevelEventEffect::MakeLootable;
  return LevelEventEffect::None;
}
