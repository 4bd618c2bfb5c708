#pragma once
// The count text of an inventory row: one decimal number whose whole part is the stack size and
// whose fraction x 100 is the durability percent (0.99 is one item at 99 %). All arithmetic is
// 32-bit float, and the text is written and read the same on every device (a '.' point, never
// the locale's), so a count written in one language reads back in any other.
#include <optional>
#include <string>
#include <string_view>

namespace InventoryCount {

// The number of a count text; surrounding blanks are allowed, anything else that is not a whole
// decimal number fails with std::invalid_argument naming the text.
float Parse(std::string_view text);
float Parse(const std::optional<std::string>& text);
inline float Parse(const char* text) { return Parse(std::string_view(text)); }

// General decimal form with at most 7 significant digits: 1, 3, 0.99, 2.5.
std::string Format(float value);

// Integer part of the number: the stack size shown.
int StackSize(float value);
// Integer part of the fraction x 100; 100 only when the fraction is exactly 0.
int Durability(float value);

// Whether what is left after lowering a count is nothing but float error: at most a few units
// in the last place of `scale`, the largest of the numbers that made it (0.33 + 0.67 - 1 leaves
// 5.96e-08, which must delete the row, not keep it owned at a hidden 0 %).
bool IsUsedUp(float left, float scale);

// Two counts added as numbers (a merge of stacks keeps whatever fraction the sum has).
std::string Add(std::string_view a, std::string_view b);

}  // namespace InventoryCount
