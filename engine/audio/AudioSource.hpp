#pragma once
// A sound source on an object: plays its own clip (once or looping) and any number of
// overlapping one-shots. Playback advances in real (unscaled) frame time, like a sound
// device, so a clip started at one frame has finished once its length has elapsed.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  bool loop = false;
  float volume = 1.0f;
  bool mute = false;

  // Whether the source's own clip plays (one-shots aside).
  bool isPlaying() const { return playing_; }
  // Seconds into the source's own clip.
  float time() const { return position_; }
  std::size_t oneShotsPlaying() const { return oneShots_.size(); }

  // Restarts the source's clip from the beginning. Refused (logged) on an inactive source.
  void Play();
  // Stops the clip and the one-shots.
  void Stop();
  void PlayOneShot(AudioClipRef oneShot, float volumeScale = 1.0f);

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  struct Voice {
    float remaining;
    std::int64_t startFrame;
  };
  bool CanPlay(const AudioClipRef& c) const;
  std::int64_t Frame() const;

  bool playing_ = false;
  float position_ = 0.0f;
  std::int64_t startFrame_ = -1;
  std::vector<Voice> oneShots_;
};

}  // namespace engine
