#pragma once
// Base of the game's UI objects: a name map of descendants as MegaObjects, and cached access
// to the usual components of its own object.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/Rect.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "foundation/base/MegaBehavior.hpp"

class ScrollTable;

class MegaObject : public MegaBehavior {
 public:
  // Name -> descendant's MegaObject (added to descendants that lack one while walking).
  class MegaChildren {
   public:
    engine::Handle<engine::GameObject> transform;
    void ExtractChildren(engine::GameObject& root);
    void Rewalk() { if (auto* t = transform.Get()) ExtractChildren(*t); }
    bool Contains(const std::string& name) const { return map_.count(name) != 0; }
    MegaObject* At(const std::string& name) const;  // std::out_of_range for an unknown name

   private:
    std::unordered_map<std::string, engine::Handle<MegaObject>> map_;
  };

  MegaChildren& children();

  engine::RectTransform* rectTransform() { return Cached(rectTransform_); }
  engine::CanvasGroup* canvasGroup() { return Cached(canvasGroup_); }
  engine::Image* image() { return Cached(image_); }
  engine::TextMesh* textMesh() { return Cached(textMesh_); }
  engine::Animation* animation() { return Cached(animation_); }
  engine::Animator* animator() { return Cached(animator_); }
  engine::Button* button() { return Cached(button_); }
  ::ScrollTable* scrollTable();
  engine::Rect rect() {
    auto* rt = rectTransform();
    return rt ? rt->rect() : engine::Rect{};
  }

  // The cached component T of its own object; looked up again while missing.
  template <class T>
  T* Cached(engine::Handle<T>& cache) {
    if (T* t = cache.Get()) return t;
    T* found = gameObject().GetComponent<T>();
    cache = engine::Handle<T>(found);
    return found;
  }

 private:
  std::unique_ptr<MegaChildren> megaChildren_;
  engine::Handle<engine::RectTransform> rectTransform_;
  engine::Handle<engine::CanvasGroup> canvasGroup_;
  engine::Handle<engine::Image> image_;
  engine::Handle<engine::TextMesh> textMesh_;
  engine::Handle<engine::Animation> animation_;
  engine::Handle<engine::Animator> animator_;
  engine::Handle<engine::Button> button_;
  engine::Handle<::ScrollTable> scrollTable_;
};

// A MegaObject subclass without members; may be attached in content.
class Entity : public MegaObject {};
