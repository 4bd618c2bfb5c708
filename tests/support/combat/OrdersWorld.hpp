#pragma once
// Additions of the state-hook, damage-number and money-pickup tests to the characters' test
// world: a sound manager holding the named clips, the sounds played since, and an animator
// controller made from JSON text.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace combat_test {

// The sound manager on the global object, holding exactly these clips; the played log cleared.
inline SimpleAudioManager* AddSounds(CombatWorld& w, std::initializer_list<std::string> clips) {
  engine::GameObject* audio = w.engine().CreateObject("Audio", &G::O->gameObject());
  audio->SetActive(false);
  auto* manager = audio->AddComponent<SimpleAudioManager>();
  manager->audioSource = audio->AddComponent<engine::AudioSource>();
  for (const std::string& clip : clips) manager->clipLinks[clip] = engine::AudioClip::Make(clip, 1.0f);
  G::O->SimpleAudioManager = manager;
  audio->SetActive(true);
  engine::PlayedSounds::Get().Clear();
  return manager;
}

// The clips started since the log was last cleared, in order.
inline std::vector<std::string> Played() {
  std::vector<std::string> out;
  for (const auto& s : engine::PlayedSounds::Get().entries()) out.push_back(s.clip);
  return out;
}

inline std::shared_ptr<const engine::AnimatorController> ControllerOf(CombatWorld& w, const std::string& json) {
  return engine::AnimatorController::Read(nlohmann::json::parse(json), "test-controller.json", w.engine().types());
}

}  // namespace combat_test
