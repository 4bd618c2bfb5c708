#pragma once
// The headless audio backend: instead of a sound device, every sound that starts is
// written to one log, which the runner prints and tests read.
#include <string>
#include <vector>

namespace engine {

enum class SoundKind {
  OneShot,  // PlayOneShot: overlaps whatever the source plays
  Loop,     // Play on a looping source
  Music,    // Play of a whole clip that ends by itself
};

struct PlayedSound {
  std::string clip;
  SoundKind kind;
  float volume;  // the source's volume times the one-shot scale; 0 when muted
  double time;   // scaled game time at the start
};

class PlayedSounds {
 public:
  static PlayedSounds& Get();

  void Record(PlayedSound sound) { entries_.push_back(std::move(sound)); }
  const std::vector<PlayedSound>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<PlayedSound> entries_;
};

}  // namespace engine
