/*
 * Turns anchors, pivot and sizeDelta into a rectangle and keeps the Transform's position in step
 * with the parent's rectangle. Sync does the moving: it shifts the position by however far the
 * anchor reference point went since the last call, which it remembers in reference_, parent_ and
 * placed_. SyncChain runs it from the top down, and the world queries and SetAnchoredPosition call
 * that first. The const getters move nothing.
 */
#include "engine/canvas/RectTransform.hpp"

#include <glm/glm.hpp>

#include "engine/canvas/Canvas.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {
namespace {

RectTransform* ParentRectTransform(const GameObject& go) {
  const GameObject* parent = go.parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

// In a parent 800 wide, anchors at 0.25 and 0.75 with a sizeDelta of -20 give 800 * 0.5 - 20 =
// 380; a pivot of 0.5 then puts the left edge at -190.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  glm::vec2 size = sizeDelta;
  if (anchorMin != anchorMax) size += glm::vec2(parentRect.width, parentRect.height) * (anchorMax - anchorMin);
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  // Coinciding anchors take nothing from the parent's size, so the climb through the parents can
  // stop here.
  if (anchorMin == anchorMax) return RectIn(Rect{});
  const RectTransform* parentRect = ParentRectTransform(gameObject());
  return RectIn(parentRect ? parentRect->rect() : Rect{});
}

glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
  const glm::vec2 at = glm::mix(anchorMin, anchorMax, pivot);
  return parentRect.min() + glm::vec2(parentRect.width, parentRect.height) * at;
}

bool RectTransform::PlacedUnder(const GameObject* parent) const {
  // A default id stands for having no parent, so an object placed at the top level also matches
  // itself later.
  return placed_ && parent_ == (parent ? parent->id() : ObjectId{});
}

glm::vec2 RectTransform::anchoredPosition() const {
  const glm::vec2 local(transform().localPosition());
  if (!placed_) return local;
  // Measured from the stored reference point, so an anchor change not yet synced does not alter
  // the answer.
  if (PlacedUnder(gameObject().parent())) return local - reference_;
  const RectTransform* parentRect = ParentRectTransform(gameObject());
  return local - AnchorReference(parentRect ? parentRect->rect() : Rect{});
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  // Brings reference_ up to date with the present parent and anchors before the offset is added to
  // it; z is left alone.
  SyncChain();
  glm::vec3 local = transform().localPosition();
  local.x = reference_.x + position.x;
  local.y = reference_.y + position.y;
  transform().SetLocalPosition(local);
}

void RectTransform::LoadAnchoredPosition(glm::vec2 position) {
  if (placed_) {
    SetAnchoredPosition(position);
    return;
  }
  glm::vec3 local = transform().localPosition();  // the first layout reads it as anchored
  local.x = position.x;
  local.y = position.y;
  transform().SetLocalPosition(local);
}

// With anchors at the right edge, a centred parent growing from 800 to 1000 wide moves the
// reference from 400 to 500, so an object at 380 goes to 480 and stays 20 from the edge. Repeating
// the call with nothing changed moves it by zero.
Rect RectTransform::Sync(const Rect& parentRect) {
  const glm::vec2 reference = AnchorReference(parentRect);
  const GameObject* parent = gameObject().parent();
  glm::vec3 local = transform().localPosition();
  if (!placed_) {
    local.x += reference.x;  // first sight: x and y were the anchored position
    local.y += reference.y;
  } else if (PlacedUnder(parent)) {
    local.x += reference.x - reference_.x;
    local.y += reference.y - reference_.y;
  }  // else a new parent: the position stands
  transform().SetLocalPosition(local);
  placed_ = true;
  parent_ = parent ? parent->id() : ObjectId{};
  reference_ = reference;
  return RectIn(parentRect);
}

Rect RectTransform::SyncChain() {
  if (Canvas* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->enabled() && canvas->IsRoot()) {
    canvas->FitToScreen();
    return rect();
  }
  RectTransform* parentRect = ParentRectTransform(gameObject());
  // The parent's chain is synced first, as its rectangle is the input here.
  return Sync(parentRect ? parentRect->SyncChain() : Rect{});
}

namespace {

// The rectangle's plane seen on the screen: screen = linear * local + origin.
struct ScreenPlacement {
  glm::mat2 linear;
  glm::vec2 origin;
};

ScreenPlacement PlacementOf(const Transform& t) {
  const glm::mat4 world = t.WorldMatrix();
  return {glm::mat2(glm::vec2(world[0]), glm::vec2(world[1])), glm::vec2(world[3])};
}

}  // namespace

Rect RectTransform::GetWorldRect() {
  const Rect local = SyncChain();
  // Read after SyncChain, which may have moved this object or its parents.
  const ScreenPlacement at = PlacementOf(transform());
  glm::vec2 lo(0.0f), hi(0.0f);
  const glm::vec2 corners[4] = {local.min(), {local.x + local.width, local.y}, local.max(), {local.x, local.y + local.height}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 p = at.linear * corners[i] + at.origin;
    lo = i == 0 ? p : glm::min(lo, p);
    hi = i == 0 ? p : glm::max(hi, p);
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::Contains(glm::vec2 worldPoint) {
  const Rect local = SyncChain();
  const ScreenPlacement at = PlacementOf(transform());
  const float det = glm::determinant(at.linear);
  // A zero determinant has no inverse, so this must come before the division inside glm::inverse.
  if (det == 0.0f) return false;  // scaled to nothing or seen edge-on
  return local.Contains(glm::inverse(at.linear) * (worldPoint - at.origin));
}

}  // namespace engine
