/*
 * Answers questions about a zone row's popup and its ordered target list, which is parsed from the
 * row's text anew on each call, so nothing is cached between calls.
 */
#include "level/story/ZoneChain.hpp"

#include <algorithm>
#include <string_view>

#include "foundation/utils/JSONListInt.hpp"

namespace ZoneChain {
namespace {

Utils::JSONList::Int Chain(const DictTypes::OnLevelZone& zone) {
  return Utils::JSONList::Int(zone.target_id ? std::optional<std::string_view>(*zone.target_id) : std::nullopt);
}

}  // namespace

bool RequestsPopup(const DictTypes::OnLevelZone& zone, bool shownBefore) {
  return zone.popups_id > 0 && (zone.is_repeat == 1 || !shownBefore);
}

std::optional<int> First(const DictTypes::OnLevelZone& zone) {
  const auto chain = Chain(zone);
  if (chain.empty()) return std::nullopt;
  return chain.front();
}

bool Lists(const DictTypes::OnLevelZone& zone, int targetId) {
  const auto chain = Chain(zone);
  return std::find(chain.begin(), chain.end(), targetId) != chain.end();
}

std::optional<int> Next(const DictTypes::OnLevelZone& zone, int targetId) {
  const auto chain = Chain(zone);
  auto it = std::find(chain.begin(), chain.end(), targetId);
  // For the chain 4, 7, 9, target 7 gives 9, while 9 and an unlisted 5 give none. The not-found
  // test comes first because stepping past the end iterator is undefined.
  if (it == chain.end() || it + 1 == chain.end()) return std::nullopt;
  return *(it + 1);
}

}  // namespace ZoneChain
