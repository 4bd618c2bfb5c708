#pragma once
// Every record class of a group ("DictTypes", "MetricsTypes", "L10nTypes") in declared order;
// an unknown group has none.
#include <string_view>
#include <vector>

#include "foundation/data/records/RecordTypes.hpp"

namespace Utils {

const std::vector<RecordType>& GetTypesInNamespace(std::string_view nameSpace);

}  // namespace Utils
