/*
 * Lays out a canvas tree and hit-tests screen points against it. One pre-order walk syncs
 * rectangles to their parents, carries the world matrix down and appends a screen box and a target
 * for each hittable object, so bounds_ and targets_ stay parallel, index for index. TopMost then
 * scans the boxes from the last entry back. The result is a snapshot: after objects move, Clear
 * and a new walk are needed.
 */
#include "engine/canvas/HitList.hpp"

#include <glm/glm.hpp>

#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Graphic.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

namespace {

// The parent's world matrix times the object's local one, cheaply for the usual unrotated case.
glm::mat4 Compose(const glm::mat4& parent, const Transform& t) {
  const glm::quat& q = t.localRotation();
  // The comparison is exact, so a quaternion even slightly off identity gets the full matrix
  // product.
  if (q.w != 1.0f || q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) return parent * t.LocalMatrix();
  const glm::vec3& p = t.localPosition();
  const glm::vec3& s = t.localScale();
  glm::mat4 m;
  m[0] = parent[0] * s.x;
  m[1] = parent[1] * s.y;
  m[2] = parent[2] * s.z;
  m[3] = parent[0] * p.x + parent[1] * p.y + parent[2] * p.z + parent[3];
  return m;
}

}  // namespace

// The cached kind holds while the slot's generation matches; a reused slot brings a new
// generation, so the casts run again. Clear keeps this cache.
HitList::Kind HitList::KindOf(Component& c) {
  const ObjectId id = c.id();
  // Grows with half as much again to spare: index 100 makes 151 slots, so rising indices rarely
  // resize.
  if (id.index >= kinds_.size()) kinds_.resize(id.index + 1 + id.index / 2);
  KindSlot& slot = kinds_[id.index];
  if (slot.generation != id.generation) {
    slot.generation = id.generation;
    slot.kind = dynamic_cast<RectTransform*>(&c) ? Kind::RectTransform
                : dynamic_cast<Graphic*>(&c)     ? Kind::Graphic
                : dynamic_cast<CanvasGroup*>(&c) ? Kind::CanvasGroup
                                                 : Kind::Other;
  }
  return slot.kind;
}

void HitList::Clear() {
  bounds_.clear();
  targets_.clear();
}

void HitList::LayOutAndCollect(Canvas& canvas) {
  GameObject& root = canvas.gameObject();
  canvas.FitToScreen();
  const GameObject* parent = root.parent();
  const glm::mat4 parentWorld = parent ? parent->transform().WorldMatrix() : glm::mat4(1.0f);
  Walk(root, parentWorld, Rect{}, true, true);
}

void HitList::Walk(GameObject& go, const glm::mat4& parentWorld, const Rect& parentRect, bool collect, bool isCanvas) {
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  for (std::size_t i = 0, n = go.componentCount(); i < n; ++i) {
    Component* c = go.GetComponentAt(i);
    if (!c->IsAlive()) continue;
    switch (KindOf(*c)) {
      case Kind::RectTransform:
        if (!rt) rt = static_cast<RectTransform*>(c);
        break;
      case Kind::Graphic:
        if (auto* g = static_cast<Graphic*>(c); !graphic && g->enabled() && g->raycastTarget) graphic = g;
        break;
      case Kind::CanvasGroup:
        if (auto* group = static_cast<CanvasGroup*>(c); group->enabled() && !group->blocksRaycasts) collect = false;
        break;
      case Kind::Other:
        break;
    }
  }
  // The root canvas was fitted to the screen by the caller; anything else follows its anchors.
  const Rect rect = !rt ? Rect{} : isCanvas ? rt->rect() : rt->Sync(parentRect);
  // Must follow Sync, which may have rewritten the local position that this matrix reads.
  const glm::mat4 world = Compose(parentWorld, go.transform());
  if (collect && rt && graphic) Add(go, world, rect);
  for (std::size_t i = 0, n = go.childCount(); i < n; ++i) {
    GameObject* child = go.GetChild(i);
    // Children are walked even when collect is false, because they still need their layout. A
    // deeper group cannot turn collect back on.
    if (child->IsAlive() && child->activeSelf()) Walk(*child, world, rect, collect, false);
  }
}

void HitList::Add(GameObject& go, const glm::mat4& world, const Rect& local) {
  const glm::mat2 linear{glm::vec2(world[0]), glm::vec2(world[1])};
  const glm::vec2 origin(world[3]);
  const float det = glm::determinant(linear);
  if (det == 0.0f) return;  // scaled to nothing or seen edge-on: cannot be hit
  glm::vec2 lo(0.0f), hi(0.0f);
  const glm::vec2 corners[4] = {local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = linear * corners[i] + origin;
    // The first corner seeds both limits; starting from zero would stretch the box to the screen
    // origin.
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  bounds_.emplace_back(lo.x, lo.y, hi.x, hi.y);
  const bool axisAligned = linear[0].y == 0.0f && linear[1].x == 0.0f;
  targets_.push_back(Target{axisAligned ? glm::mat2(1.0f) : glm::inverse(linear), origin, local, axisAligned, go.id()});
}

GameObject* HitList::TopMost(glm::vec2 p) const {
  for (std::size_t i = bounds_.size(); i-- > 0;) {
    const glm::vec4& b = bounds_[i];
    if (p.x < b.x || p.y < b.y || p.x > b.z || p.y > b.w) continue;
    const Target& t = targets_[i];
    // The box of a turned rectangle is too large. A 100 by 100 square turned 45 degrees about its
    // centre reaches 70.7 each way, so a point (60, 60) from the centre passes the box test but
    // lies 84.9 along a local axis, beyond the edge at 50.
    if (!t.axisAligned && !t.local.Contains(t.toLocal * (p - t.origin))) continue;
    if (Object* o = Object::Resolve(t.object)) return static_cast<GameObject*>(o);  // skip the destroyed
  }
  return nullptr;
}

}  // namespace engine
