/*
 * Decides what a drag does to a five-step slider without touching any widget: positions go in, and
 * a Step comes out saying stay, follow or snap. Unusable has to pass before SnapTo, Drag or End is
 * called, since they index both lists by rating.
 */
#include "ui/windows/RateSlider.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

std::optional<std::string> RateSlider::Unusable(const std::vector<float>& handlePoses,
                                                const std::vector<float>& digitsRotation) {
  const auto need = static_cast<std::size_t>(kMaxRate) + 1;  // entry 0 is not used
  auto lacking = [need](const char* name, std::size_t size) {
    return std::string(name) + " has " + std::to_string(size) + " entries, " + std::to_string(need) +
           " needed (index 0 unused, 1 to " + std::to_string(kMaxRate) + ")";
  };
  // Longer lists pass, and only the first short list is reported.
  if (handlePoses.size() < need) return lacking("handlePoses", handlePoses.size());
  if (digitsRotation.size() < need) return lacking("digitsRotation", digitsRotation.size());
  return std::nullopt;
}

int RateSlider::Clamp(int rate) { return std::clamp(rate, kMinRate, kMaxRate); }

RateSlider::RateSlider(std::vector<float> handlePoses, std::vector<float> digitsRotation)
    : poses_(std::move(handlePoses)), angles_(std::move(digitsRotation)) {}

RateSlider::Step RateSlider::SnapTo(int rate) const {
  const int r = Clamp(rate);
  return Step{Move::Snap, r, poses_.at(r), angles_.at(r)};
}

RateSlider::Step RateSlider::Drag(int rate, float from, float to) const {
  const int r = Clamp(rate);
  const auto& H = poses_;
  int candidate = r;
  float fraction = 0.0f;
  float x = to;
  if (to < H.at(kMinRate)) {
    candidate = kMinRate;
    x = H.at(kMinRate);
  } else if (to > H.at(kMaxRate)) {
    candidate = kMaxRate;
    x = H.at(kMaxRate);
  } else if (to > from && r != kMaxRate) {
    candidate = r + 1;
    fraction = (to - H.at(r)) / kStepWidth;
  } else if (to < from && r != kMinRate) {
    candidate = r - 1;
    // Measured from the lower rating of the pair in both directions, so one angle formula serves
    // both: upward it grows from 0, downward it shrinks towards 0.
    fraction = (to - H.at(candidate)) / kStepWidth;
  }
  // Covers a handle that did not move and one pushed outward at the first or last rating.
  if (candidate == r) return Step{Move::Stay, r, 0.0f, 0.0f};
  if ((fraction < kSwitchBack && candidate < r) || (fraction > kSwitchOn && candidate > r)) return SnapTo(candidate);
  const int lo = std::min(r, candidate);
  const int hi = std::max(r, candidate);
  // With angles 100 and 140 and a fraction of 0.25 the wheel turns to 110.
  const float angle = angles_.at(lo) + fraction * std::fabs(angles_.at(hi) - angles_.at(lo));
  return Step{Move::Follow, r, x, angle};
}

RateSlider::Step RateSlider::End(int rate, float at) const {
  int nearest = kMinRate;
  // With positions 0 and 10 and the handle at 5, both distances are 5 and the lower rating is
  // kept.
  for (int i = kMinRate + 1; i <= kMaxRate; ++i)
    if (std::fabs(at - poses_.at(i)) < std::fabs(at - poses_.at(nearest))) nearest = i;  // first wins a tie
  if (std::fabs(at - poses_.at(nearest)) > kSnapTolerance) return SnapTo(nearest);
  return Step{Move::Stay, Clamp(rate), 0.0f, 0.0f};
}
