#pragma once
// The vital bars' numbers apart from the objects: where a bar's moving part stands, how a
// value is written on each kind of label, the oxygen of a worn mask.
#include <optional>
#include <string>

namespace VitalBars {

// Local x of a bar's moving part: value / max × span + empty, so `empty` at 0 and
// `empty + span` at the maximum. A maximum of 0 or less, or a value or maximum that is not a
// number or infinite, draws the bar empty (never a NaN or infinite position).
float BarX(float value, float max, float span, float empty);

// Health and food bars: empty at −436, full at 6; the oxygen bar: empty at −298, full at −2.
inline float HealthFoodBarX(float value, float max) { return BarX(value, max, 442.0f, -436.0f); }
inline float OxygenBarX(float oxygen, float limit) { return BarX(oxygen, limit, 296.0f, -298.0f); }

// A value as a whole number: rounded up for a rich label, rounded to the nearest with halves
// to even for a plain one (37.5 shows 38 on both; 36.5 shows 37 rich, 36 plain). Beyond the
// int range it saturates; not a number shows 0.
std::string RichWhole(float value);
std::string PlainWhole(float value);

// A worn mask's count text read as a number: none for an empty or unreadable count.
std::optional<float> MaskCount(const std::optional<std::string>& count);
// Oxygen of a mask with that count: count × 100 cut towards zero; 0 without a mask.
int Oxygen(std::optional<float> maskCount);
// The oxygen bar's maximum: the count rounded up to a whole number, × 100; 100 without a mask.
float AirLimit(std::optional<float> maskCount);

}  // namespace VitalBars
