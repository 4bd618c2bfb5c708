#pragma once
// The game's sounds by clip name, looped sounds started and stopped by name, and an endless
// background music of randomly chosen tracks. Sits on the persistent global object.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Behaviour.hpp"

class SimpleAudioManager : public engine::Behaviour {
 public:
  float musicVolume = 0.5f;
  std::vector<engine::AudioClipRef> audioClips;
  std::vector<engine::AudioClipRef> musicTracks;
  std::unordered_map<std::string, engine::AudioClipRef> clipLinks;
  std::unordered_map<std::string, engine::Handle<engine::AudioSource>> loopSounds;
  engine::Handle<engine::AudioSource> audioSource;
  engine::Handle<engine::AudioSource> musicChannel;
  engine::RoutineId nextTrack;

  void PlayOneShot(const std::string& name);
  void PlayLoopSound(const std::string& name);
  void StopLoopSound(const std::string& name);
  void StopMusic();
  // Test hooks: start and stop the automatic rifle's loop.
  void TestSound() { PlayLoopSound("assault-rifle-loop"); }
  void TestSound2() { StopLoopSound("assault-rifle-loop"); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine MusicRoutine();
  engine::AudioClipRef Find(const std::string& name) const;  // logs a missing name
};
