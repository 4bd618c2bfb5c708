/*
 * Maps the names of an object's descendants to their MegaObjects, walking the tree on the first
 * children() call and keeping the result. The walk adds the component where it is missing, so that
 * first call can change the scene.
 */
#include "foundation/base/MegaObject.hpp"

#include "foundation/ui/ScrollTable.hpp"

void MegaObject::MegaChildren::ExtractChildren(engine::GameObject& root) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    engine::GameObject* child = root.GetChild(i);
    if (!child->IsAlive()) continue;
    MegaObject* m = child->GetComponent<MegaObject>();
    if (!m) m = child->AddComponent<MegaObject>();
    map_[child->name()] = engine::Handle<MegaObject>(m);
    if (child->childCount() > 0) ExtractChildren(*child);
  }
}

MegaObject* MegaObject::MegaChildren::At(const std::string& name) const {
  auto it = map_.find(name);
  if (it == map_.end()) throw std::out_of_range("The given key '" + name + "' was not present in the children");
  return it->second.Get();
}

// Hides the base's children(), which is not virtual: the inherited GetChild and GetMegaChild still
// read the base's separate map.
MegaObject::MegaChildren& MegaObject::children() {
  if (!megaChildren_) {
    megaChildren_ = std::make_unique<MegaChildren>();
    megaChildren_->transform = engine::Handle<engine::GameObject>(&gameObject());
    megaChildren_->ExtractChildren(gameObject());
  }
  return *megaChildren_;
}

// Defined here because Cached needs the full ScrollTable type, which the header only declares.
ScrollTable* MegaObject::scrollTable() { return Cached(scrollTable_); }
