#include "foundation/events/EventTypeName.hpp"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace event_detail {

std::string SimpleTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop the namespaces and enclosing classes; event types are never templates.
  std::size_t colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace event_detail
