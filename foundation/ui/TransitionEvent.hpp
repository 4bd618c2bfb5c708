#pragma once
// The callbacks of the tweens' global start and completion events. A callback is an operation
// on a receiver held by handle, so a receiver destroyed without unsubscribing is skipped and
// dropped instead of being called, or a function without a receiver.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "foundation/events/ListenerList.hpp"

class TransitionEvent {
 public:
  using Call = std::function<void(const std::string& transitionName, engine::GameObject* obj)>;

  TransitionEvent() = default;
  template <class R, class C>
  TransitionEvent(R* receiver, void (C::*op)(const std::string&, engine::GameObject*)) {
    static_assert(std::is_base_of_v<C, R> && std::is_base_of_v<engine::Object, R>);
    if (!receiver || !op) return;
    key_ = ListenerKey::Of(receiver->id(), op);
    call_ = [id = receiver->id(), op](const std::string& name, engine::GameObject* obj) {
      if (auto* r = dynamic_cast<R*>(engine::Object::Resolve(id))) (r->*op)(name, obj);
    };
  }
  explicit TransitionEvent(void (*fn)(const std::string&, engine::GameObject*)) {
    if (!fn) return;
    key_ = ListenerKey::Of(engine::ObjectId{}, fn);
    call_ = fn;
  }
  // A callback without a receiver, known by a key its maker chose.
  TransitionEvent(const ListenerKey& key, Call call) : key_(key), call_(std::move(call)) {}

  explicit operator bool() const { return static_cast<bool>(call_); }
  // Same receiver and operation.
  bool operator==(const TransitionEvent& o) const { return key_ == o.key_; }
  bool ReceiverGone() const {
    return key_.receiver.index != 0 && engine::Object::Resolve(key_.receiver) == nullptr;
  }
  void operator()(const std::string& transitionName, engine::GameObject* obj) const {
    if (call_ && !ReceiverGone()) call_(transitionName, obj);
  }

 private:
  ListenerKey key_;
  Call call_;
};

// Any number of callbacks, called in the order added. A raise calls the callbacks registered
// when it begins, so a callback may add or remove callbacks (itself too) while it runs.
class TransitionEventList {
 public:
  void Add(TransitionEvent callback) {
    if (!callback) return;
    Prune();
    callbacks_.push_back(std::move(callback));
  }
  // Removes the most recently added equal callback.
  void Remove(const TransitionEvent& callback) {
    for (auto it = callbacks_.rbegin(); it != callbacks_.rend(); ++it)
      if (*it == callback) {
        callbacks_.erase(std::next(it).base());
        return;
      }
  }
  void Raise(const std::string& transitionName, engine::GameObject* obj) {
    Prune();
    const std::vector<TransitionEvent> snapshot = callbacks_;
    for (const TransitionEvent& c : snapshot) c(transitionName, obj);
  }
  // Registered callbacks whose receiver still lives.
  std::size_t size() const {
    std::size_t n = 0;
    for (const TransitionEvent& c : callbacks_) n += c.ReceiverGone() ? 0 : 1;
    return n;
  }

 private:
  void Prune() {
    std::erase_if(callbacks_, [](const TransitionEvent& c) { return c.ReceiverGone(); });
  }
  std::vector<TransitionEvent> callbacks_;
};
