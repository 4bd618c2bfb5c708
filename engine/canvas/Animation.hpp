#pragma once
// Simple clip animation: plays one named clip at a time for the clip's length in scaled game
// time divided by the clip's speed (a looping clip until stopped or replaced). Headless it moves nothing; it keeps what was
// played, in order, for tests and the runner.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/FieldCodec.hpp"

namespace engine {

struct AnimationClipInfo {
  std::string name;
  float length = 0.0f;  // seconds
  bool loop = false;
  // Playback rate of this clip; a negative rate plays it backward in the same time, 0 holds it
  // (it never ends). [Limit: finite]
  float speed = 1.0f;
};

class Animation : public Component {
 public:
  std::string clip;  // played by Play() without a name
  std::vector<AnimationClipInfo> clips;

  // False (logged) for a clip the component does not hold.
  bool Play(const std::string& name);
  bool Play() { return Play(clip); }
  void Stop();
  // The clip of that name to read or change (its speed applies at once, also while it plays);
  // null for a clip the component does not hold. Valid until `clips` changes.
  AnimationClipInfo* FindClip(const std::string& name);
  // False (logged) for a clip the component does not hold, or a speed that is not finite.
  bool SetSpeed(const std::string& name, float speed);
  bool isPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return playing_ == name; }
  const std::vector<std::string>& played() const { return played_; }

 protected:
  void Update() override;

 private:
  std::string playing_;
  float remaining_ = 0.0f;
  bool looping_ = false;
  std::vector<std::string> played_;
};

template <>
struct FieldCodec<AnimationClipInfo> {
  static void Read(const nlohmann::json& j, AnimationClipInfo& out, LoadContext& ctx);
};

}  // namespace engine
