#pragma once
// The simple class name of an event type (no namespace), as the bus's messages and traces show it.
#include <string>
#include <typeinfo>

namespace event_detail {
std::string SimpleTypeName(const std::type_info& type);
}

template <class T>
const std::string& EventTypeName() {
  static const std::string name = event_detail::SimpleTypeName(typeid(T));
  return name;
}
