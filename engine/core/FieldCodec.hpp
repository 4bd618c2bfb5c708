#pragma once
// Reading component fields from content JSON. References to objects and components of the same
// scene or template are resolved after the whole tree exists.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Color.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Component;
struct TypeInfo;

// A content file that cannot be loaded; the message names the file and the place inside it.
class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  LoadContext(std::string file, std::vector<GameObject*>* roots) : file_(std::move(file)), roots_(roots) {}

  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& file() const { return file_; }
  std::string where;  // path inside the file, for messages

  // "A/B/C" from the roots of the scene or template being loaded: the first root named A under
  // which B/C is found, then below it the first child by each name. Names are looked up in
  // indexes made on first use, so resolving every reference of a large scene stays linear.
  GameObject* ResolveObject(const std::string& path) const;
  // The component of the registered type, or with no type every component of the object.
  std::vector<Component*> ResolveComponents(const std::string& path, const std::string& typeName) const;

  void Defer(std::function<void()> resolve) { deferred_.push_back({where, std::move(resolve)}); }
  void RunDeferred();

  // Object level being built (0 for a root); the builder refuses trees deeper than its limit.
  int depth = 0;
  // A component made from content; its type's required fields are checked by RunChecks once
  // every reference is resolved.
  void Added(Component& component, const TypeInfo& type) { built_.push_back({where, &component, &type}); }
  void RunChecks();

 private:
  GameObject* FindBelow(GameObject& from, std::string_view path) const;

  std::string file_;
  std::vector<GameObject*>* roots_;
  // Roots by name in their order, and the first child by name of the objects searched; keys
  // view the objects' names, which do not change while references resolve.
  mutable std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName_;
  mutable std::size_t rootsIndexed_ = 0;
  mutable std::unordered_map<const GameObject*, std::unordered_map<std::string_view, GameObject*>> childrenByName_;
  struct Pending {
    std::string where;
    std::function<void()> resolve;
  };
  std::vector<Pending> deferred_;
  struct Built {
    std::string where;
    Component* component;
    const TypeInfo* type;
  };
  std::vector<Built> built_;
};

// An integer of content that M holds exactly; anything else (2^31 for an int) fails the load.
template <class M>
M ReadInteger(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail("expected an integer");
  bool fits = j.is_number_unsigned() ? std::in_range<M>(j.get<std::uint64_t>()) : std::in_range<M>(j.get<std::int64_t>());
  if (!fits)
    ctx.Fail("integer " + j.dump() + " out of range [" + std::to_string(std::numeric_limits<M>::min()) + ", " +
             std::to_string(std::numeric_limits<M>::max()) + "]");
  return j.is_number_unsigned() ? static_cast<M>(j.get<std::uint64_t>()) : static_cast<M>(j.get<std::int64_t>());
}

// A number of content within M's finite range (a float of 1e39 would be out of range).
template <class M>
M ReadNumber(const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number");
  const double d = j.get<double>();
  if (!std::isfinite(d)) ctx.Fail("number is not finite");
  if (!(d >= -static_cast<double>(std::numeric_limits<M>::max()) && d <= static_cast<double>(std::numeric_limits<M>::max())))
    ctx.Fail("number " + j.dump() + " out of range");
  return static_cast<M>(d);
}

template <class M, class Enable = void>
struct FieldCodec {
  static void Read(const nlohmann::json& j, M& out, LoadContext& ctx) {
    if constexpr (std::is_enum_v<M>) {
      out = static_cast<M>(ReadInteger<std::underlying_type_t<M>>(j, ctx));
    } else {
      static_assert(sizeof(M) == 0, "no content codec for this field type");
    }
  }
};

template <>
struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& out, LoadContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false");
    out = j.get<bool>();
  }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> {
  static void Read(const nlohmann::json& j, M& out, LoadContext& ctx) { out = ReadInteger<M>(j, ctx); }
};

template <class M>
struct FieldCodec<M, std::enable_if_t<std::is_floating_point_v<M>>> {
  static void Read(const nlohmann::json& j, M& out, LoadContext& ctx) {
    out = ReadNumber<M>(j, ctx);
  }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& out, LoadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a text");
    out = j.get<std::string>();
  }
};

template <>
struct FieldCodec<std::optional<std::string>> {
  static void Read(const nlohmann::json& j, std::optional<std::string>& out, LoadContext& ctx) {
    if (j.is_null()) { out.reset(); return; }
    std::string s;
    FieldCodec<std::string>::Read(j, s, ctx);
    out = std::move(s);
  }
};

template <int N>
struct VecCodec {
  template <class V>
  static void Read(const nlohmann::json& j, V& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
    for (int i = 0; i < N; ++i) {
      out[i] = ReadNumber<float>(j[i], ctx);
    }
  }
};
template <> struct FieldCodec<glm::vec2> : VecCodec<2> {};
template <> struct FieldCodec<glm::vec3> : VecCodec<3> {};
template <> struct FieldCodec<glm::vec4> : VecCodec<4> {};

template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, LoadContext& ctx) {
    glm::vec4 v{0, 0, 0, 1};
    if (j.is_array() && j.size() == 3) {
      glm::vec3 c;
      VecCodec<3>::Read(j, c, ctx);
      v = glm::vec4(c, 1.0f);
    } else {
      VecCodec<4>::Read(j, v, ctx);
    }
    out = Color{v.r, v.g, v.b, v.a};
  }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static void Read(const nlohmann::json& j, std::vector<E>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    out.clear();
    out.resize(j.size());
    std::string base = ctx.where;
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.where = base + "[" + std::to_string(i) + "]";
      FieldCodec<E>::Read(j[i], out[i], ctx);
    }
    ctx.where = base;
  }
};

// {"ref": "Path/To/Object"} or, for a component, {"ref": "...", "component": "TypeName"}; null is none.
template <class T>
struct FieldCodec<Handle<T>> {
  static void Read(const nlohmann::json& j, Handle<T>& out, LoadContext& ctx) {
    out = Handle<T>();
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) ctx.Fail("expected {\"ref\": path}");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "ref" && it.key() != "component") ctx.Fail("unknown key '" + it.key() + "' beside \"ref\"");
    if (j.contains("component") && !j["component"].is_string()) ctx.Fail("\"component\" must be a type name");
    std::string path = j["ref"].get<std::string>();
    std::string type = j.contains("component") ? j["component"].get<std::string>() : "";
    Handle<T>* target = &out;
    LoadContext* c = &ctx;
    ctx.Defer([target, path, type, c] {
      if constexpr (std::is_same_v<T, GameObject>) {
        GameObject* go = c->ResolveObject(path);
        if (!go) c->Fail("no object at '" + path + "'");
        *target = Handle<T>(go);
      } else {
        T* typed = nullptr;
        for (Component* comp : c->ResolveComponents(path, type))
          if ((typed = dynamic_cast<T*>(comp))) break;
        if (!typed) c->Fail("no component " + (type.empty() ? std::string("of the field's type") : "'" + type + "'") + " at '" + path + "'");
        *target = Handle<T>(typed);
      }
    });
  }
};

}  // namespace engine
