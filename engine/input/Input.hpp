#pragma once
// The device input the game reads each frame: named axes, named buttons, touches with phases,
// the pointer position, mouse motion and the scroll wheel. Headless, everything is injected
// (tests, the runner's scripted play, a front end); an injection takes effect at the start of
// the next tick and each frame's state holds for the whole frame.
//
//   Axes: "Horizontal", "Vertical" (the movement stick, each [-1, 1], held until set again);
//         "Mouse X", "Mouse Y" (the pointer's motion of the frame in pixels times
//         kMouseAxisPerPixel, as a desktop mouse axis reads), "Mouse ScrollWheel" (the wheel
//         of the frame); motion and wheel read 0 in a frame nothing was injected for.
//   Buttons: any name ("Fire1", ...): held from a press to its release; down and up are true
//         in the one frame the press or release took effect.
//   Touches: in the order they began. A new touch reads Began; then Moved in a frame it moved,
//         else Stationary; Ended (or Canceled) in its last frame, then it is gone. Each touch
//         changes phase at most once a frame: a touch begun and ended between two ticks reads
//         Began in the first, Ended in the next.
// An unknown axis name reads 0 and is logged once; a non-finite value is refused (logged).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/System.hpp"

namespace engine {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin at the lower left
  glm::vec2 deltaPosition{0.0f};  // moved since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input final : public System {
 public:
  // The engine's input: installed with the standard systems, made on first use on a bare engine.
  static Input& Of(Engine& engine);
  Input() = default;
  static constexpr float kMouseAxisPerPixel = 0.1f;

  // Reading (this frame).
  float GetAxis(std::string_view name) const;
  bool GetButton(std::string_view name) const;
  bool GetButtonDown(std::string_view name) const;
  bool GetButtonUp(std::string_view name) const;
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // [Limit: 0 <= index < touchCount()]; out of range throws std::out_of_range.
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  std::span<const Touch> touches() const { return touches_; }
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseScrollDelta() const { return scroll_; }

  // Injection, for the next tick.
  void SetAxis(std::string_view name, float value);  // movement axes only; clamped to [-1, 1]
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  // The pointer moves there; "Mouse X"/"Mouse Y" read the motion for one frame.
  void MovePointer(glm::vec2 position);
  void Scroll(float wheel);
  // A finger id that is down is refused by BeginTouch (logged); moving or ending one that is
  // not down is refused too.
  void BeginTouch(int fingerId, glm::vec2 position);
  void MoveTouch(int fingerId, glm::vec2 position);
  void EndTouch(int fingerId, glm::vec2 position);
  void CancelTouch(int fingerId);
  // Forgets every held axis, button and touch (a scene change, a test's start).
  void Reset();

  // The tick's first step: the frame's state from what was injected.
  void PreFrame() override;

 private:
  enum class Kind { Axis, Press, Release, Pointer, Scroll, TouchBegin, TouchMove, TouchEnd, TouchCancel };
  struct Event {
    Kind kind;
    std::string name;
    int finger = 0;
    glm::vec2 value{0.0f};
  };
  void Queue(Event e) { queued_.push_back(std::move(e)); }
  Touch* FindTouch(int fingerId);
  // Whether the injected events so far leave that finger down.
  bool FingerDownAfterQueue(int fingerId) const;

  std::deque<Event> queued_;
  // Frame state.
  float horizontal_ = 0.0f, vertical_ = 0.0f;
  glm::vec2 mouseDelta_{0.0f};
  glm::vec2 scroll_{0.0f};
  glm::vec2 mousePosition_{0.0f};
  std::set<std::string, std::less<>> held_, down_, up_;
  std::vector<Touch> touches_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
