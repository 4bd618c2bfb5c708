#pragma once
// Placement of a UI object in its parent's rectangle. The anchors are fractions of the parent's
// rectangle; the object's size is the anchors' span plus sizeDelta, so with coinciding anchors
// it is sizeDelta itself.
//
// The object's Transform stays the one truth of where it is, so tweens, drags and re-parenting
// move UI objects like any other. The anchored position is the pivot's offset from the anchors'
// reference point; when that point moves (the parent was resized, the anchors or pivot changed)
// the object moves with it at its next layout sync: every frame, and before any query here.
// A RectTransform first laid out takes its Transform's x and y as its anchored position (a new
// one sits at its anchors); after a change of parent the Transform's position stands and the
// anchored position is measured anew.
// Under a root Canvas world units are screen pixels, origin at the lower left.
#include <glm/vec2.hpp>

#include "engine/canvas/Rect.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;

class RectTransform : public Component {
 public:
  RectTransform() = default;

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 sizeDelta{0.0f};

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  // The anchored position from content: measured in whatever parent the object has when it is
  // first laid out (a template's root gets its parent only after it was read).
  void LoadAnchoredPosition(glm::vec2 position);

  // The rectangle in the object's own space, with the pivot at the origin. A parent without a
  // RectTransform counts as a rectangle of zero size.
  Rect rect() const;
  // The same for a given parent rectangle (in the parent's own space).
  Rect RectIn(const Rect& parentRect) const;
  // Where in the parent's space the pivot sits at anchored position zero.
  glm::vec2 AnchorReference(const Rect& parentRect) const;

  // Bounds of the rectangle in world (screen) units, after laying out the chain above.
  Rect GetWorldRect();
  // Whether a world (screen) point lies on the rectangle, edges included; exact under rotation.
  bool Contains(glm::vec2 worldPoint);

  // Moves the object with its anchors' reference point in `parentRect`; returns RectIn(parentRect).
  Rect Sync(const Rect& parentRect);
  // Syncs from the top-most RectTransform above down to this one (a root canvas fits the
  // screen first); returns rect().
  Rect SyncChain();

 private:
  friend class Canvas;
  bool PlacedUnder(const GameObject* parent) const;

  glm::vec2 reference_{0.0f};  // the reference point the Transform's position was last matched to
  ObjectId parent_;           // the parent that reference point was in
  bool placed_ = false;
};

}  // namespace engine
