#pragma once
// The ordered callbacks of one event type: those configured in content first, then those added
// by code in the order added. Each callback belongs to a receiver held by handle; a destroyed
// receiver is skipped (and dropped at the next rebuild), never called.
//
// Dispatch walks an immutable list shared with any dispatch still running, rebuilt only when a
// dispatch begins after a change: changes made during a dispatch show from the next one. A
// member function is called through a plain function pointer with the member pointer kept in
// the entry (no std::function, no allocation per listener); other callbacks are shared with
// the registration.
#include <array>
#include <cassert>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

// Identity of a registration: its receiver and its operation (a member function, or a key the
// caller chose for a callback that is not a member function).
struct ListenerKey {
  engine::ObjectId receiver;
  const std::type_info* kind = &typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> operation{};

  template <class Op>
  static ListenerKey Of(engine::ObjectId receiver, const Op& op) {
    static_assert(sizeof(Op) <= sizeof(operation) && std::is_trivially_copyable_v<Op>);
    ListenerKey key;
    key.receiver = receiver;
    key.kind = &typeid(Op);
    std::memcpy(key.operation.data(), &op, sizeof(Op));
    return key;
  }

  bool operator==(const ListenerKey& o) const {
    return receiver == o.receiver && *kind == *o.kind && operation == o.operation;
  }
};

template <class T>
class ListenerList {
 public:
  using Event = std::shared_ptr<T>;
  // Called with the receiver (alive) and the event.
  using Call = std::function<void(engine::Object& receiver, const Event& event)>;

  // A callback configured in content; runs before every callback added by code.
  void AddConfigured(engine::ObjectId receiver, Call call) {
    configured_.push_back({receiver, nullptr, Callback(std::move(call))});
    dirty_ = true;
  }

  void Add(const ListenerKey& key, Call call) {
    added_.push_back({key, Callback(std::move(call))});
    dirty_ = true;
  }
  // A member function of R taking the event; `key` names the receiver and `operation`.
  template <class R, class Op>
  void AddMember(const ListenerKey& key, Op operation) {
    static_assert(sizeof(Op) <= sizeof(Target::operation) && std::is_trivially_copyable_v<Op>);
    Target t;
    t.invoke = &CallMember<R, Op>;
    std::memcpy(t.operation.data(), &operation, sizeof(Op));
    added_.push_back({key, t});
    dirty_ = true;
  }

  // Removes every registration added by code with this key; configured ones stay.
  void Remove(const ListenerKey& key) {
    if (std::erase_if(added_, [&](const Registration& r) { return r.key == key; }) > 0) dirty_ = true;
  }

  ListenerList() = default;
  ~ListenerList() { Release(dispatch_); }
  ListenerList(const ListenerList&) = delete;
  ListenerList& operator=(const ListenerList&) = delete;

  void Dispatch(const Event& event) {
    if (dirty_) [[unlikely]] Rebuild();
    // This dispatch holds its list: a rebuild by a nested dispatch, or even the end of this
    // object, leaves it intact. Nothing here touches `this` once the walk has begun.
    const Entry* e = begin_;
    const Entry* const end = end_;
    Hold hold(dispatch_);
    for (; e != end; ++e)
      if (engine::Object* receiver = Live(*e)) e->target.invoke(*receiver, event, e->target);
  }

 private:
  // What to call: `invoke` with the receiver, the event and this target, which carries either
  // a member pointer (bytes of `operation`) or a shared callback.
  struct Target {
    void (*invoke)(engine::Object&, const Event&, const Target&) = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> operation{};
    std::shared_ptr<const Call> callback;
  };
  template <class R, class Op>
  static void CallMember(engine::Object& receiver, const Event& event, const Target& t) {
    Op op;
    std::memcpy(&op, t.operation.data(), sizeof(Op));
    (static_cast<R&>(receiver).*op)(event);
  }
  static void CallBack(engine::Object& receiver, const Event& event, const Target& t) { (*t.callback)(receiver, event); }
  static Target Callback(Call call) {
    Target t;
    t.invoke = &CallBack;
    t.callback = std::make_shared<const Call>(std::move(call));
    return t;
  }
  struct Entry {
    engine::ObjectId receiver;
    engine::Object* object;  // what `receiver` resolved to at the rebuild; followed only while it lives
    Target target;
  };
  // The receiver, or null once it is dying or freed: Object::Resolve, but with the object known
  // up front, so its flag loads beside its slot instead of after it. A slot's generation moves
  // on when its object is freed, so a matching one means the pointer is still that object. The
  // slot exists: the entry was made from a live object, and the slot table never shrinks.
  static engine::Object* Live(const Entry& e) {
    const auto& slots = engine::detail::objectSlots.slots;
    assert(e.receiver.index < slots.size());
    return slots[e.receiver.index].generation == e.receiver.generation && e.object->IsAlive() ? e.object : nullptr;
  }
  struct Registration {
    ListenerKey key;
    Target target;
  };
  // The dispatch list, shared by the list and the dispatches walking it. One thread only, so
  // a plain count does: a shared_ptr would pay two atomic operations per send.
  struct DispatchList {
    int holders = 1;
    std::vector<Entry> entries;
  };
  static void Release(DispatchList* list) {
    if (list && --list->holders == 0) delete list;
  }
  struct Hold {
    DispatchList* list;
    explicit Hold(DispatchList* l) : list(l) { ++list->holders; }
    ~Hold() { Release(list); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
  };
  static bool Gone(engine::ObjectId id) { return engine::Object::Resolve(id) == nullptr; }

  void Rebuild() {
    // A destroyed receiver never comes back: its registrations can go.
    std::erase_if(configured_, [](const Entry& e) { return Gone(e.receiver); });
    std::erase_if(added_, [](const Registration& r) { return Gone(r.key.receiver); });
    auto list = std::make_unique<DispatchList>();
    list->entries.reserve(configured_.size() + added_.size());
    for (const Entry& c : configured_) list->entries.push_back({c.receiver, engine::Object::Resolve(c.receiver), c.target});
    for (const Registration& r : added_)
      list->entries.push_back({r.key.receiver, engine::Object::Resolve(r.key.receiver), r.target});
    Release(std::exchange(dispatch_, list.release()));
    begin_ = dispatch_->entries.data();
    end_ = begin_ + dispatch_->entries.size();
    dirty_ = false;
  }

  std::vector<Entry> configured_;
  std::vector<Registration> added_;
  DispatchList* dispatch_ = nullptr;  // immutable once built; this list is one of its holders
  // dispatch_'s entries, kept beside it so that a send reads them without going through it.
  const Entry* begin_ = nullptr;
  const Entry* end_ = nullptr;
  bool dirty_ = true;  // also while nothing is built yet
};
