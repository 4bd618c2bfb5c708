/*
 * Answers a component's questions through its owner and turns changes of the enabled flag into
 * Lifecycle calls.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Lifecycle.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  if (!owner_ || !IsAlive()) return;
  if (value) {
    // Before Awake, or under an inactive object, only the flag changes.
    if (awoken_ && owner_->activeInHierarchy()) Lifecycle::Enable(*this);
  } else {
    Lifecycle::Disable(*this);
  }
}

const std::string& Component::typeName() const {
  static const std::string none;
  if (!owner_) return none;
  // typeid on the dereferenced pointer yields the most derived type, so a subclass is looked up as
  // itself.
  const TypeInfo* info = owner_->engine().types().Find(typeid(*this));
  return info ? info->name : none;
}

}  // namespace engine
