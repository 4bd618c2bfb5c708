#include "engine/core/TypeRegistry.hpp"

namespace engine {

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    // Registering again replaces the description (a game module registered twice).
    it->second->fields.clear();
    it->second->operations.clear();
    it->second->type = type;
    byType_[type] = it->second;
    return *it->second;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  types_.push_back(std::move(info));
  byName_[name] = raw;
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(const std::type_index& type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace engine
