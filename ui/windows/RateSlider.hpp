#pragma once
// The rating window's five-step slider as a plain rule: where the handle and the digit wheel go
// for a drag or a release, given the handle's local x for each rating and the wheel's angle for
// each rating (both indexed 1 to 5; entry 0 unused). Neighbouring handle positions are assumed
// kStepWidth apart. Only ratings 1 to 5 are ever read, whatever the arrays' length.
#include <optional>
#include <string>
#include <vector>

class RateSlider {
 public:
  static constexpr int kMinRate = 1;
  static constexpr int kMaxRate = 5;
  static constexpr float kStepWidth = 215.0f;   // canvas units between neighbouring positions
  static constexpr float kSwitchBack = 0.35f;   // moving left: switch once below this fraction
  static constexpr float kSwitchOn = 0.65f;     // moving right: switch once past this fraction
  static constexpr float kSnapTolerance = 0.01f;  // a release this close to a position keeps the rating

  // What the window does with the handle and the wheel after one drag or release.
  enum class Move {
    Stay,    // nothing changes: the handle stays where it was (handleX, wheelAngle unused)
    Follow,  // the handle goes to handleX, the wheel to wheelAngle; the rating is unchanged
    Snap,    // rating becomes `rate`; the handle and wheel snap to its position and the frame bounces
  };
  struct Step {
    Move move = Move::Stay;
    int rate = kMinRate;
    float handleX = 0.0f;
    float wheelAngle = 0.0f;
    bool operator==(const Step&) const = default;
  };

  // Why the arrays cannot drive the slider (one of them lacks an entry for rating 5), or none.
  static std::optional<std::string> Unusable(const std::vector<float>& handlePoses,
                                             const std::vector<float>& digitsRotation);
  // The rating within 1 to 5.
  static int Clamp(int rate);

  // The arrays must be usable (see Unusable).
  RateSlider(std::vector<float> handlePoses, std::vector<float> digitsRotation);

  // A drag step at rating `rate` [Limit: 1..5]: `from` is the handle's local x before the
  // pointer moved, `to` where the pointer's move would take it.
  Step Drag(int rate, float from, float to) const;
  // The release at rating `rate` [Limit: 1..5] with the handle's local x `at`.
  Step End(int rate, float at) const;
  // The handle's local x and the wheel's angle of a rating [Limit: 1..5].
  Step SnapTo(int rate) const;

 private:
  std::vector<float> poses_;
  std::vector<float> angles_;
};
