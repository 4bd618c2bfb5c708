/*
 * Turns injected input events into a state that stays the same for a whole frame. The injecting
 * calls check their values and append to one queue; PreFrame drains that queue once a tick into
 * the axes, button sets and touch list that the reading calls look at. Events that would change
 * the same button or finger twice in a tick stay queued for the next one. Touch calls are checked
 * against the current touches plus the queue, so several can be made between two ticks.
 */
#include "engine/input/Input.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

// The pointer and touch positions are kept between frames and subtracted from later ones, so a NaN
// let in would spoil the following deltas too.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool Ending(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

Input& Input::Of(Engine& engine) {
  if (Input* in = engine.FindSystem<Input>()) return *in;
  return engine.AddSystem<Input>(Phase::PreFrame, SystemOrder::DeviceInput);
}

// Mouse axes scale the frame's pixel motion, so 30 pixels read as 3. For an unknown name, the
// insert into warned_ succeeds the first time only, which keeps a read in each frame from flooding
// the log.
float Input::GetAxis(std::string_view name) const {
  if (name == "Horizontal") return horizontal_;
  if (name == "Vertical") return vertical_;
  if (name == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
  if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
  if (name == "Mouse ScrollWheel") return scroll_.y;
  if (warned_.insert(std::string(name)).second) Log::Warning("Input: no axis named '" + std::string(name) + "'");
  return 0.0f;
}

bool Input::GetButton(std::string_view name) const { return held_.contains(name); }
bool Input::GetButtonDown(std::string_view name) const { return down_.contains(name); }
bool Input::GetButtonUp(std::string_view name) const { return up_.contains(name); }

void Input::SetAxis(std::string_view name, float value) {
  if (name != "Horizontal" && name != "Vertical") {
    Log::Warning("Input: axis '" + std::string(name) + "' cannot be set (only \"Horizontal\" and \"Vertical\")");
    return;
  }
  // Tested before the clamp, because std::clamp hands a NaN through unchanged.
  if (!std::isfinite(value)) {
    Log::Warning("Input: refused a non-finite value for axis '" + std::string(name) + "'");
    return;
  }
  Queue({Kind::Axis, std::string(name), 0, {std::clamp(value, -1.0f, 1.0f), 0.0f}});
}

void Input::PressButton(std::string_view name) { Queue({Kind::Press, std::string(name)}); }
void Input::ReleaseButton(std::string_view name) { Queue({Kind::Release, std::string(name)}); }

void Input::MovePointer(glm::vec2 position) {
  if (!Finite(position)) {
    Log::Warning("Input: refused a non-finite pointer position");
    return;
  }
  Queue({Kind::Pointer, {}, 0, position});
}

void Input::Scroll(float wheel) {
  if (!std::isfinite(wheel)) {
    Log::Warning("Input: refused a non-finite scroll");
    return;
  }
  Queue({Kind::Scroll, {}, 0, {0.0f, wheel}});
}

// Starts from the finger's state in this frame and replays its queued events in order. With the
// finger up and a begin and an end queued, the answer goes true, then false, so another begin is
// accepted before the next tick.
bool Input::FingerDownAfterQueue(int fingerId) const {
  bool down = false;
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId) down = !Ending(t.phase);
  for (const Event& e : queued_) {
    if (e.finger != fingerId) continue;
    if (e.kind == Kind::TouchBegin) down = true;
    if (e.kind == Kind::TouchEnd || e.kind == Kind::TouchCancel) down = false;
  }
  return down;
}

void Input::BeginTouch(int fingerId, glm::vec2 position) {
  if (!Finite(position) || FingerDownAfterQueue(fingerId)) {
    Log::Warning("Input: refused to begin touch " + std::to_string(fingerId) + " (already down or bad position)");
    return;
  }
  Queue({Kind::TouchBegin, {}, fingerId, position});
}

void Input::MoveTouch(int fingerId, glm::vec2 position) {
  if (!Finite(position) || !FingerDownAfterQueue(fingerId)) {
    Log::Warning("Input: refused to move touch " + std::to_string(fingerId) + " (not down or bad position)");
    return;
  }
  Queue({Kind::TouchMove, {}, fingerId, position});
}

void Input::EndTouch(int fingerId, glm::vec2 position) {
  if (!Finite(position) || !FingerDownAfterQueue(fingerId)) {
    Log::Warning("Input: refused to end touch " + std::to_string(fingerId) + " (not down or bad position)");
    return;
  }
  Queue({Kind::TouchEnd, {}, fingerId, position});
}

void Input::CancelTouch(int fingerId) {
  if (!FingerDownAfterQueue(fingerId)) {
    Log::Warning("Input: refused to cancel touch " + std::to_string(fingerId) + " (not down)");
    return;
  }
  Queue({Kind::TouchCancel, {}, fingerId, {}});
}

// The pointer position is kept, so the next MovePointer measures its motion from the last known
// place; the names already warned about are kept too.
void Input::Reset() {
  queued_.clear();
  horizontal_ = vertical_ = 0.0f;
  mouseDelta_ = scroll_ = glm::vec2(0.0f);
  held_.clear();
  down_.clear();
  up_.clear();
  touches_.clear();
}

// The pointer leads into the touches_ vector, so it must not be held across a push_back or an
// erase.
Touch* Input::FindTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void Input::PreFrame() {
  // Touches that ended were readable during the last frame and go now, before the queue is
  // drained, so a waiting begin for the same finger finds no old entry.
  std::erase_if(touches_, [](const Touch& t) { return Ending(t.phase); });
  for (Touch& t : touches_) {
    // The default for a finger with no event this tick; a move or an end below overwrites it.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  down_.clear();
  up_.clear();
  mouseDelta_ = scroll_ = glm::vec2(0.0f);

  // A button or a finger changes once a frame, so that every press, release and phase is seen
  // for a frame; its later events wait for the next tick, in order.
  std::set<std::string, std::less<>> buttonsChanged;
  std::set<int> fingersChanged;
  std::deque<Event> later;
  for (Event& e : queued_) {
    switch (e.kind) {
      case Kind::Axis:
        (e.name == "Horizontal" ? horizontal_ : vertical_) = e.value.x;
        break;
      case Kind::Pointer:
        // Several moves in a tick add up: from x 0 to 10 and then to 4 gives 10 - 6 = 4, the net
        // motion.
        mouseDelta_ += e.value - mousePosition_;
        mousePosition_ = e.value;
        break;
      case Kind::Scroll:
        scroll_ += e.value;
        break;
      case Kind::Press:
      case Kind::Release: {
        // Press, release and press of one button in a single tick take three frames: the first
        // press applies now, the other two wait, and the next tick applies the release and defers
        // the last press again.
        if (buttonsChanged.contains(e.name)) {
          later.push_back(std::move(e));
          break;
        }
        const bool press = e.kind == Kind::Press;
        if (press == held_.contains(e.name)) break;  // already so: no edge
        // Marked only after a real change, so a repeated press of a held button does not hold back
        // a release queued behind it.
        buttonsChanged.insert(e.name);
        if (press) {
          held_.insert(e.name);
          down_.insert(e.name);
        } else {
          held_.erase(e.name);
          up_.insert(e.name);
        }
        break;
      }
      // The four touch kinds share this branch. The finger is marked by its first event, so a
      // begin, a move and an end queued together show as Began, Moved and Ended in three
      // successive frames.
      default: {
        if (fingersChanged.contains(e.finger)) {
          later.push_back(std::move(e));
          break;
        }
        fingersChanged.insert(e.finger);
        if (e.kind == Kind::TouchBegin) {
          touches_.push_back(Touch{e.finger, e.value, glm::vec2(0.0f), TouchPhase::Began});
          break;
        }
        Touch* t = FindTouch(e.finger);
        if (!t) break;  // refused at injection; a Reset in between dropped it
        if (e.kind == Kind::TouchCancel) {
          t->phase = TouchPhase::Canceled;
          break;
        }
        // The delta must be taken before the position is overwritten. An end also carries a
        // position, so the last frame can report motion.
        t->deltaPosition = e.value - t->position;
        t->position = e.value;
        t->phase = e.kind == Kind::TouchEnd ? TouchPhase::Ended : TouchPhase::Moved;
        break;
      }
    }
  }
  // The deferred events go to the front of the next tick's queue, ahead of anything injected from
  // now on, which keeps each button's and finger's order.
  queued_ = std::move(later);
}

}  // namespace engine
