/*
 * Forwards to RecordTypesIn and hands on its reference without copying.
 */
#include "foundation/utils/GetTypesInNamespace.hpp"

namespace Utils {

const std::vector<RecordType>& GetTypesInNamespace(std::string_view nameSpace) { return RecordTypesIn(nameSpace); }

}  // namespace Utils
