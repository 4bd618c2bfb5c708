/*
 * Keeps a canvas registered with the engine's event system while it is enabled, and fits a root
 * canvas to the screen. Awake makes sure a RectTransform exists, and OnEnable registers the canvas
 * before laying out its tree. FitToScreen sets the transform and the RectTransform's own placement
 * fields together, as the two must agree.
 */
#include "engine/canvas/Canvas.hpp"

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/HitList.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Screen.hpp"

namespace engine {

bool Canvas::IsRoot() const {
  for (const GameObject* p = gameObject().parent(); p; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

void Canvas::FitToScreen() {
  RectTransform& rt = rectTransform();
  const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  rt.anchorMin = rt.anchorMax = glm::vec2(0.5f);
  rt.sizeDelta = screen;
  Transform& t = transform();
  // With a centre pivot on an 800 by 600 screen this is (400, 300), which puts the lower-left
  // corner at the origin.
  const glm::vec3 position(rt.pivot * screen, 0.0f);
  if (Transform* parent = t.parent()) {
    t.SetPosition(position);
    t.SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    const glm::vec3 s = parent->lossyScale();
    // Cancels the parent's scale: 2 above gives 0.5 here. A zero axis uses 1 to avoid dividing by
    // zero.
    t.SetLocalScale(glm::vec3(s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1));
  } else {
    t.SetLocalPosition(position);
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
  }
  rt.placed_ = true;
  rt.parent_ = t.parent() ? t.parent()->gameObject().id() : ObjectId{};
  rt.reference_ = glm::vec2(t.localPosition());  // its anchored position reads zero
}

void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  EventSystem::Of(gameObject().engine()).AddCanvas(*this);
  // Lay the tree out at once so that positions read right before the next frame.
  if (IsRoot()) HitList().LayOutAndCollect(*this);
}

void Canvas::OnDisable() {
  // Find, not Of, so disabling a canvas never creates an event system.
  if (EventSystem* events = EventSystem::Find(gameObject().engine())) events->RemoveCanvas(*this);
}

}  // namespace engine
