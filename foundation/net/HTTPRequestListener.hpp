#pragma once
// The callback a game-service request answers. Bound to a receiver (a window, a component),
// it is skipped once that receiver is gone.
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Object.hpp"
#include "foundation/net/HTTPResponseData.hpp"

class HTTPRequestListener {
 public:
  using Call = std::function<void(const HTTPResponseData&)>;

  HTTPRequestListener() = default;
  HTTPRequestListener(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const HTTPResponseData&> &&
                                              !std::is_same_v<std::decay_t<F>, HTTPRequestListener>>>
  HTTPRequestListener(F call) : call_(std::move(call)) {}
  HTTPRequestListener(engine::Object* receiver, Call call)
      : call_(std::move(call)), receiver_(receiver), bound_(true) {}

  explicit operator bool() const { return static_cast<bool>(call_); }

  void operator()(const HTTPResponseData& reply) const {
    if (!call_ || (bound_ && !receiver_.Get())) return;
    call_(reply);
  }

 private:
  Call call_;
  engine::Handle<engine::Object> receiver_;
  bool bound_ = false;
};
