/*
 * Converts between JSON object text and an ordered map of floats, building the output text
 * directly.
 */
#include "foundation/utils/JSONDictFloat.hpp"

#include <cmath>

#include "foundation/utils/JSONRead.hpp"

namespace Utils::JSONDict {

Float::Float(std::optional<std::string_view> jsonString) {
  const auto doc = JSONRead::Parse(jsonString);
  if (!doc.is_object()) return;
  for (const auto& [key, value] : doc.items()) (*this)[key] = JSONRead::ToFloat(value);
}

std::string Float::ToJSON() const {
  // Written by hand so a float keeps its short form (0.1, not 0.10000000149011612).
  std::string out = "{";
  for (const auto& [key, value] : *this) {
    // Past the opening brace, a longer text means a member was already written.
    if (out.size() > 1) out += ',';
    out += JSONRead::Dump(key);
    out += ':';
    // JSON has no NaN or infinity; the null written instead reads back as 0.
    out += std::isfinite(value) ? JSONRead::ShortText(value) : "null";
  }
  out += '}';
  return out;
}

}  // namespace Utils::JSONDict
