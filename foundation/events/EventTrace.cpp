/*
 * Appends field values as text to the caller's string, for EventTraceText, which writes the field
 * names and separators around them.
 */
#include "foundation/events/EventTrace.hpp"

#include <charconv>

namespace event_trace {

void Append(std::string& out, int value) { out += std::to_string(value); }

void Append(std::string& out, float value) {
  char buf[32];
  // Shortest text that reads back as the same float: 3 -> "3", 0.1f -> "0.1".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, ec == std::errc() ? end : buf);
}

void Append(std::string& out, bool value) { out += value ? "True" : "False"; }

void Append(std::string& out, const std::string& value) { out += value; }

void Append(std::string& out, const engine::Handle<engine::GameObject>& object) {
  // Get() gives null once the object is destroyed; the trace then shows the field name with no
  // value.
  if (engine::GameObject* go = object.Get()) out += go->name();
}

void AppendCount(std::string& out, std::size_t count) {
  out += '[';
  out += std::to_string(count);
  out += " items]";
}

}  // namespace event_trace
