/*
 * Reads a text column into a vector of ints and writes such a vector back as a compact array.
 * Parse tries the strict scanner Plain first and hands whatever Plain refuses to the general JSON
 * list reader, so Plain may refuse freely but must not accept a text with a wrong result.
 */
#include "level/story/IdList.hpp"

#include <cctype>
#include <charconv>

#include "foundation/utils/JSONListInt.hpp"

namespace IdList {
namespace {

// "[", whole numbers of at most 9 digits separated by ",", "]", blanks anywhere between; else
// none, and the general reader decides.
std::optional<std::vector<int>> Plain(std::string_view s) {
  std::size_t i = 0;
  auto blanks = [&] {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  };
  blanks();
  if (i >= s.size() || s[i] != '[') return std::nullopt;
  ++i;
  std::vector<int> out;
  blanks();
  if (i < s.size() && s[i] == ']') {
    ++i;
  } else {
    // For "[5, 7]" the first pass stores 5 and goes on at the comma, the second skips the blank,
    // stores 7 and leaves at the bracket. After a comma a number must follow, so "[5,]" is
    // refused.
    for (;;) {
      blanks();
      const std::size_t start = i;
      if (i < s.size() && s[i] == '-') ++i;
      const std::size_t digits = i;
      while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      // Nine digits reach at most 999999999, which fits a 32-bit int, so the conversion below
      // cannot overflow and its result needs no check.
      if (i == digits || i - digits > 9) return std::nullopt;
      if (s[digits] == '0' && i - digits > 1) return std::nullopt;  // no leading zeros in JSON
      int v = 0;
      std::from_chars(s.data() + start, s.data() + i, v);
      out.push_back(v);
      blanks();
      if (i < s.size() && s[i] == ',') {
        ++i;
        continue;
      }
      if (i < s.size() && s[i] == ']') {
        ++i;
        break;
      }
      return std::nullopt;
    }
  }
  blanks();
  // Text after the closing bracket makes the whole list fall to the general reader.
  if (i != s.size()) return std::nullopt;
  return out;
}

}  // namespace

std::vector<int> Parse(const std::optional<std::string>& text) {
  if (!text) return {};
  if (auto plain = Plain(*text)) return std::move(*plain);
  Utils::JSONList::Int general{std::optional<std::string_view>(*text)};
  return std::vector<int>(general.begin(), general.end());
}

std::string ToJSON(const std::vector<int>& values) {
  std::string out = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(values[i]);
  }
  return out + "]";
}

}  // namespace IdList
