#pragma once
// Small time-stepped UI animations. Each operation returns a routine without starting it; the
// caller starts it on one of its own behaviours, so the tween lives only as long as that
// behaviour's object stays active. A tween steps every `timeStep` seconds of scaled game time
// (once per frame when frames are longer) and, on reaching its final value, announces it on
// the global `completedEvent` with its name and its target's object. Listeners filter by both.
//
// A duration of 0 or less sets the final value at the first step and completes there. A tween
// whose target is destroyed ends without announcing anything.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/ui/TransitionEvent.hpp"

class Transition {
 public:
  // The options of the wrapped Scale and Move.
  struct Properties {
    engine::Handle<engine::GameObject> transform;  // the object whose transform is the target
    float time = 0.0f;
    float scaleFactor = 1.0f;
    glm::vec3 position{0.0f};
    TransitionEvent startListener;     // added to startEvent
    TransitionEvent completeListener;  // called at the next completion of any tween
    TransitionEvent _finalListener;    // the wrapper's one-shot callback on completedEvent
  };

  static TransitionEventList startEvent;      // only MoveLocal raises it
  static TransitionEventList completedEvent;  // "FadeIn", "FadeOut", "Scale", "Move", "MoveLocal"
  static float timeStep;

  // Colour to the same colour with alpha 1, while alpha is below 1.
  static engine::Routine FadeIn(engine::Image* img, float time);
  // Group alpha to 1 (FadeIn) or 0 (FadeOut).
  static engine::Routine FadeIn(engine::CanvasGroup* canvas, float time);
  static engine::Routine FadeOut(engine::CanvasGroup* canvas, float time);
  // Uniform local scale from the current x to scaleFactor on all three axes.
  static engine::Routine Scale(engine::Transform* transform, float scaleFactor, float time);
  static engine::Routine Move(engine::Transform* transform, glm::vec3 newPos, float time);
  // Raises startEvent("MoveLocal", obj) at its first step.
  static engine::Routine MoveLocal(engine::Transform* transform, glm::vec3 newPos, float time);
  // Waits `delay` seconds of game time first.
  static engine::Routine MoveLocal(engine::Transform* transform, glm::vec3 newPos, float time, float delay);
  // Alpha back and forth between its value and 1 or 0, each way over `time`, until the image
  // is gone. Announces nothing.
  static engine::Routine Blink(engine::Image* img, float time);
  // A number from startValue to finishValue, reported at every step and once more on arrival.
  static engine::Routine Any(float startValue, float finishValue, float time,
                             std::function<void(float currentValue, float elapsedTime)> listener);
  // These change nothing: one frame, or `time` seconds, a log line and one frame.
  static engine::Routine Alpha(engine::Image* img, float alphaTo, float time);
  static engine::Routine Alpha(engine::CanvasGroup* canvas, float alphaTo, float time);
  // Scale and Move with listeners: the complete listener answers the first completion of any
  // tween raised after the call, then unregisters the start listener and itself.
  static engine::Routine Scale(Properties props);
  static engine::Routine Move(Properties props);

 private:
  static void AddListeners(Properties& props);
};
