/*
 * Filters trigger entries by tag and plays one sound for each that passes; without an audio
 * service the door stays silent.
 */
#include "level/world/DoorHandler.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/global/Services.hpp"

void DoorHandler::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& who = other.gameObject();
  if (!who.CompareTag("Player") && !who.CompareTag("Character")) return;
  if (::SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("door");
}
