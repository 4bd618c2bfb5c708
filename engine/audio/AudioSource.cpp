/*
 * Simulates playback by counting frame time. Play and PlayOneShot pass through CanPlay, note the
 * start frame and write an entry to the shared log. Update then advances the clip's position and
 * runs down the time left of each one-shot.
 */
#include "engine/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

std::int64_t AudioSource::Frame() const { return gameObject().engine().time().frameCount; }

bool AudioSource::CanPlay(const AudioClipRef& c) const {
  // A missing clip is refused silently; only an inactive source is logged.
  if (!c) return false;
  if (!isActiveAndEnabled()) {
    Log::Warning("Cannot play a disabled audio source on '" + gameObject().name() + "'");
    return false;
  }
  return true;
}

void AudioSource::Play() {
  if (!CanPlay(clip)) return;
  playing_ = true;
  position_ = 0.0f;
  startFrame_ = Frame();
  // A muted start is still recorded, with volume 0.
  PlayedSounds::Get().Record({clip->name, loop ? SoundKind::Loop : SoundKind::Music, mute ? 0.0f : volume,
                              gameObject().engine().time().time});
}

void AudioSource::Stop() {
  playing_ = false;
  position_ = 0.0f;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
  if (!CanPlay(oneShot)) return;
  oneShots_.push_back({oneShot->length, Frame()});
  PlayedSounds::Get().Record({oneShot->name, SoundKind::OneShot, mute ? 0.0f : volume * volumeScale,
                              gameObject().engine().time().time});
}

void AudioSource::Update() {
  // What started during this frame has not sounded for any of its time yet.
  const std::int64_t frame = Frame();
  const float dt = gameObject().engine().time().unscaledDeltaTime;
  if (playing_ && startFrame_ != frame) {
    position_ += dt;
    const float length = clip ? clip->length : 0.0f;
    if (position_ >= length) {
      if (loop) {
        // Keeps the overshoot, so 1.5 s into a 1.25 s clip becomes 0.25. A zero length is kept
        // away from fmod, which would give NaN.
        position_ = length > 0.0f ? std::fmod(position_, length) : 0.0f;
      } else {
        playing_ = false;
        position_ = 0.0f;
      }
    }
  }
  for (Voice& v : oneShots_)
    if (v.startFrame != frame) v.remaining -= dt;
  // The frame check lets a zero-length one-shot last until a later frame's Update.
  std::erase_if(oneShots_, [frame](const Voice& v) { return v.startFrame != frame && v.remaining <= 0.0f; });
}

}  // namespace engine
