// Which row the quick food and healing buttons use, over rows offered in table order.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "ui/hud/QuickItemChoice.hpp"

namespace {

// One call's worth of arguments to Offer. A row has no id of its own: its position in the case's
// list is the index that Chosen reports back.
struct Row {
  // In the cases below, type 31 competes for food and 32 for medicine, and only placements 0 and
  // 999 take part.
  int placement, coloreType;
  float amount;
};

struct ChoiceCase {
  const char* what;
  std::vector<Row> rows;
  // Expected indices into rows, counted from 0; nullopt means that no row qualified for that
  // button.
  std::optional<std::size_t> food, medicine;
  friend void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.what; }
};

class QuickItemChoiceCases : public testing::TestWithParam<ChoiceCase> {};

TEST_P(QuickItemChoiceCases, ChoosesByTheRule) {
  const ChoiceCase& c = GetParam();
  QuickItemChoice choice;
  // Rows go in by rising index because the result depends on order: equal amounts keep the earlier
  // row.
  for (std::size_t i = 0; i < c.rows.size(); ++i) choice.Offer(i, c.rows[i].placement, c.rows[i].coloreType, c.rows[i].amount);
  EXPECT_EQ(choice.Chosen(QuickItemChoice::kFood), c.food) << c.what;
  EXPECT_EQ(choice.Chosen(QuickItemChoice::kMedicine), c.medicine) << c.what;
}

// In the last case 20.5 is kept as 20, and 20.7 beats it. Were the new amount cut before
// comparing, 20 would tie with 20 and row 0 would stay.
INSTANTIATE_TEST_SUITE_P(
    QuickItemChoice, QuickItemChoiceCases,
    testing::Values(
        ChoiceCase{"nothing held", {}, std::nullopt, std::nullopt},
        ChoiceCase{"food takes the most, the first of equal ones", {{0, 31, 10}, {0, 31, 25}, {0, 31, 25}}, 1, std::nullopt},
        ChoiceCase{"healing takes the least, the first of equal ones", {{0, 32, 15}, {0, 32, 5}, {0, 32, 5}}, std::nullopt, 1},
        ChoiceCase{"both kinds in one pass", {{0, 32, 15}, {0, 31, 20}, {0, 32, 10}, {0, 31, 30}}, 3, 2},
        ChoiceCase{"placement 999 counts as the backpack", {{999, 31, 10}, {0, 31, 5}}, 0, std::nullopt},
        ChoiceCase{"worn and slotted rows are passed by", {{1, 31, 50}, {9, 32, 1}, {0, 31, 5}, {12, 32, 1}}, 2, std::nullopt},
        ChoiceCase{"other kinds are passed by", {{0, 1, 50}, {0, 4, 1}}, std::nullopt, std::nullopt},
        // The best amount is kept cut to a whole number: while it is 0 any next row replaces the choice.
        ChoiceCase{"an amount below 1 keeps the best at 0", {{0, 31, 0.5f}, {0, 31, 0.25f}}, 1, std::nullopt},
        ChoiceCase{"healing below 1 lets the next row in", {{0, 32, 10}, {0, 32, 0.5f}, {0, 32, 20}}, std::nullopt, 2},
        ChoiceCase{"fractions above 1 compare before the cut", {{0, 31, 20.5f}, {0, 31, 20.7f}}, 1, std::nullopt}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return "Case" + std::to_string(info.index); });

TEST(QuickItemChoice, OtherKindsHaveNoChoice) {
  QuickItemChoice choice;
  // A valid food row is offered first, so the empty answer comes from the kind asked for, not from
  // an empty choice.
  choice.Offer(0, 0, 31, 10);
  EXPECT_EQ(choice.Chosen(1), std::nullopt);
}

}  // namespace
