/*
 * Removes known tags from rich text in one pass and derives a label's width from what is left.
 * StripTags asks TagLength at each '<' how much to skip, and preferredWidth counts the characters
 * of the stripped text line by line.
 */
#include "engine/canvas/TextMesh.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace engine {
namespace {

// Length of the tag starting at richText[at] (a '<'), or 0 when it is not one we know.
std::size_t TagLength(std::string_view richText, std::size_t at) {
  static constexpr std::array<std::string_view, 6> kNames{"b", "i", "u", "s", "color", "size"};
  // For "<color=red>" the result is 11, both brackets included.
  const std::size_t close = richText.find('>', at + 1);
  if (close == std::string_view::npos) return 0;
  std::string_view inside = richText.substr(at + 1, close - at - 1);
  // In "<b<i>" the first '<' is plain text, and the scan goes on to find "<i>".
  if (inside.find('<') != std::string_view::npos) return 0;
  const bool closing = !inside.empty() && inside.front() == '/';
  if (closing) inside.remove_prefix(1);
  // Without a '=' find returns npos, which min turns into the full length.
  const std::size_t nameEnd = std::min(inside.find('='), inside.size());
  std::string name(inside.substr(0, nameEnd));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (std::find(kNames.begin(), kNames.end(), name) == kNames.end()) return 0;
  if (closing && nameEnd != inside.size()) return 0;  // "</color=x>" is no tag
  return close - at + 1;
}

}  // namespace

std::string TextMesh::StripTags(std::string_view richText) {
  std::string out;
  out.reserve(richText.size());
  for (std::size_t i = 0; i < richText.size();) {
    if (richText[i] == '<')
      if (std::size_t n = TagLength(richText, i)) {
        i += n;
        continue;
      }
    // Copied text is not scanned again, so "<<b>b>" comes out as "<b>".
    out += richText[i++];
  }
  return out;
}

float TextMesh::preferredWidth() const {
  const std::string shown = parsedText();
  std::size_t longest = 0, line = 0;
  for (unsigned char c : shown) {
    if (c == '\n') {
      line = 0;
      continue;
    }
    // Counts lead bytes only, so a two-byte letter adds one. "Hi\nthere" at size 36 gives 5 * 36 *
    // 0.5 = 90.
    if ((c & 0xC0) != 0x80) longest = std::max(longest, ++line);  // not a continuation byte
  }
  return static_cast<float>(longest) * fontSize * kCharWidthPerFontSize;
}

}  // namespace engine
