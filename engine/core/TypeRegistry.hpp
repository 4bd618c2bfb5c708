#pragma once
// Reflection of component types: how content makes a component by type name, sets its fields
// by field name, and calls its named operations (delayed calls, animation events, buttons).
//
//   types.Register<Door>("Door").Field("speed", &Door::speed).Operation("Open", &Door::Open);
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldCodec.hpp"

namespace engine {

class Component;
class GameObject;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;  // attaches a fresh component
  std::map<std::string, std::function<void(Component&, const nlohmann::json&, LoadContext&)>> fields;
  std::map<std::string, std::function<void(Component&)>> operations;

  const std::function<void(Component&)>* FindOperation(const std::string& op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
};

class TypeRegistry {
 public:
  template <class T>
  class Builder {
   public:
    Builder(TypeRegistry& r, TypeInfo& info) : registry_(r), info_(info) {}

    template <class M, class C>
    Builder& Field(const std::string& name, M C::*member) {
      info_.fields[name] = [member](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
      };
      return *this;
    }
    // A field read by a custom function.
    Builder& FieldWith(const std::string& name, std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
      info_.fields[name] = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); };
      return *this;
    }
    template <class C>
    Builder& Operation(const std::string& name, void (C::*op)()) {
      info_.operations[name] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
      return *this;
    }
    // Takes over the fields and operations registered for a base type.
    template <class Base>
    Builder& Inherit() {
      if (const TypeInfo* base = registry_.Find(typeid(Base))) {
        for (const auto& [k, v] : base->fields) info_.fields.emplace(k, v);
        for (const auto& [k, v] : base->operations) info_.operations.emplace(k, v);
      }
      return *this;
    }

   private:
    TypeRegistry& registry_;
    TypeInfo& info_;
  };

  template <class T>
  Builder<T> Register(const std::string& name);
  // More fields and operations for a type registered already (a later module's services).
  template <class T>
  Builder<T> Extend(const std::string& name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return Register<T>(name);
    return Builder<T>(*this, *it->second);
  }

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(const std::type_index& type) const;
  bool Has(const std::string& name) const { return Find(name) != nullptr; }

 private:
  TypeInfo& Add(const std::string& name, std::type_index type);

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::string, TypeInfo*> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace engine

#include "engine/core/GameObject.hpp"

namespace engine {
template <class T>
TypeRegistry::Builder<T> TypeRegistry::Register(const std::string& name) {
  TypeInfo& info = Add(name, typeid(T));
  info.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
  return Builder<T>(*this, info);
}
}  // namespace engine
