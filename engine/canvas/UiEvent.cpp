/*
 * Stores and runs an event's calls. Wired calls reach a component through a handle, either with a
 * function bound at load or by an operation name looked up at each Invoke; code listeners are
 * plain functions under an id. Reading content only checks the shape of each entry and defers
 * finding its component, and the deferred step then adds the wired call.
 */
#include "engine/canvas/UiEvent.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

void UiEvent::CopyWiredFrom(const UiEvent& original, const CopyMap& map) {
  wired_ = original.wired_;
  // The bound function is copied unchanged; it is handed its target at call time, so re-pointing
  // the handle is enough.
  for (WiredCall& call : wired_) call.target = map.Remap(call.target);
}

namespace {

const std::function<void(Component&)>* OperationOf(Component& c, const std::string& operation) {
  // typeid on the reference gives the object's actual class, not Component.
  const TypeInfo* info = c.gameObject().engine().types().Find(typeid(c));
  return info ? info->FindOperation(operation) : nullptr;
}

}  // namespace

int UiEvent::AddListener(std::function<void()> listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up from 1 and are not handed out again after a removal, so a stale id removes
  // nothing.
  return nextId_++;
}

void UiEvent::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void UiEvent::AddWiredCall(Component& target, std::string operation) {
  wired_.push_back(WiredCall{Handle<Component>(&target), std::move(operation), {}});
}

void UiEvent::AddWiredCall(Component& target, std::string operation, std::function<void(Component&)> bound) {
  wired_.push_back(WiredCall{Handle<Component>(&target), std::move(operation), std::move(bound)});
}

void UiEvent::Invoke() {
  // Over copies: a call may add or remove listeners, or destroy this event's owner.
  const auto wired = wired_;
  // From here on no member is touched. A listener removed during this pass still runs in it, and
  // one added waits for the next Invoke.
  const auto listeners = listeners_;
  for (const WiredCall& call : wired) {
    // Resolved just before its call, since an earlier call may have destroyed it.
    Component* target = call.target.Get();
    if (!target) continue;
    if (call.bound) {
      Engine::Guard(&target->gameObject(), call.operation.c_str(), [&] { call.bound(*target); });
      continue;
    }
    const auto* op = OperationOf(*target, call.operation);
    if (!op) {
      Log::Error(target->name() + ": no operation '" + call.operation + "' to call");
      continue;
    }
    Engine::Guard(&target->gameObject(), call.operation.c_str(), [&] { (*op)(*target); });
  }
  for (const auto& [id, listener] : listeners) Engine::Guard(nullptr, "UI event listener", listener);
}

// The code after each Fail relies on Fail not returning.
void FieldCodec<UiEvent>::Read(const nlohmann::json& j, UiEvent& out, LoadContext& ctx) {
  if (!j.is_array()) ctx.Fail("expected an array of {\"ref\", \"component\", \"operation\"}");
  const std::string base = ctx.where;
  for (std::size_t i = 0; i < j.size(); ++i) {
    // Names the entry in error messages, such as "[1]" after the base for the second call.
    ctx.where = base + "[" + std::to_string(i) + "]";
    const nlohmann::json& call = j[i];
    auto text = [&](const char* key) {
      if (!call.is_object() || !call.contains(key) || !call[key].is_string())
        ctx.Fail(std::string("expected a text \"") + key + "\"");
      return call[key].get<std::string>();
    };
    const std::string path = text("ref"), type = text("component"), operation = text("operation");
    for (auto it = call.begin(); it != call.end(); ++it)
      if (it.key() != "ref" && it.key() != "component" && it.key() != "operation" && it.key() != "argument")
        ctx.Fail("unknown key '" + it.key() + "' of a call");
    // Empty means the key is absent, which differs from an argument written as null.
    std::optional<nlohmann::json> argument;
    if (call.contains("argument")) argument = call["argument"];
    UiEvent* event = &out;
    LoadContext* c = &ctx;
    // The texts and argument are captured by value, but out and ctx by address: both must stay in
    // place until the deferred step has run.
    ctx.Defer([event, path, type, operation, argument, c] {
      const std::vector<Component*> found = c->ResolveComponents(path, type);
      if (found.empty()) c->Fail("no component '" + type + "' at '" + path + "'");
      Component& target = *found.front();
      const TypeInfo* info = target.gameObject().engine().types().Find(typeid(target));
      if (!info) c->Fail("'" + type + "' is not a registered type");
      event->AddWiredCall(target, operation, info->BindOperation(operation, argument ? &*argument : nullptr, *c));
    });
  }
  ctx.where = base;
}

}  // namespace engine
