#pragma once
// One layer of an animator as it plays: the current state and its normalised time, the state
// fading in, and the request of the frame. Plain: it reports what happened (enters, exits,
// events crossed) and leaves the calling to the Animator, so it can be driven without an engine.
//
// Requests (the last one of a frame wins, applied at the next Advance, also when dt is 0):
// - RequestCrossFade(state, seconds):
//     to the state fading in: ignored;
//     to the current state while no fade runs: ignored while it plays (a looping state, or one
//       that has not reached its end), restarted from its start once a non-looping play ended;
//     to the state fading out: the fade turns round (no hooks, the states keep their times);
//     to another state while a fade runs: the state fading out is left at once (exit), the one
//       fading in becomes the one fading out;
//     0 seconds switches at once: exit of what is left, then enter of the new state.
// - RequestPlay(state, normalisedTime): always switches at once to the state at that time (the current
//   state just jumps, without hooks); a non-looping state's time is kept within 0..1.
//
// Advance(dt): dt is seconds already multiplied by the animator's speed; negative plays backward.
// dt = 0 moves no time, fires no event and no transition (a request still applies).
// Time moves by dt * stateSpeed / clipLength per state; a fade ends after |dt| summing to its
// duration, then the state faded out exits. No transition is tried while a fade runs (any-state
// ones included: they wait for it to end). Without a fade, the any-state transitions and then
// the current state's are tried, the first that holds fires (its triggers are used up). An exit
// time holds when a non-looping state's time reaches it (or the end), or a looping state's time
// crosses it plus a whole number of loops this advance; a state playing backward has no exit time.
//
// Events: every event whose time is crossed fires, once per crossing, in the order of playing:
// a loop crossed 30 times in one advance fires its events 30 times. Both the current state and
// the state fading in fire theirs. The first advance of a play includes its start point (an event
// within 1e-6 of it, so a float start time meets the event it names; a play at the end of a clip
// that does not loop fires the end's events); later ones exclude where they start. An event at the
// end of a looping clip fires once per loop completed, never when a play starts. At most kMaxLoopsPerAdvance loops are walked in one advance
// (the last ones); beyond that, earlier crossings are dropped.
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorParameters.hpp"

namespace engine {

// [Limit: >= 1] loops of one state walked for events in one advance.
inline constexpr int kMaxLoopsPerAdvance = 4096;

struct AnimatorHappening {
  enum class Kind { Enter, Exit, Event };
  Kind kind = Kind::Enter;
  int layer = 0;
  int state = 0;
  double time = 0.0;  // normalised time of the state when it happened
  const AnimationEventDef* event = nullptr;  // for Kind::Event; lives as long as the controller
};

class AnimatorLayerPlayback {
 public:
  // The default state at time 0, to be entered at the first advance; no request.
  void Reset(const AnimatorLayerDef& layer);

  void RequestCrossFade(int state, float seconds) { request_ = {Request::Kind::Fade, state, seconds, 0.0}; }
  void RequestPlay(int state, double normalizedTime) { request_ = {Request::Kind::Play, state, 0.0f, normalizedTime}; }
  void ClearRequest() { request_ = {}; }

  // Appends what happened, in order, to `out`.
  void Advance(const AnimatorController& controller, int layerIndex, AnimatorParameters& params, float dt,
               std::vector<AnimatorHappening>& out);

  int currentState() const { return current_.state; }
  double currentTime() const { return current_.time; }
  int nextState() const { return fading_ ? next_.state : -1; }  // the state fading in, -1 for none
  double nextTime() const { return next_.time; }
  bool inTransition() const { return fading_; }
  // 0..1 of the running fade.
  float fadeProgress() const { return fading_ && fadeDuration_ > 0.0f ? fadeElapsed_ / fadeDuration_ : 0.0f; }

  static float StateSpeed(const AnimatorStateDef& state, const AnimatorParameters& params);

 private:
  struct Play {
    int state = 0;
    double time = 0.0;
    bool fresh = true;  // not advanced since it started
  };
  struct Request {
    enum class Kind { None, Fade, Play } kind = Kind::None;
    int state = 0;
    float seconds = 0.0f;
    double time = 0.0;
  };

  void Apply(const AnimatorController& c, const AnimatorLayerDef& layer, const AnimatorParameters& params,
             std::vector<AnimatorHappening>& out);
  void SwitchTo(const AnimatorLayerDef& layer, int target, float seconds, double time, std::vector<AnimatorHappening>& out);
  void Move(const AnimatorController& c, const AnimatorLayerDef& layer, const AnimatorParameters& params, Play& play,
            float dt, std::vector<AnimatorHappening>& out);
  bool Ended(const AnimatorController& c, const AnimatorLayerDef& layer, const AnimatorParameters& params, const Play& p) const;
  bool TryTransitions(const AnimatorController& c, const AnimatorLayerDef& layer, AnimatorParameters& params,
                      double before, std::vector<AnimatorHappening>& out);
  void Emit(AnimatorHappening::Kind kind, const Play& p, std::vector<AnimatorHappening>& out) const {
    out.push_back({kind, layer_, p.state, p.time, nullptr});
  }

  Play current_;
  Play next_;
  bool fading_ = false;
  float fadeDuration_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  bool entered_ = false;
  int layer_ = 0;
  Request request_;
};

}  // namespace engine
