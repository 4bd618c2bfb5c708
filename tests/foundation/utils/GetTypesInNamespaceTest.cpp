/*
 * Checks that types are listed by group name, in a fixed order, and that "Utils" gives an empty
 * list.
 */
#include <gtest/gtest.h>

#include "foundation/utils/GetTypesInNamespace.hpp"

namespace {

TEST(GetTypesInNamespace, ListsAGroupInDeclaredOrder) {
  const auto& dict = Utils::GetTypesInNamespace("DictTypes");
  // Stops here when empty, since front() needs an element.
  ASSERT_FALSE(dict.empty());
  EXPECT_EQ(dict.front().name, "Levels");
  for (const auto& t : dict) EXPECT_EQ(t.nameSpace, "DictTypes");
  EXPECT_FALSE(Utils::GetTypesInNamespace("L10nTypes").empty());
  EXPECT_TRUE(Utils::GetTypesInNamespace("Utils").empty());
}

}  // namespace
