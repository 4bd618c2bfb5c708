/*
 * Reads numbers out of JSON without throwing and turns values back into text. Parse answers absent
 * or broken text with a discarded value, which ToInt and ToFloat take as 0 and ContainerInts as an
 * empty list. Both number readers look one level into a text value through NumberInText. Excerpt
 * walks containers itself and leaves keys and plain values to Dump, so it can stop early.
 */
#include "foundation/utils/JSONRead.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Utils::JSONRead {
namespace {

using json = nlohmann::ordered_json;

// All three bounds are exact as doubles, so the comparisons with them involve no rounding.
constexpr double kIntMax = std::numeric_limits<int>::max();
constexpr double kIntMin = std::numeric_limits<int>::min();
constexpr double kFloatMax = std::numeric_limits<float>::max();

int ClampToInt(double d) {
  if (std::isnan(d)) return 0;
  // The range is checked before the cast, which is undefined for a value that does not fit: -3.9
  // gives -3, 3e9 gives the largest int.
  d = std::trunc(d);
  if (d >= kIntMax) return std::numeric_limits<int>::max();
  if (d <= kIntMin) return std::numeric_limits<int>::min();
  return static_cast<int>(d);
}

// A number inside a JSON text value ("12", " -3.5 "), or a discarded value.
json NumberInText(const json& value) {
  const auto& text = value.get_ref<const std::string&>();
  // Only a number passes, so ToInt and ToFloat call themselves at most once: a text that holds
  // another quoted text reads as 0.
  json inner = json::parse(text.begin(), text.end(), nullptr, false);
  return inner.is_number() ? inner : json(json::value_t::discarded);
}

}  // namespace

json Parse(std::optional<std::string_view> text) {
  if (!text) return json(json::value_t::discarded);
  return json::parse(text->begin(), text->end(), nullptr, false);
}

int ToInt(const json& value) {
  switch (value.type()) {
    case json::value_t::number_integer: {
      const std::int64_t v = value.get<std::int64_t>();
      if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
      if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
      return static_cast<int>(v);
    }
    // The parser stores non-negative whole numbers as unsigned: 12 arrives here, -12 in the signed
    // case above.
    case json::value_t::number_unsigned: {
      const std::uint64_t v = value.get<std::uint64_t>();
      return v > static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                            : static_cast<int>(v);
    }
    case json::value_t::number_float:
      return ClampToInt(value.get<double>());
    case json::value_t::string: {
      const json inner = NumberInText(value);
      return inner.is_number() ? ToInt(inner) : 0;
    }
    default:
      return 0;
  }
}

std::vector<int> ContainerInts(std::optional<std::string_view> text) {
  const json doc = Parse(text);
  std::vector<int> out;
  // A bare 5 ends here with an empty list, although ToInt alone would read it.
  if (!doc.is_array() && !doc.is_object()) return out;
  out.reserve(doc.size());
  // An element that is no number still adds a 0, so positions are kept: [1,"x","3"] gives 1, 0, 3.
  for (const auto& element : doc) out.push_back(ToInt(element));  // an object's values, in order
  return out;
}

float ToFloat(const json& value) {
  if (value.is_string()) {
    const json inner = NumberInText(value);
    return inner.is_number() ? ToFloat(inner) : 0.0f;
  }
  if (!value.is_number()) return 0.0f;
  const double d = value.get<double>();
  if (std::isnan(d)) return 0.0f;
  // Clamped before the cast, since narrowing a double beyond the float range is undefined.
  if (d > kFloatMax) return std::numeric_limits<float>::max();
  if (d < -kFloatMax) return std::numeric_limits<float>::lowest();
  return static_cast<float>(d);
}

std::string ShortText(float value) {
  char buffer[32];
  // to_chars writes no terminating zero, so the string is built up to the returned end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Dump(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

namespace {

constexpr int kExcerptDepth = 8;

// Appends the value; stops as soon as `out` holds more than maxChars. Recursion is bounded by
// kExcerptDepth, and every loop stops at the length bound.
void AppendExcerpt(std::string& out, const json& value, std::size_t maxChars, int depth) {
  if (out.size() > maxChars) return;
  if (value.is_array() || value.is_object()) {
    const bool array = value.is_array();
    // Depth counts from 0: eight levels are opened, the ninth prints as a mark.
    if (depth >= kExcerptDepth) {
      out += array ? "[...]" : "{...}";
      return;
    }
    out += array ? '[' : '{';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= maxChars; ++it) {
      if (!first) out += ',';
      first = false;
      if (!array) out += Dump(json(it.key().substr(0, maxChars))) + ':';
      AppendExcerpt(out, it.value(), maxChars, depth + 1);
    }
    out += array ? ']' : '}';
  } else if (value.is_string()) {
    // One byte beyond the limit is kept, so a shortened text pushes `out` past maxChars and
    // Excerpt adds its dots.
    out += Dump(json(value.get_ref<const std::string&>().substr(0, maxChars + 1)));
  } else {
    out += Dump(value);
  }
}

}  // namespace

std::string Excerpt(const json& value, std::size_t maxChars) {
  std::string out;
  AppendExcerpt(out, value, maxChars, 0);
  // out[maxChars] exists here. UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves
  // back to where a character starts: with a two-byte character at 119 and 120, a limit of 120
  // becomes 119.
  if (out.size() > maxChars) {
    while (maxChars > 0 && (static_cast<unsigned char>(out[maxChars]) & 0xC0) == 0x80) --maxChars;  // whole characters
    out.resize(maxChars);
    out += "...";
  }
  return out;
}

}  // namespace Utils::JSONRead
