#pragma once
// The debug trace of one event: "EVENT: " + simple class name + "\n", then each field in
// declaration order as name + ": " + value + "   ". Numbers in decimal, enumerations by member
// name, flags True or False, texts as they are, an absent reference as nothing; a scene object
// by its name, a row by its type, a list by its length.
#include <string>
#include <type_traits>

#include "engine/core/GameObject.hpp"
#include "foundation/events/EventPayloadTypes.hpp"
#include "foundation/events/EventTypeName.hpp"

namespace event_trace {

void Append(std::string& out, int value);
void Append(std::string& out, float value);
void Append(std::string& out, bool value);
void Append(std::string& out, const std::string& value);
void Append(std::string& out, const engine::Handle<engine::GameObject>& object);
void AppendCount(std::string& out, std::size_t count);

template <class E>
  requires std::is_enum_v<E>
void Append(std::string& out, E value) {
  if (const char* name = EnumName(value)) out += name;
  else Append(out, static_cast<int>(value));  // a value no member has
}

template <class Row>
void Append(std::string& out, const std::shared_ptr<Row>& row) {
  if (row) out += PayloadTypeName<Row>::value;
}

template <class E>
void Append(std::string& out, const std::shared_ptr<std::vector<E>>& list) {
  if (list) AppendCount(out, list->size());
}

}  // namespace event_trace

template <class T>
std::string EventTraceText(const T& event) {
  std::string out = "EVENT: " + EventTypeName<T>() + "\n";
  event.VisitFields([&out](const char* name, const auto& value) {
    out += name;
    out += ": ";
    event_trace::Append(out, value);
    out += "   ";
  });
  return out;
}
