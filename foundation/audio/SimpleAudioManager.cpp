/*
 * Plays sounds through several audio sources on one object. One-shots share the source found
 * there, music has a channel of its own, and each looped name gets a source that lives until the
 * loop is stopped. Awake builds the name map and the music channel, which the play methods and the
 * music routine begun in Start rely on.
 */
#include "foundation/audio/SimpleAudioManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

void SimpleAudioManager::Awake() {
  // Looked up before the music channel is added, so that the channel cannot be taken for the
  // one-shot source.
  audioSource = gameObject().GetComponent<engine::AudioSource>();
  if (!audioSource) engine::Log::Warning("SimpleAudioManager: no AudioSource on '" + gameObject().name() + "'");
  auto* channel = gameObject().AddComponent<engine::AudioSource>();
  channel->volume = musicVolume;
  musicChannel = channel;
  for (const auto& clip : audioClips) {
    if (!clip) continue;
    // A second clip of one name is a content error; the first one stays playable.
    if (!clipLinks.emplace(clip->name, clip).second) engine::Log::Error("Duplicate sound: " + clip->name);
  }
}

void SimpleAudioManager::Start() { nextTrack = StartRoutine(MusicRoutine()); }

// Plays one random track, waits out its length and hands over to a fresh run of itself. Picks are
// independent, so a track can repeat at once.
engine::Routine SimpleAudioManager::MusicRoutine() {
  if (musicTracks.empty()) co_return;
  auto& random = gameObject().engine().random();
  engine::AudioClipRef track = musicTracks[random.Range(0, static_cast<int>(musicTracks.size()))];
  if (musicChannel) {
    musicChannel->Stop();
    musicChannel->clip = track;
    musicChannel->Play();
  }
  co_await engine::WaitForSeconds{track ? track->length : 0.0f};
  // The successor's id replaces this run's in nextTrack, so StopMusic reaches the routine that is
  // waiting now.
  nextTrack = StartRoutine(MusicRoutine());
  co_await engine::NextFrame{};
}

engine::AudioClipRef SimpleAudioManager::Find(const std::string& name) const {
  auto it = clipLinks.find(name);
  if (it != clipLinks.end()) return it->second;
  engine::Log::Info("No such sound: " + name);
  return nullptr;
}

void SimpleAudioManager::PlayOneShot(const std::string& name) {
  engine::AudioClipRef clip = Find(name);
  if (clip && audioSource) audioSource->PlayOneShot(clip, 1.0f);
}

void SimpleAudioManager::PlayLoopSound(const std::string& name) {
  engine::AudioClipRef clip = Find(name);
  if (!clip) return;
  if (auto it = loopSounds.find(name); it != loopSounds.end()) {
    if (it->second) return;  // already looping
    loopSounds.erase(it);     // its source went some other way: play it again
  }
  auto* source = gameObject().AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->loop = true;
  source->Play();
  loopSounds[name] = source;
}

// A name that is not looping is ignored. The entry goes even when its source is already gone, so
// the name can be started again.
void SimpleAudioManager::StopLoopSound(const std::string& name) {
  auto it = loopSounds.find(name);
  if (it == loopSounds.end()) return;
  if (engine::AudioSource* source = it->second.Get()) {
    source->Stop();
    gameObject().engine().Destroy(source);
  }
  loopSounds.erase(it);
}

void SimpleAudioManager::StopMusic() {
  if (musicChannel) musicChannel->Stop();
  // Without this the pending wait would end and start another track.
  StopRoutine(nextTrack);
}
