/*
 * Queues pointer input by tick and turns it into handler calls on game objects. ProcessFrame takes
 * one tick's batch, refreshes the hit list and sends each entry to Down, Move or Up, which pick
 * targets with HandlerOf and call them through Execute. These three share pointer_ and pressed_,
 * so a release reaches handlers only after an accepted press. Handlers can change the scene, so
 * Execute marks the hit list stale and HitAt rebuilds it when next asked.
 */
#include "engine/canvas/EventSystem.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/PointerHandlers.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"

namespace engine {
namespace {

template <class H>
bool HasHandler(const GameObject& go) {
  for (std::size_t i = 0; i < go.componentCount(); ++i) {
    Component* c = go.GetComponentAt(i);
    if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
  }
  return false;
}

// The first object from `go` up through its parents that handles H.
template <class H>
GameObject* HandlerOf(GameObject* go) {
  for (; go; go = go->parent())
    if (HasHandler<H>(*go)) return go;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Find(const Engine& engine) { return engine.FindSystem<EventSystem>(); }

EventSystem& EventSystem::Of(Engine& engine) {
  if (EventSystem* es = Find(engine)) return *es;
  return engine.AddSystem<EventSystem>(Phase::PreFrame, SystemOrder::Input, engine);
}

EventSystem& EventSystem::Current() { return Of(Engine::Current()); }

void EventSystem::Queue(std::size_t tick, Kind kind, glm::vec2 position) {
  // Ticks in between get empty batches, so queuing for tick 3 on an empty queue makes four.
  if (frames_.size() <= tick) frames_.resize(tick + 1);
  frames_[tick].push_back(Input{kind, position});
}

void EventSystem::PointerDown(glm::vec2 position) { Queue(0, Kind::Down, position); }
void EventSystem::PointerMove(glm::vec2 position) { Queue(0, Kind::Move, position); }
void EventSystem::PointerUp(glm::vec2 position) { Queue(0, Kind::Up, position); }

void EventSystem::Tap(glm::vec2 position) {
  Queue(0, Kind::Down, position);
  Queue(0, Kind::Up, position);
}

bool EventSystem::CentreOf(GameObject& object, glm::vec2& centre) {
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt || !object.activeInHierarchy()) {
    Log::Warning("cannot point at '" + object.name() + "': " + (rt ? "it is inactive" : "it has no RectTransform"));
    return false;
  }
  // Read when the input is queued, so an object that moves before dispatch is pointed at where it
  // was.
  centre = rt->GetWorldRect().center();
  return true;
}

GameObject* EventSystem::Named(std::string_view nameOrPath) {
  GameObject* go = engine_.Find(nameOrPath);
  if (!go) Log::Warning("cannot point at '" + std::string(nameOrPath) + "': no such active object");
  return go;
}

bool EventSystem::TapObject(GameObject& object) {
  glm::vec2 at;
  if (!CentreOf(object, at)) return false;
  Tap(at);
  return true;
}

bool EventSystem::TapObject(std::string_view nameOrPath) {
  GameObject* go = Named(nameOrPath);
  return go && TapObject(*go);
}

bool EventSystem::DragObject(GameObject& from, GameObject& to, int steps) {
  glm::vec2 a, b;
  if (!CentreOf(from, a) || !CentreOf(to, b)) return false;
  Drag(a, b, steps);
  return true;
}

bool EventSystem::DragObject(std::string_view fromPath, std::string_view toPath, int steps) {
  // Both names are looked up before the check, so two bad names give two warnings.
  GameObject* from = Named(fromPath);
  GameObject* to = Named(toPath);
  return from && to && DragObject(*from, *to, steps);
}

void EventSystem::Drag(glm::vec2 from, glm::vec2 to, int steps) {
  // At least one step keeps the division below defined.
  steps = std::max(steps, 1);
  // With 2 steps from (0, 0) to (10, 0): down in batch 0, moves to (5, 0) and (10, 0) in batches 1
  // and 2, up in batch 3.
  Queue(0, Kind::Down, from);
  for (int i = 1; i <= steps; ++i)
    Queue(static_cast<std::size_t>(i), Kind::Move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Queue(static_cast<std::size_t>(steps) + 1, Kind::Up, to);
}

bool EventSystem::pointerDownThisFrame() const { return downFrame_ == engine_.time().frameCount; }

void EventSystem::AddCanvas(Canvas& canvas) {
  // Removing first prevents a double entry and puts a canvas that is enabled again at the end of
  // the order.
  RemoveCanvas(canvas);
  canvases_.emplace_back(&canvas);
  hitsFresh_ = false;
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return h.id() == canvas.id() || !h; });
  hitsFresh_ = false;
}

void EventSystem::RefreshHits() {
  // Dead handles must go first, because the loop below uses Get() without a null check.
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  std::vector<Canvas*> roots;
  for (const Handle<Canvas>& h : canvases_)
    if (Canvas* c = h.Get(); c->isActiveAndEnabled() && c->IsRoot()) roots.push_back(c);
  // The stable sort keeps canvases of equal sortingOrder in the order they were enabled.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  hits_.Clear();
  for (Canvas* c : roots) hits_.LayOutAndCollect(*c);
  hitsFresh_ = true;
  laidOut_ = {Screen::width(), Screen::height()};
}

GameObject* EventSystem::HitAt(glm::vec2 position) {
  if (!hitsFresh_) RefreshHits();
  return hits_.TopMost(position);
}

GameObject* EventSystem::Raycast(glm::vec2 screenPosition) {
  // Refreshes even when hitsFresh_ is set, since that flag does not notice objects moved outside
  // pointer handlers.
  RefreshHits();
  return hits_.TopMost(screenPosition);
}

void EventSystem::ProcessFrame() {
  // The walk costs as much as the UI tree is big: only in a frame with input, or when the
  // screen changed size (the canvases fit it and anchored objects follow).
  if (Screen::width() != laidOut_.x || Screen::height() != laidOut_.y) RefreshHits();
  if (frames_.empty()) return;
  // Taken out of the queue before dispatch, since a handler may queue input and change frames_
  // during the loop.
  const std::vector<Input> inputs = std::move(frames_.front());
  frames_.pop_front();  // input injected by a handler goes to the next tick
  if (inputs.empty()) return;
  RefreshHits();
  for (const Input& in : inputs) {
    switch (in.kind) {
      case Kind::Down: Down(in.position); break;
      case Kind::Move: Move(in.position); break;
      case Kind::Up: Up(in.position); break;
    }
  }
}

template <class H>
void EventSystem::Execute(const Handle<GameObject>& target, void (H::*handler)(PointerEventData&)) {
  GameObject* go = target.Get();
  if (!go) return;
  std::vector<Handle<Component>> receivers;  // a handler may add or destroy components
  for (std::size_t i = 0; i < go->componentCount(); ++i)
    if (Component* c = go->GetComponentAt(i); c->IsAlive() && dynamic_cast<H*>(c)) receivers.emplace_back(c);
  // Each handle is checked again just before its call, as an earlier receiver may have destroyed
  // or disabled a later one.
  for (const Handle<Component>& r : receivers) {
    Component* c = r.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    H* h = dynamic_cast<H*>(c);
    hitsFresh_ = false;  // it may have moved, hidden or shown things
    Engine::Guard(go, "pointer event", [&] { (h->*handler)(pointer_); });
  }
}

void EventSystem::Down(glm::vec2 position) {
  if (pressed_) {
    Log::Warning("pointer pressed again before its release: ignored");
    return;
  }
  pointer_.position = pointer_.pressPosition = position;
  pointer_.delta = glm::vec2(0.0f);
  GameObject* hit = HitAt(position);
  pointer_.pointerEnter = hit;
  pointer_.dragging = false;
  pointer_.eligibleForClick = true;

  // The whole parent chain is searched for a down handler first, so a parent with one wins over a
  // nearer object that only handles clicks.
  GameObject* press = HandlerOf<IPointerDownHandler>(hit);
  if (!press) press = HandlerOf<IPointerClickHandler>(hit);
  const double now = engine_.time().unscaledTime;
  // Measured from the previous press: presses on one object at 1.0, 1.2 and 1.4 s count 1, 2 and
  // 3, and one at 1.8 s starts again at 1.
  const bool repeat = press && press == lastPress_.Get() && now - pointer_.clickTime < kMultiClickTime;
  pointer_.clickCount = repeat ? pointer_.clickCount + 1 : 1;
  pointer_.clickTime = now;
  pointer_.pointerPress = press;
  pointer_.pointerDrag = HandlerOf<IDragHandler>(hit);
  pressed_ = true;
  downFrame_ = engine_.time().frameCount;

  // A copy, since OnPointerDown receives pointer_ and may change it.
  const Handle<GameObject> drag = pointer_.pointerDrag;
  Execute(pointer_.pointerPress, &IPointerDownHandler::OnPointerDown);
  Execute(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(glm::vec2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  pointer_.pointerEnter = HitAt(position);
  if (!pressed_ || !pointer_.pointerDrag) return;
  if (!pointer_.dragging) {
    // Measured from the press point, not the last move: with a threshold of 10, a distance of 9
    // sends nothing and 10 begins the drag.
    if (glm::distance(position, pointer_.pressPosition) < static_cast<float>(dragThreshold)) return;
    pointer_.eligibleForClick = false;
    Execute(pointer_.pointerDrag, &IBeginDragHandler::OnBeginDrag);
    // Set after OnBeginDrag, which therefore still sees false. The same move then goes on to
    // OnDrag.
    pointer_.dragging = true;
  }
  if (pointer_.pointerPress && pointer_.pointerPress.id() != pointer_.pointerDrag.id()) {
    const Handle<GameObject> press = pointer_.pointerPress;
    // With this cleared, Up finds no press and sends neither a second OnPointerUp nor a click.
    pointer_.pointerPress = nullptr;
    Execute(press, &IPointerUpHandler::OnPointerUp);
  }
  Execute(pointer_.pointerDrag, &IDragHandler::OnDrag);
}

void EventSystem::Up(glm::vec2 position) {
  pointer_.delta = position - pointer_.position;
  pointer_.position = position;
  // Taken once before any handler runs, so click and drop go by what lay under the pointer at
  // release, even if OnPointerUp moves things.
  const Handle<GameObject> over(HitAt(position));
  pointer_.pointerEnter = over;
  if (!pressed_) return;
  // Cleared before the handlers run, so pointerHeld() is already false inside them.
  pressed_ = false;

  const Handle<GameObject> press = pointer_.pointerPress;
  const Handle<GameObject> drag = pointer_.pointerDrag;
  const bool dragged = pointer_.dragging;
  Execute(press, &IPointerUpHandler::OnPointerUp);
  if (press && pointer_.eligibleForClick && !dragged && HandlerOf<IPointerClickHandler>(over.Get()) == press.Get())
    Execute(press, &IPointerClickHandler::OnPointerClick);
  if (dragged && drag) Execute(Handle<GameObject>(HandlerOf<IDropHandler>(over.Get())), &IDropHandler::OnDrop);
  // Null when a drag by another object ended the press, so the next press counts as 1.
  lastPress_ = press;
  pointer_.pointerPress = nullptr;
  pointer_.eligibleForClick = false;
  if (dragged) Execute(drag, &IEndDragHandler::OnEndDrag);
  pointer_.dragging = false;
  // Cleared last, so OnDrop and OnEndDrag can still read which object was dragged.
  pointer_.pointerDrag = nullptr;
}

}  // namespace engine
