#pragma once
// Simple clip animation: plays one named clip at a time for the clip's length in scaled game
// time (a looping clip until stopped or replaced). Headless it moves nothing; it keeps what was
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
};

class Animation : public Component {
 public:
  std::string clip;  // played by Play() without a name
  std::vector<AnimationClipInfo> clips;

  // False (logged) for a clip the component does not hold.
  bool Play(const std::string& name);
  bool Play() { return Play(clip); }
  void Stop();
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
