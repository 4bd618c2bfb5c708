/*
 * Plays one animator layer and appends the enters, exits and crossed events to the caller's list
 * instead of calling any hook. Reset comes first; each Advance then applies the waiting request,
 * moves the current state and the one fading in, and tries transitions only when no fade was
 * running. Fade requests and fired transitions both go through SwitchTo, while a play request
 * replaces the current state inside Apply. While a fade runs, the current state is the one fading
 * out, and the two states held are never the same.
 */
#include "engine/anim/AnimatorLayerPlayback.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {
// Normalised time within which an event counts as at the start of a play.
constexpr double kStartTolerance = 1e-6;
}  // namespace

void AnimatorLayerPlayback::Reset(const AnimatorLayerDef& layer) {
  current_ = Play{layer.defaultState, 0.0, true};
  next_ = Play{};
  fading_ = false;
  fadeDuration_ = fadeElapsed_ = 0.0f;
  entered_ = false;
  request_ = {};
}

float AnimatorLayerPlayback::StateSpeed(const AnimatorStateDef& state, const AnimatorParameters& params) {
  return state.speedParameter >= 0 ? state.speed * static_cast<float>(params.value(state.speedParameter)) : state.speed;
}

// The exact comparisons work because Move clamps a non-looping time to 0..1, so a finished play
// rests on precisely 1.0, or on 0.0 when its speed is negative. Zero speed counts as forward.
bool AnimatorLayerPlayback::Ended(const AnimatorController& c, const AnimatorLayerDef& layer,
                                  const AnimatorParameters& params, const Play& p) const {
  const AnimatorStateDef& s = layer.states[static_cast<std::size_t>(p.state)];
  if (c.clips[static_cast<std::size_t>(s.clip)].loop) return false;
  return StateSpeed(s, params) >= 0.0f ? p.time >= 1.0 : p.time <= 0.0;
}

void AnimatorLayerPlayback::Advance(const AnimatorController& c, int layerIndex, AnimatorParameters& params, float dt,
                                    std::vector<AnimatorHappening>& out) {
  layer_ = layerIndex;
  const AnimatorLayerDef& layer = c.layers[static_cast<std::size_t>(layerIndex)];
  // The default state's enter precedes the request, so a play request for another state at the
  // first advance reports enter, exit, enter.
  if (!entered_) {
    entered_ = true;
    Emit(AnimatorHappening::Kind::Enter, current_, out);
  }
  Apply(c, layer, params, out);
  if (dt == 0.0f || !std::isfinite(dt)) return;

  // Taken before the move so that TryTransitions can tell whether this advance crossed an exit
  // time.
  const double before = current_.time;
  Move(c, layer, params, current_, dt, out);
  if (fading_) {
    Move(c, layer, params, next_, dt, out);
    fadeElapsed_ += std::fabs(dt);
    // A fade of 0.25 s stepped by 0.1 s ends on the third advance. The state that faded in keeps
    // the time it has reached.
    if (fadeElapsed_ >= fadeDuration_) {
      Emit(AnimatorHappening::Kind::Exit, current_, out);
      current_ = next_;
      fading_ = false;
    }
    return;
  }
  TryTransitions(c, layer, params, before, out);
}

void AnimatorLayerPlayback::Apply(const AnimatorController& c, const AnimatorLayerDef& layer,
                                  const AnimatorParameters& params, std::vector<AnimatorHappening>& out) {
  // Cleared before any test, so an ignored request is dropped rather than retried at the next
  // advance.
  const Request r = std::exchange(request_, Request{});
  if (r.kind == Request::Kind::None) return;
  const AnimatorStateDef& target = layer.states[static_cast<std::size_t>(r.state)];
  const bool loops = c.clips[static_cast<std::size_t>(target.clip)].loop;

  if (r.kind == Request::Kind::Play) {
    const double time = loops ? r.time : std::clamp(r.time, 0.0, 1.0);
    if (fading_) {
      // Whatever else is held is left; the target, if held, stays entered.
      const bool heldCurrent = current_.state == r.state, heldNext = next_.state == r.state;
      // Fading from A to B, a play of B exits only A, a play of A exits only B, and a play of C
      // exits both, then enters C.
      if (!heldCurrent) Emit(AnimatorHappening::Kind::Exit, current_, out);
      if (!heldNext) Emit(AnimatorHappening::Kind::Exit, next_, out);
      fading_ = false;
      current_ = Play{r.state, time, true};
      if (!heldCurrent && !heldNext) Emit(AnimatorHappening::Kind::Enter, current_, out);
      return;
    }
    if (current_.state == r.state) {
      current_ = Play{r.state, time, true};
      return;
    }
    Emit(AnimatorHappening::Kind::Exit, current_, out);
    current_ = Play{r.state, time, true};
    Emit(AnimatorHappening::Kind::Enter, current_, out);
    return;
  }

  // A cross-fade asked for again and again (every frame while a button is held) must not keep
  // restarting the state, or it never plays through.
  if (fading_ && next_.state == r.state) return;
  // An ended play goes on to SwitchTo with itself as target, which restarts it with an exit and an
  // enter.
  if (!fading_ && current_.state == r.state && !Ended(c, layer, params, current_)) return;
  SwitchTo(layer, r.state, r.seconds, 0.0, out);
}

// While a fade runs, `target` must not be the state fading in: Apply returns early for that case,
// and TryTransitions is not reached during a fade.
void AnimatorLayerPlayback::SwitchTo(const AnimatorLayerDef& layer, int target, float seconds, double time,
                                     std::vector<AnimatorHappening>& out) {
  (void)layer;
  if (fading_) {
    if (target == current_.state) {
      // Back to the state fading out: the fade turns round.
      std::swap(current_, next_);
      fadeElapsed_ = 0.0f;
      fadeDuration_ = seconds;
      // After the swap the current state is the one that was fading in, so that is the one to
      // exit.
      if (seconds <= 0.0f) {
        Emit(AnimatorHappening::Kind::Exit, current_, out);
        current_ = next_;
        fading_ = false;
      }
      return;
    }
    Emit(AnimatorHappening::Kind::Exit, current_, out);
    current_ = next_;
    fading_ = false;
  }
  // A state never fades into itself: a self target restarts at once, whatever its duration.
  // Switching to C in zero seconds during a fade from A to B reports exit A, exit B, enter C.
  if (seconds <= 0.0f || target == current_.state) {
    Emit(AnimatorHappening::Kind::Exit, current_, out);
    current_ = Play{target, time, true};
    Emit(AnimatorHappening::Kind::Enter, current_, out);
    return;
  }
  next_ = Play{target, time, true};
  fading_ = true;
  fadeElapsed_ = 0.0f;
  fadeDuration_ = seconds;
  Emit(AnimatorHappening::Kind::Enter, next_, out);
}

void AnimatorLayerPlayback::Move(const AnimatorController& c, const AnimatorLayerDef& layer, const AnimatorParameters& params,
                                 Play& play, float dt, std::vector<AnimatorHappening>& out) {
  const AnimatorStateDef& s = layer.states[static_cast<std::size_t>(play.state)];
  const AnimationClipDef& clip = c.clips[static_cast<std::size_t>(s.clip)];
  // In plays of the clip, not seconds: 0.1 s at speed 2 on a 0.5 s clip moves the time by 0.4.
  const double delta = static_cast<double>(dt) * StateSpeed(s, params) / clip.length;
  const bool fresh = std::exchange(play.fresh, false);
  if (delta == 0.0 || !std::isfinite(delta)) return;
  const double t0 = play.time;
  double t1 = t0 + delta;
  if (!clip.loop) t1 = std::clamp(t1, 0.0, 1.0);
  play.time = t1;
  // A play started at the end of a clip that does not loop stays there, and still includes its start.
  if (clip.events.empty() || (t1 == t0 && !fresh)) return;
  // The start of a play comes from a float (Play's normalizedTime), an event's time from seconds
  // over the length: equal within a float's precision counts as equal.
  auto atStart = [&](double p) { return fresh && std::fabs(p - t0) <= kStartTolerance; };

  auto fire = [&](const AnimationEventDef& e, double at) {
    out.push_back({AnimatorHappening::Kind::Event, layer_, play.state, at, &e});
  };
  if (!clip.loop) {
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const auto& e = t1 > t0 ? clip.events[i] : clip.events[clip.events.size() - 1 - i];
      const double p = e.normalizedTime;
      const bool crossed = t1 > t0 ? (p > t0 || atStart(p)) && p <= t1 : (p < t0 || atStart(p)) && p >= t1;
      if (crossed) fire(e, p);
    }
    return;
  }
  // A looping clip: walk the loops crossed, events in playing order within each.
  const bool forward = t1 > t0;
  // Looping time keeps growing, its whole part being the loop number. Moving from 0.9 to 1.2 walks
  // loops 0 and 1, so an event at 0.1 fires at 1.1.
  double first = std::floor(t0), last = std::floor(t1);
  // Both ends are walked, hence the minus one: from loop 0 to 5000, the walk starts at 905 and
  // covers 4096 loops.
  if (std::fabs(last - first) >= kMaxLoopsPerAdvance) first = forward ? last - (kMaxLoopsPerAdvance - 1) : last + (kMaxLoopsPerAdvance - 1);
  const std::size_t n = clip.events.size();
  for (double loop = first; forward ? loop <= last : loop >= last; loop += forward ? 1.0 : -1.0) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto& e = forward ? clip.events[i] : clip.events[n - 1 - i];
      // An event at the end belongs to the loop it ends: once per loop completed, never at the start.
      const double p = loop + std::min(e.normalizedTime, 1.0);
      const bool crossed = forward ? (p > t0 || atStart(p)) && p <= t1 : (p < t0 || atStart(p)) && p >= t1;
      if (crossed) fire(e, p);
    }
  }
}

bool AnimatorLayerPlayback::TryTransitions(const AnimatorController& c, const AnimatorLayerDef& layer,
                                           AnimatorParameters& params, double before, std::vector<AnimatorHappening>& out) {
  const AnimatorStateDef& s = layer.states[static_cast<std::size_t>(current_.state)];
  const bool loops = c.clips[static_cast<std::size_t>(s.clip)].loop;
  const bool forward = current_.time > before || (current_.time == before && StateSpeed(s, params) >= 0.0f);
  auto exitReached = [&](const AnimatorTransitionDef& t) {
    if (!t.hasExitTime) return true;
    if (!forward) return false;
    const double e = t.exitTime, after = current_.time;
    // Time stops at 1.0 here, so a later exit time counts as the end. Once reached it stays
    // reached, and conditions may come true afterwards.
    if (!loops) return after >= std::min(e, 1.0);
    // With exit time 0.75, moving from 1.7 to 1.8 lifts the floor from 0 to 1 and holds; 1.8 to
    // 1.9 does not. The first test keeps an exit time of 2.5 from holding at 1.5.
    return after >= e && std::floor(after - e) > std::floor(before - e);
  };
  auto tryOne = [&](const AnimatorTransitionDef& t) {
    // Triggers are consumed only once everything holds, so one set early waits for the exit time.
    if (!exitReached(t) || !params.HoldAll(t.conditions)) return false;
    params.Consume(t.conditions, c);
    SwitchTo(layer, t.target, t.duration, t.offset, out);
    return true;
  };
  for (const auto& t : layer.anyState) {
    if (t.target == current_.state && !t.canTransitionToSelf) continue;
    if (tryOne(t)) return true;
  }
  for (const auto& t : s.transitions)
    if (tryOne(t)) return true;
  return false;
}

}  // namespace engine
