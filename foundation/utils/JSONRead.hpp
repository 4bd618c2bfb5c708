#pragma once
// Readers shared by the JSON-backed collections. None of them throws on bad text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Utils::JSONRead {

// The document in the text; a discarded value when the text is absent or holds no JSON.
nlohmann::ordered_json Parse(std::optional<std::string_view> text);

// A number's whole part, clamped to the int range; a text holding a number counts as that
// number; anything else is 0.
int ToInt(const nlohmann::ordered_json& value);

// The values of a JSON container in the text, an array or an object (member names ignored),
// each read by ToInt; empty for an absent text, no JSON or a bare value.
std::vector<int> ContainerInts(std::optional<std::string_view> text);

// A number as a float, clamped to the float range; a text holding a number counts as that
// number; anything else is 0.
float ToFloat(const nlohmann::ordered_json& value);

// The float's shortest text that reads back to the same value ("0.1", "3", "1e+10").
std::string ShortText(float value);

// Compact JSON; text that is not valid UTF-8 is written with replacement characters. Its work
// follows the value's depth: for a value from content in a log line, use Excerpt.
std::string Dump(const nlohmann::ordered_json& value);

// Compact JSON for a log line, in bounded work whatever the value: containers nested deeper
// than 8 print as [...] or {...}, and the text stops after about maxChars with "...".
std::string Excerpt(const nlohmann::ordered_json& value, std::size_t maxChars = 120);

}  // namespace Utils::JSONRead
