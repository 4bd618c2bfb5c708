#pragma once
// The integer lists of the story's text columns ("[5, 7]", "0", none), read and written as the
// game's JSON list of ints reads and writes them (Utils::JSONList::Int), with a quick path for
// the plain arrays of whole numbers the tables hold: a kill walks several per death.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace IdList {

std::vector<int> Parse(const std::optional<std::string>& text);
// Compact array: "[3,5,8]", "[]".
std::string ToJSON(const std::vector<int>& values);

}  // namespace IdList
