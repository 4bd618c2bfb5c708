#pragma once
// Percent-encoding of texts for query strings and application/x-www-form-urlencoded bodies.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Every byte except A-Z a-z 0-9 - _ . ~ becomes %XX (UTF-8 bytes one by one).
std::string PercentEncode(std::string_view text);

// name=value pairs, each side percent-encoded, joined with "&".
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace engine
