#pragma once
// An event without arguments for UI content: calls wired in content to registered operations,
// then callbacks added by code, in the order added. Content writes the wired calls as
//   [{"ref": "Windows/Shop", "component": "ShowInventory", "operation": "Open"}]
// with an optional "argument" (a text, an int or a float) for an operation of one argument:
//   {"ref": "Tabs/Tab2", "component": "Filter", "operation": "SelectTab", "argument": 2}
// and a load fails when the object, the component or its operation does not exist, or when the
// argument does not fit the operation.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/CopyMap.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class UiEvent {
 public:
  // Returns an id for RemoveListener.
  int AddListener(std::function<void()> listener);
  void RemoveListener(int id);
  // Code listeners only; the wired calls stay, as content made them.
  void RemoveAllListeners() { listeners_.clear(); }

  void AddWiredCall(Component& target, std::string operation);
  // A call bound at load, its argument included (TypeInfo::BindOperation).
  void AddWiredCall(Component& target, std::string operation, std::function<void(Component&)> bound);
  std::size_t wiredCallCount() const { return wired_.size(); }
  // A live copy's event: the wired calls, their targets re-pointed into the copy; callbacks
  // added by code belong to their adder and are not copied.
  void CopyWiredFrom(const UiEvent& original, const CopyMap& map);

  // Each call guarded: an error is logged and the rest still run. A destroyed target is skipped.
  void Invoke();

 private:
  struct WiredCall {
    Handle<Component> target;
    std::string operation;
    std::function<void(Component&)> bound;  // set when content bound it (with its argument)
  };
  std::vector<WiredCall> wired_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextId_ = 1;
};

template <>
struct FieldCodec<UiEvent> {
  static void Read(const nlohmann::json& j, UiEvent& out, LoadContext& ctx);
};

template <>
struct FieldCopy<UiEvent> {
  static void Copy(const UiEvent& from, UiEvent& to, const CopyMap& map) { to.CopyWiredFrom(from, map); }
};

}  // namespace engine
