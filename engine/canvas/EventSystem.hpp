#pragma once
// The UI's pointer pipeline, one per engine: input injected by tests, the runner or a front end
// is queued and dispatched at the start of the next tick, hit-tested against the canvases'
// raycast targets and delivered to the handlers of PointerHandlers.hpp.
//
// A press goes to the first down handler (else click handler) from the object under the
// pointer upwards and counts as a repeat click (clickCount) when it lands on the same object
// within 0.3 s of unscaled game time. A drag begins once the pointer is dragThreshold pixels
// from where it was pressed; a drag taken by another object than the press ends the press
// there (it gets its up). A release sends up, then a click (released over the pressed object,
// not dragged), then a drop (over what lies under the pointer), then the end of the drag.
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/canvas/HitList.hpp"
#include "engine/canvas/PointerEventData.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Canvas;
class Engine;
class GameObject;

class EventSystem final : public System {
 public:
  static constexpr double kMultiClickTime = 0.3;

  // Made on first use as one of the engine's systems; lives as long as the engine.
  static EventSystem& Of(Engine& engine);
  static EventSystem& Current();
  static EventSystem* Find(const Engine& engine);  // null when none was made
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  int dragThreshold = 10;  // pixels

  // Injected input, dispatched at the start of the next tick in the order given.
  void PointerDown(glm::vec2 position);
  void PointerMove(glm::vec2 position);
  void PointerUp(glm::vec2 position);
  void Tap(glm::vec2 position);  // down and up in the same tick
  // A tap at the centre of the object's screen rectangle as it is now; false (logged) for an
  // inactive object or one without a RectTransform.
  bool TapObject(GameObject& object);
  bool TapObject(std::string_view nameOrPath);
  // Down at `from` in the next tick, then one move per tick in `steps` even steps, then up.
  void Drag(glm::vec2 from, glm::vec2 to, int steps);
  // A drag between the centres of two objects, as TapObject finds them.
  bool DragObject(GameObject& from, GameObject& to, int steps);
  bool DragObject(std::string_view fromPath, std::string_view toPath, int steps);
  bool hasQueuedInput() const { return !frames_.empty(); }

  // The top-most raycast target at a screen point, on the UI as it is now.
  GameObject* Raycast(glm::vec2 screenPosition);

  // Pointer state for the game's own checks (the press of this frame, a held pointer).
  const PointerEventData& pointer() const { return pointer_; }
  bool pointerHeld() const { return pressed_; }
  bool pointerDownThisFrame() const;

  // Canvases register themselves while enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  // The tick's first step: in a tick with queued input, lays the canvases out and dispatches
  // that input; a tick without input costs nothing.
  void ProcessFrame();
  void PreFrame() override { ProcessFrame(); }

 private:
  enum class Kind { Down, Move, Up };
  struct Input {
    Kind kind;
    glm::vec2 position;
  };

  void Queue(std::size_t tick, Kind kind, glm::vec2 position);
  bool CentreOf(GameObject& object, glm::vec2& centre);
  GameObject* Named(std::string_view nameOrPath);
  void RefreshHits();
  GameObject* HitAt(glm::vec2 position);
  void Down(glm::vec2 position);
  void Move(glm::vec2 position);
  void Up(glm::vec2 position);
  template <class H>
  void Execute(const Handle<GameObject>& target, void (H::*handler)(PointerEventData&));

  Engine& engine_;
  std::deque<std::vector<Input>> frames_;  // front: the next tick
  std::vector<Handle<Canvas>> canvases_;   // in the order enabled
  HitList hits_;
  bool hitsFresh_ = false;  // no handler ran since the last walk
  glm::ivec2 laidOut_{-1, -1};  // the screen size of the last walk
  PointerEventData pointer_;
  Handle<GameObject> lastPress_;
  bool pressed_ = false;
  std::int64_t downFrame_ = -1;
};

}  // namespace engine
