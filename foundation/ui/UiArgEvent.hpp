#pragma once
// A UI event with arguments: the calls wired in content (registered operations, which take no
// arguments) run first, then the callbacks added by code, which receive the arguments. Content
// writes it like engine::UiEvent.
#include <functional>
#include <utility>
#include <vector>

#include "engine/canvas/UiEvent.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"

template <class... Args>
class UiArgEvent {
 public:
  using Listener = std::function<void(Args...)>;

  engine::UiEvent wired;  // the content's calls

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.emplace_back(nextId_, std::move(listener));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
  }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Each callback guarded: an error is logged and the rest still run. Over a copy, so a
  // callback may add or remove callbacks or destroy the event's owner.
  void Invoke(Args... args) {
    const auto listeners = listeners_;
    wired.Invoke();
    for (const auto& entry : listeners)
      engine::Engine::Guard(nullptr, "UI event listener", [&] { entry.second(args...); });
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

namespace engine {
template <class... Args>
struct FieldCodec<UiArgEvent<Args...>> {
  static void Read(const nlohmann::json& j, UiArgEvent<Args...>& out, LoadContext& ctx) {
    FieldCodec<UiEvent>::Read(j, out.wired, ctx);
  }
};
// A live copy takes the content's calls only; code callbacks stay with the original.
template <class... Args>
struct FieldCopy<UiArgEvent<Args...>> {
  static void Copy(const UiArgEvent<Args...>& from, UiArgEvent<Args...>& to, const CopyMap& map) {
    FieldCopy<UiEvent>::Copy(from.wired, to.wired, map);
  }
};
}  // namespace engine
