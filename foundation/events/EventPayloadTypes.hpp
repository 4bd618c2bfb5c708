#pragma once
// What events carry besides numbers and texts: table rows and lists shared with the sender
// (held by shared_ptr, so a listener sees and changes the sender's own objects) and scene
// objects (held by handle, read as none once destroyed). Rows are only declared here: events
// never look inside them.
#include <memory>
#include <vector>

#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}
namespace DictTypes {
struct Targets;
struct Popups;
struct FriendlyRoutes;
struct EnemiesRoutes;
}  // namespace DictTypes
namespace MetricsTypes {
struct Inventory;
}
// A bridge's required item (item id, amount, already spent), owned by its bridge.
struct BridgeComponents;

template <class Row>
using SharedList = std::shared_ptr<std::vector<std::shared_ptr<Row>>>;

// How a trace names a row type it cannot look into.
template <class Row>
struct PayloadTypeName;
template <>
struct PayloadTypeName<DictTypes::Targets> {
  static constexpr const char* value = "DictTypes::Targets";
};
template <>
struct PayloadTypeName<DictTypes::Popups> {
  static constexpr const char* value = "DictTypes::Popups";
};
template <>
struct PayloadTypeName<DictTypes::FriendlyRoutes> {
  static constexpr const char* value = "DictTypes::FriendlyRoutes";
};
template <>
struct PayloadTypeName<DictTypes::EnemiesRoutes> {
  static constexpr const char* value = "DictTypes::EnemiesRoutes";
};
template <>
struct PayloadTypeName<MetricsTypes::Inventory> {
  static constexpr const char* value = "MetricsTypes::Inventory";
};
template <>
struct PayloadTypeName<BridgeComponents> {
  static constexpr const char* value = "BridgeComponents";
};
