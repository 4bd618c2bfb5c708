/*
 * Drives coroutine routines and delayed named operations for components. Start runs a routine's
 * first step at once, and RunRoutines resumes it later when its wait is over. Ending a routine
 * only marks its record and drops its id from running_; Compact destroys the frame and erases the
 * record when no step is on the stack. Owners are kept as ids and resolved again on each pass, so
 * a vanished owner ends its routines instead of leaving a dangling pointer.
 */
#include "engine/core/Scheduler.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

Scheduler::~Scheduler() {
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

RoutineId Scheduler::Start(ObjectId owner, Routine routine, std::string name) {
  RoutineRecord rec{nextId_++, owner, routine.Release(), engine_.time().frameCount, false, std::move(name)};
  if (!rec.handle) return {};
  running_.insert(rec.id);
  routines_.push_back(rec);
  std::size_t index = routines_.size() - 1;
  std::uint64_t id = rec.id;
  Step(index);  // the first step runs inside the start call
  // A routine that ended or failed within its first step has already left running_, so the caller
  // gets a default id.
  return running_.count(id) ? RoutineId{id} : RoutineId{};
}

void Scheduler::Step(std::size_t index) {
  Routine::Handle h = routines_[index].handle;
  ObjectId owner = routines_[index].owner;
  // A depth, not a flag: a step may call Start, which steps another routine inside this one. When
  // the inner step returns, the depth falls from 2 to 1 and Compact still holds off.
  ++stepping_;
  h.resume();
  --stepping_;
  RoutineRecord& r = routines_[index];  // re-fetched: the step may have started routines
  if (auto err = h.promise().error) {
    auto* who = dynamic_cast<Component*>(Object::Resolve(owner));
    try {
      std::rethrow_exception(err);
    } catch (const std::exception& e) {
      Log::Error((who ? who->name() : std::string("?")) + ": routine failed: " + e.what());
    } catch (...) {
      Log::Error((who ? who->name() : std::string("?")) + ": routine failed");
    }
    Finish(r);
    return;
  }
  if (h.done()) {
    Finish(r);
    return;
  }
  // Stamped after the step, so a routine suspended in frame 10 is resumed in frame 11 at the
  // earliest.
  r.suspendedFrame = engine_.time().frameCount;
}

bool Scheduler::Ready(const RoutineRecord& r) const {
  const Time& t = engine_.time();
  if (t.frameCount <= r.suspendedFrame) return false;  // never resumed in the frame it waited
  const RoutineWait& w = r.handle.promise().wait;
  switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame: return true;
    // The small tolerance absorbs rounding in the clock: with until at 2.0, a time of 1.9999999995
    // already counts as due.
    case RoutineWait::Kind::Scaled: return t.time + 1e-9 >= w.until;
    case RoutineWait::Kind::Realtime: return t.realtimeSinceStartup + 1e-9 >= w.until;
    // The awaited routine counts as over once its id leaves running_, whether it completed, failed
    // or was stopped.
    case RoutineWait::Kind::Routine: return running_.count(w.routine) == 0;
    case RoutineWait::Kind::Condition: {
      bool ok = false;
      auto* who = dynamic_cast<Component*>(Object::Resolve(r.owner));
      Engine::Guard(who ? &who->gameObject() : nullptr, "routine condition", [&] { ok = w.condition && w.condition(); });
      return ok;
    }
  }
  return false;
}

// Marking without destroying lets a routine stop itself in the middle of a step, while its own
// frame is still executing.
void Scheduler::Finish(RoutineRecord& r) {
  if (r.finished) return;
  r.finished = true;
  running_.erase(r.id);
}

void Scheduler::Stop(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id.value) Finish(r);
}

void Scheduler::StopNamed(ObjectId owner, std::string_view name) {
  for (auto& r : routines_)
    if (!r.finished && r.owner == owner && r.name == name) Finish(r);
}

bool Scheduler::IsNamedRunning(ObjectId owner, std::string_view name) const {
  for (const auto& r : routines_)
    if (!r.finished && r.owner == owner && r.name == name) return true;
  return false;
}

void Scheduler::StopAllOf(ObjectId owner) {
  for (auto& r : routines_)
    if (r.owner == owner) Finish(r);
}

void Scheduler::StopAllOnObjects(const std::unordered_set<std::uint32_t>& componentSlots) {
  for (auto& r : routines_)
    if (componentSlots.count(r.owner.index)) Finish(r);
}

void Scheduler::RunRoutines() {
  std::size_t n = routines_.size();  // routines started during the pass wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = routines_[i];
    if (r.finished) continue;
    if (!Object::Resolve(r.owner)) {
      Finish(r);
      continue;
    }
    if (!Ready(r)) continue;
    // Indexed afresh instead of read through r, because the condition may also have started
    // routines and moved the records.
    if (routines_[i].finished) continue;  // a condition may have stopped it
    Step(i);
  }
  Compact();
}

void Scheduler::Compact() {
  if (stepping_ > 0) return;  // finished records are kept until no step is running
  // A partition keeps the finished records intact at the tail, where the next loop still needs
  // their handles; a remove would leave moved-from values there. Being stable, it also keeps the
  // survivors in start order.
  auto dead = std::stable_partition(routines_.begin(), routines_.end(), [](const RoutineRecord& r) { return !r.finished; });
  for (auto it = dead; it != routines_.end(); ++it) it->handle.destroy();
  routines_.erase(dead, routines_.end());
}

// dueTime is a moment on the scaled clock, not a span: at time 5, a call wanted in 2 seconds is
// passed as 7.
void Scheduler::Delay(ObjectId owner, std::string operation, double dueTime) {
  delayed_.push_back({owner, std::move(operation), dueTime, false});
}

void Scheduler::CancelDelayed(ObjectId owner, const std::string* operation) {
  for (auto& d : delayed_)
    if (d.owner == owner && (!operation || d.operation == *operation)) d.cancelled = true;
}

bool Scheduler::IsDelayed(ObjectId owner, const std::string& operation) const {
  for (const auto& d : delayed_)
    if (!d.cancelled && d.owner == owner && d.operation == operation) return true;
  return false;
}

void Scheduler::RunDelayedCalls() {
  double now = engine_.time().time;
  // Calls queued during the pass lie beyond n and wait for the next pass, even if already due.
  std::size_t n = delayed_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (delayed_[i].cancelled || delayed_[i].due > now + 1e-9) continue;
    // Marked as spent before it runs, so IsDelayed asked from inside the operation no longer
    // counts this entry. Erasing waits until after the loop to keep the indices steady.
    delayed_[i].cancelled = true;
    auto* target = dynamic_cast<Component*>(Object::Resolve(delayed_[i].owner));
    if (!target) continue;
    std::string op = delayed_[i].operation;  // the call may add delayed calls (and reallocate)
    // typeid of the dereferenced pointer yields the dynamic type, so the lookup starts at the
    // component's actual class.
    const auto* info = engine_.types().Find(typeid(*target));
    const auto* operation = info ? info->FindOperation(op) : nullptr;
    if (!operation) {
      Log::Error(target->name() + ": no operation '" + op + "' to call");
      continue;
    }
    Engine::Guard(&target->gameObject(), op.c_str(), [&] { (*operation)(*target); });
  }
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled; });
}

void Scheduler::DropDead() {
  for (auto& r : routines_)
    if (!r.finished && !Object::Resolve(r.owner)) Finish(r);
  Compact();
  std::erase_if(delayed_, [](const DelayedCall& d) { return d.cancelled || !Object::Resolve(d.owner); });
}

}  // namespace engine
