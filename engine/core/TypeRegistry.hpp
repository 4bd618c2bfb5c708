#pragma once
// Reflection of component types: how content makes a component by type name, sets its fields
// by field name, and calls its named operations (delayed calls, animation events, buttons).
//
//   types.Register<Door>("Door").Field("speed", &Door::speed).Operation("Open", &Door::Open);
//
// An operation may take one argument from content (a text, an int or a float) or two ints,
// given as a JSON array [1, 0]; every caller from content (wired button calls, animation
// events) binds it with TypeInfo::BindOperation.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/CopyMap.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/FieldLimit.hpp"

namespace engine {

class Component;
class GameObject;

// Two ints content gives a named operation as one argument, the array [first, second].
struct IntPair {
  int first = 0;
  int second = 0;
};

// The one argument content may give a named operation (a wired button call, an animation
// event): a text, an int, a float, or two ints.
using OperationArgument = std::variant<std::string, int, float, IntPair>;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<Component*(GameObject&)> add;  // attaches a fresh component; empty for a non-component
  // A type content names outside the object tree (a state behaviour of an animator controller):
  // `make` makes one, typed as its registered base `base`. Empty for component types.
  std::type_index base = typeid(void);
  std::function<std::shared_ptr<void>()> make;
  std::map<std::string, std::function<void(Component&, const nlohmann::json&, LoadContext&)>> fields;
  std::map<std::string, std::function<void(Component&)>> operations;
  // How a live copy takes each field's current value (Engine::Instantiate of an object).
  using Copier = std::function<void(const Component& from, Component& to, const CopyMap&)>;
  std::map<std::string, Copier> copiers;
  // Fields the content must set to something (a reference that resolves), checked after load.
  std::vector<std::pair<std::string, std::function<bool(const Component&)>>> required;

  // Operations with an argument, by name; `argument` is the variant index they take.
  struct ArgOperation {
    std::size_t argument;
    std::function<void(Component&, const OperationArgument&)> call;
  };
  std::map<std::string, ArgOperation> argOperations;

  const std::function<void(Component&)>* FindOperation(const std::string& op) const {
    auto it = operations.find(op);
    return it == operations.end() ? nullptr : &it->second;
  }
  // The content call of `op` with the JSON `argument` (null: none) as one callable: the load
  // fails through `ctx` when the type has no such operation or the argument does not fit it
  // (a text for a text, an int in range for an int, any number for a float, an array of two
  // ints in range for two ints).
  std::function<void(Component&)> BindOperation(const std::string& op, const nlohmann::json* argument, LoadContext& ctx) const;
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
      info_.copiers[name] = [member](const Component& from, Component& to, const CopyMap& map) {
        FieldCopy<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
      };
      return *this;
    }
    // A number field (a float, a float vector, or a list of them) content must keep within
    // `limit` (FieldLimit.hpp): a value outside it fails the load naming the field.
    template <class M, class C>
    Builder& Field(const std::string& name, M C::*member, FieldLimit limit) {
      Field(name, member);
      info_.fields[name] = [member, limit](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        LimitedCodec<M>::Read(j, static_cast<T&>(c).*member, ctx, limit);
      };
      return *this;
    }
    // The same for a value kept behind a setter; a live copy sets what the getter gives.
    template <class M, class C>
    Builder& Field(const std::string& name, M (C::*get)() const, void (C::*set)(M), FieldLimit limit) {
      info_.fields[name] = [set, limit](Component& c, const nlohmann::json& j, LoadContext& ctx) {
        M v{};
        LimitedCodec<M>::Read(j, v, ctx, limit);
        (static_cast<T&>(c).*set)(v);
      };
      info_.copiers[name] = [get, set](const Component& from, Component& to, const CopyMap&) {
        (static_cast<T&>(to).*set)((static_cast<const T&>(from).*get)());
      };
      return *this;
    }
    // A field the content must give and that must not be null: a load without it fails
    // naming the field.
    template <class M, class C>
    Builder& RequiredField(const std::string& name, M C::*member) {
      Field(name, member);
      info_.required.emplace_back(name, [member](const Component& c) { return static_cast<bool>(static_cast<const T&>(c).*member); });
      return *this;
    }
    // A field read by a custom function; a live copy takes its value only through `copy` (or
    // name the member with the overload below).
    Builder& FieldWith(const std::string& name, std::function<void(T&, const nlohmann::json&, LoadContext&)> read,
                       std::function<void(const T& from, T& to, const CopyMap&)> copy = {}) {
      info_.fields[name] = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); };
      if (copy)
        info_.copiers[name] = [copy](const Component& from, Component& to, const CopyMap& map) {
          copy(static_cast<const T&>(from), static_cast<T&>(to), map);
        };
      return *this;
    }
    // A field of one member read by a custom function (a checked value): a live copy takes the
    // member's current value.
    template <class M, class C>
    Builder& FieldWith(const std::string& name, M C::*member, std::function<void(T&, const nlohmann::json&, LoadContext&)> read) {
      info_.fields[name] = [read](Component& c, const nlohmann::json& j, LoadContext& ctx) { read(static_cast<T&>(c), j, ctx); };
      info_.copiers[name] = [member](const Component& from, Component& to, const CopyMap& map) {
        FieldCopy<M>::Copy(static_cast<const T&>(from).*member, static_cast<T&>(to).*member, map);
      };
      return *this;
    }
    // Run-time state a live copy takes beside the fields (a value no content field names).
    Builder& CopyState(const std::string& key, std::function<void(const T& from, T& to, const CopyMap&)> copy) {
      info_.copiers["~" + key] = [copy](const Component& from, Component& to, const CopyMap& map) {
        copy(static_cast<const T&>(from), static_cast<T&>(to), map);
      };
      return *this;
    }
    template <class C>
    Builder& Operation(const std::string& name, void (C::*op)()) {
      info_.operations[name] = [op](Component& c) { (static_cast<T&>(c).*op)(); };
      return *this;
    }
    // An operation content calls with one argument: a text, an int or a float.
    template <class A, class C>
    Builder& Operation(const std::string& name, void (C::*op)(A)) {
      using Arg = std::decay_t<A>;
      static_assert(std::is_same_v<Arg, std::string> || std::is_same_v<Arg, int> || std::is_same_v<Arg, float>,
                    "content passes a text, an int or a float");
      constexpr std::size_t index = std::is_same_v<Arg, std::string> ? 0 : std::is_same_v<Arg, int> ? 1 : 2;
      info_.argOperations[name] = TypeInfo::ArgOperation{
          index, [op](Component& c, const OperationArgument& a) { (static_cast<T&>(c).*op)(std::get<Arg>(a)); }};
      return *this;
    }
    // An operation content calls with two ints, given as the array [first, second].
    template <class C>
    Builder& Operation(const std::string& name, void (C::*op)(int, int)) {
      info_.argOperations[name] = TypeInfo::ArgOperation{3, [op](Component& c, const OperationArgument& a) {
                                                           const IntPair& p = std::get<IntPair>(a);
                                                           (static_cast<T&>(c).*op)(p.first, p.second);
                                                         }};
      return *this;
    }
    // Takes over the fields and operations registered for a base type.
    template <class Base>
    Builder& Inherit() {
      if (const TypeInfo* base = registry_.Find(typeid(Base))) {
        for (const auto& [k, v] : base->fields) info_.fields.emplace(k, v);
        for (const auto& [k, v] : base->copiers) info_.copiers.emplace(k, v);
        for (const auto& [k, v] : base->operations) info_.operations.emplace(k, v);
        for (const auto& [k, v] : base->argOperations) info_.argOperations.emplace(k, v);
        for (const auto& r : base->required) info_.required.push_back(r);
      }
      return *this;
    }

   private:
    TypeRegistry& registry_;
    TypeInfo& info_;
  };

  template <class T>
  Builder<T> Register(const std::string& name);
  // A type content makes by name that is not a component; made as a `Base` (TypeInfo::make).
  template <class T, class Base>
  void RegisterObject(const std::string& name) {
    static_assert(std::is_base_of_v<Base, T>, "registered as one of its bases");
    TypeInfo& info = Add(name, typeid(T));
    info.base = typeid(Base);
    info.make = [] { return std::static_pointer_cast<void>(std::shared_ptr<Base>(std::make_shared<T>())); };
  }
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
