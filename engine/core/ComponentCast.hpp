#pragma once
// ComponentCast<T>(c): dynamic_cast<T*>(c), remembered per concrete component type. Lookups by
// type walk every component of every object below a root and most checks miss; a miss through
// dynamic_cast walks the class hierarchy each time, this is one hash look-up after the first.
// Same result as dynamic_cast for every input (null for null). One thread, as the engine.
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.hpp"

namespace engine::detail {

template <class T>
T* ComponentCast(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<T, Component>) {
    return c;
  } else {
    struct Known {
      bool match;
      std::ptrdiff_t offset;  // from the Component subobject to the T subobject
    };
    // Keyed by the type_info's address: a type seen through two addresses just gets two entries.
    static std::unordered_map<const std::type_info*, Known> known;
    const std::type_info* type = &typeid(*c);
    if (auto it = known.find(type); it != known.end())
      return it->second.match ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + it->second.offset) : nullptr;
    T* t = dynamic_cast<T*>(c);
    const std::ptrdiff_t offset =
        t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
    known.emplace(type, Known{t != nullptr, offset});
    return t;
  }
}

}  // namespace engine::detail
