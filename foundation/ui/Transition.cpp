/*
 * Provides coroutines that change a value over time: fades, scaling, moves, an endless blink and a
 * plain number reported to a listener. The tweens on objects share one loop, Tween, whose type
 * parameter says how to read, aim, test and write the value; blink and the plain number have loops
 * of their own. The loops wait timeStep between steps but measure progress on the engine clock, so
 * uneven steps do not stretch the duration. Tween reports its end through the static
 * completedEvent, and the Properties overloads subscribe their listeners before making the
 * routine.
 */
#include "foundation/ui/Transition.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "foundation/base/TextForm.hpp"

TransitionEventList Transition::startEvent;
TransitionEventList Transition::completedEvent;
// Seconds between steps, shared by the loops; it sets how fine the steps are, not how long a
// transition lasts.
float Transition::timeStep = 0.01f;

namespace {

// Vectors differ when the squared length of their difference reaches 1e-10.
template <class V>
bool Differs(const V& a, const V& b) {
  const V d = a - b;
  // Equals a distance of 0.00001, compared squared to spare the square root.
  return glm::dot(d, d) >= 1e-10f;
}

bool Approximately(float a, float b) {
  // This floor lets two zeros compare as equal, because the comparison below is strict.
  const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny);
}

// The share of the duration passed; a duration of 0 or less is over at once (never 0 / 0).
float Fraction(double elapsed, float time) {
  // Written as a negation so that a NaN duration also counts as over.
  if (!(time > 0.0f)) return 1.0f;
  // An elapsed 0.5 of a time of 2 gives 0.25; a late step at 2.3 is held at 1, so the value does
  // not overshoot.
  return static_cast<float>(std::clamp(elapsed / time, 0.0, 1.0));
}

glm::vec4 ToVec(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }
engine::Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }

// The two overloads let Tween reach the game object whether its target is the object itself or a
// component on it.
engine::GameObject& OwnerOf(engine::GameObject& go) { return go; }
engine::GameObject& OwnerOf(engine::Component& c) { return c.gameObject(); }

// What each tween reads, aims at, tests and writes; the step loop is shared.
struct ImageFadeIn {
  using Target = engine::Image;
  using Value = glm::vec4;
  static constexpr const char* kName = "FadeIn";
  static void Begin(Target&) {}
  static Value Get(Target& t) { return ToVec(t.color); }
  // Red, green and blue stay as read at the start. Set writes the whole colour, so a colour change
  // made elsewhere during the fade is overwritten at the next step.
  static Value Final(const Value& start, float) { return {start.r, start.g, start.b, 1.0f}; }
  static bool Running(Target& t, const Value&) { return t.color.a < 1.0f; }
  static void Set(Target& t, const Value& v) { t.color = ToColor(v); }
};

struct GroupFadeIn {
  using Target = engine::CanvasGroup;
  using Value = float;
  static constexpr const char* kName = "FadeIn";
  static void Begin(Target&) {}
  static Value Get(Target& t) { return t.alpha; }
  static Value Final(Value, float) { return 1.0f; }
  static bool Running(Target& t, Value) { return t.alpha < 1.0f; }
  static void Set(Target& t, Value v) { t.alpha = v; }
};

// Takes Begin, Get and Set from GroupFadeIn and hides the rest. Tween calls through its type
// parameter, so the hiding members are chosen at compile time and nothing needs to be virtual.
struct GroupFadeOut : GroupFadeIn {
  static constexpr const char* kName = "FadeOut";
  static Value Final(Value, float) { return 0.0f; }
  static bool Running(Target& t, Value) { return t.alpha > 0.0f; }
};

struct UniformScale {
  using Target = engine::GameObject;
  using Value = float;
  static constexpr const char* kName = "Scale";
  static void Begin(Target&) {}
  // Only x is read, while Set writes all three axes: a scale of (2, 1, 1) becomes (2, 2, 2) at the
  // first written step.
  static Value Get(Target& t) { return t.transform().localScale().x; }
  static Value Final(Value, float factor) { return factor; }
  static bool Running(Target& t, Value f) { return Differs(t.transform().localScale(), glm::vec3(f)); }
  static void Set(Target& t, Value v) { t.transform().SetLocalScale(glm::vec3(v)); }
};

struct WorldMove {
  using Target = engine::GameObject;
  using Value = glm::vec3;
  static constexpr const char* kName = "Move";
  static void Begin(Target&) {}
  static Value Get(Target& t) { return t.transform().position(); }
  static Value Final(const Value&, const glm::vec3& to) { return to; }
  static bool Running(Target& t, const Value& to) { return Differs(t.transform().position(), to); }
  static void Set(Target& t, const Value& v) { t.transform().SetPosition(v); }
};

struct LocalMove {
  using Target = engine::GameObject;
  using Value = glm::vec3;
  static constexpr const char* kName = "MoveLocal";
  // Of the tweens here, only this one raises startEvent; Begin is empty in the others.
  static void Begin(Target& t) { Transition::startEvent.Raise(kName, &t); }
  static Value Get(Target& t) { return t.transform().localPosition(); }
  static Value Final(const Value&, const glm::vec3& to) { return to; }
  static bool Running(Target& t, const Value& to) { return Differs(t.transform().localPosition(), to); }
  static void Set(Target& t, const Value& v) { t.transform().SetLocalPosition(v); }
};

// The step loop. The value written at a step uses the time elapsed before that step, so the
// final value lands at the first step whose share reaches 1 and the completion one step later.
// A negative delay means none.
template <class K, class Arg>
engine::Routine Tween(engine::Handle<typename K::Target> target, Arg arg, float time, float delay) {
  // A delay of 0 still goes through one wait, while a negative one goes straight on within the
  // same step.
  if (delay >= 0.0f) co_await engine::WaitForSeconds{delay};
  typename K::Target* t = target.Get();
  if (!t) co_return;
  const engine::Time* clock = &OwnerOf(*t).engine().time();
  K::Begin(*t);
  // A start listener may have destroyed the target, so the handle is asked again before the target
  // is read.
  if (!(t = target.Get())) co_return;
  // Read after the delay, so the tween starts from wherever the target is by then.
  const typename K::Value start = K::Get(*t);
  const typename K::Value final = K::Final(start, arg);
  double realTime = clock->time;
  double elapsed = 0.0;
  for (;;) {
    // A target destroyed between steps ends the tween without completedEvent.
    if (!(t = target.Get())) co_return;
    // Looks at the target's live value, not at the elapsed time. A target already at its end
    // completes at the first step, and one moved away by other code after the last write keeps the
    // tween running.
    if (!K::Running(*t, final)) {
      Transition::completedEvent.Raise(K::kName, &OwnerOf(*t));
      co_return;
    }
    if (!(time > 0.0f)) {  // no duration: straight to the end, in this step
      K::Set(*t, final);
      Transition::completedEvent.Raise(K::kName, &OwnerOf(*t));
      co_return;
    }
    // With a time of 2 and steps exactly 1 s apart, the shares written are 0, 0, 0.5 and 1, and
    // the fifth step finds the target at its end and completes.
    K::Set(*t, glm::mix(start, final, Fraction(elapsed, time)));
    elapsed += clock->time - realTime;
    realTime = clock->time;
    co_await engine::WaitForSeconds{Transition::timeStep};
  }
}

// Has no end of its own and raises no event: it runs until the image is gone or the routine is
// stopped. The given time covers one direction, so fading out and back takes about twice as long.
engine::Routine BlinkSteps(engine::Handle<engine::Image> img, float time) {
  engine::Image* i = img.Get();
  if (!i) co_return;
  const engine::Time* clock = &i->gameObject().engine().time();
  glm::vec4 start = ToVec(i->color);
  glm::vec4 target = start;
  // An alpha of exactly 1 fades out first; any other alpha goes up to 1 first.
  target.a = start.a == 1.0f ? 0.0f : 1.0f;
  double realTime = clock->time;
  double elapsed = 0.0;
  for (;;) {
    if (!(i = img.Get())) co_return;
    const glm::vec4 c = glm::mix(start, target, Fraction(elapsed, time));
    i->color = ToColor(c);
    // The next leg starts from the colour reached and aims at the opposite alpha. With a time of 0
    // or less Fraction gives 1, so the alpha flips at every step.
    if (glm::length(c - target) < 0.00001f) {  // turn round
      start = c;
      target.a = Approximately(c.a, 1.0f) ? 0.0f : 1.0f;
      elapsed = 0.0;
    }
    elapsed += clock->time - realTime;
    realTime = clock->time;
    co_await engine::WaitForSeconds{Transition::timeStep};
  }
}

// Reports to its listener only and raises no shared event. The first call carries startValue with
// 0 elapsed; when start and finish are about equal, that is also the last call.
engine::Routine AnySteps(float startValue, float finishValue, float time,
                         std::function<void(float, float)> listener) {
  // There is no target object to reach an engine through, so the clock comes from the current
  // engine.
  const engine::Time* clock = &engine::Engine::Current().time();
  float current = startValue;
  double realTime = clock->time;
  double elapsed = 0.0;
  for (;;) {
    // This time runs one step ahead of the value reported with it, as current was mixed before
    // elapsed was last raised.
    const auto elapsedNow = static_cast<float>(elapsed);
    if (Approximately(current, finishValue)) {
      if (listener) listener(current, elapsedNow);
      co_return;
    }
    if (listener) listener(current, elapsedNow);
    if (!(time > 0.0f)) {  // no duration: report the finish value at once
      if (listener) listener(finishValue, elapsedNow);
      co_return;
    }
    current = glm::mix(startValue, finishValue, Fraction(elapsed, time));
    elapsed += clock->time - realTime;
    realTime = clock->time;
    co_await engine::WaitForSeconds{Transition::timeStep};
  }
}

engine::Routine OneFrame() { co_await engine::NextFrame{}; }

engine::Routine TimedWait(float time) {
  const engine::Time* clock = &engine::Engine::Current().time();
  const double began = clock->time;
  co_await engine::WaitForSeconds{time};
  // Logs the wait asked for, the wait measured on the engine clock and the length of the latest
  // frame.
  engine::Log::Info(TextForm::Of(time) + "    " + TextForm::Of(clock->time - began) + "  " +
                    TextForm::Of(clock->deltaTime));
  co_await engine::NextFrame{};
}

// A null transform gives an empty handle, which Tween answers by ending before it touches
// anything.
engine::Handle<engine::GameObject> ObjectOf(engine::Transform* transform) {
  return engine::Handle<engine::GameObject>(transform ? &transform->gameObject() : nullptr);
}

}  // namespace

engine::Routine Transition::FadeIn(engine::Image* img, float time) {
  // The 0 fills an argument that fades ignore, and -1 stands for no delay.
  return Tween<ImageFadeIn>(engine::Handle<engine::Image>(img), 0.0f, time, -1.0f);
}

engine::Routine Transition::FadeIn(engine::CanvasGroup* canvas, float time) {
  return Tween<GroupFadeIn>(engine::Handle<engine::CanvasGroup>(canvas), 0.0f, time, -1.0f);
}

engine::Routine Transition::FadeOut(engine::CanvasGroup* canvas, float time) {
  return Tween<GroupFadeOut>(engine::Handle<engine::CanvasGroup>(canvas), 0.0f, time, -1.0f);
}

engine::Routine Transition::Scale(engine::Transform* transform, float scaleFactor, float time) {
  return Tween<UniformScale>(ObjectOf(transform), scaleFactor, time, -1.0f);
}

engine::Routine Transition::Move(engine::Transform* transform, glm::vec3 newPos, float time) {
  return Tween<WorldMove>(ObjectOf(transform), newPos, time, -1.0f);
}

engine::Routine Transition::MoveLocal(engine::Transform* transform, glm::vec3 newPos, float time) {
  return Tween<LocalMove>(ObjectOf(transform), newPos, time, -1.0f);
}

engine::Routine Transition::MoveLocal(engine::Transform* transform, glm::vec3 newPos, float time, float delay) {
  // Clamping to 0 means this overload does not skip the wait, even for a negative delay.
  return Tween<LocalMove>(ObjectOf(transform), newPos, time, std::max(delay, 0.0f));
}

engine::Routine Transition::Blink(engine::Image* img, float time) {
  return BlinkSteps(engine::Handle<engine::Image>(img), time);
}

engine::Routine Transition::Any(float startValue, float finishValue, float time,
                                std::function<void(float, float)> listener) {
  return AnySteps(startValue, finishValue, time, std::move(listener));
}

engine::Routine Transition::Alpha(engine::Image*, float, float) { return OneFrame(); }

engine::Routine Transition::Alpha(engine::CanvasGroup*, float, float time) { return TimedWait(time); }

// Wraps completeListener so that it runs once: the first completedEvent raised after this, by
// whichever transition, calls it and then takes it and startListener off the shared events.
void Transition::AddListeners(Properties& props) {
  if (props.startListener) startEvent.Add(props.startListener);
  if (!props.completeListener) return;
  // A new number per call gives each wrapper its own key, so removing one leaves the others
  // subscribed.
  static std::uint64_t serial = 0;
  const ListenerKey key = ListenerKey::Of(engine::ObjectId{}, ++serial);
  props._finalListener = TransitionEvent(
      key, [key, complete = props.completeListener, start = props.startListener](const std::string& name,
                                                                                  engine::GameObject* obj) {
        complete(name, obj);
        if (start) startEvent.Remove(start);
        // An entry with the same key and no action is enough to name the wrapper for removal, so
        // the lambda needs to capture only the key and not itself.
        completedEvent.Remove(TransitionEvent(key, nullptr));
      });
  completedEvent.Add(props._finalListener);
}

// This is a plain function, not a coroutine: the listeners are subscribed during the call, before
// the routine is made.
engine::Routine Transition::Scale(Properties props) {
  AddListeners(props);
  engine::GameObject* go = props.transform.Get();
  return Scale(go ? &go->transform() : nullptr, props.scaleFactor, props.time);
}

engine::Routine Transition::Move(Properties props) {
  AddListeners(props);
  // The handle may be empty by now; the null passed on then gives a routine that ends without
  // moving anything.
  engine::GameObject* go = props.transform.Get();
  return Move(go ? &go->transform() : nullptr, props.position, props.time);
}
