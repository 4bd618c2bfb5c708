#pragma once
// The special offer's texts, the same on every device: a price with exactly two decimals and a
// "." (halves rounded away from zero, as the stored decimal reads), then a blank and the
// currency word; the time left as its hours and minutes components, "{0}h {1}m" (25 h reads
// "1h 0m"; the whole days are not shown).
#include <cstdint>
#include <optional>
#include <string>

namespace OfferText {

// None for a price that is no finite number.
std::optional<std::string> Price(double value, const std::string& currency);
// seconds: the time left [Limit: any; a negative span gives negative components].
std::string TimeLeft(std::int64_t seconds);

}  // namespace OfferText
