#pragma once
// Runs the routines and the delayed calls of every behaviour, once per frame (after the updates).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/System.hpp"

namespace engine {

class Engine;
class GameObject;

class Scheduler final : public System {
 public:
  explicit Scheduler(Engine& engine) : engine_(engine) {}
  ~Scheduler() override;

  // Due delayed calls, then routines.
  void AfterUpdate() override {
    RunDelayedCalls();
    RunRoutines();
  }

  // `name` tags the routine for StopNamed ("" for none).
  RoutineId Start(ObjectId owner, Routine routine, std::string name = {});
  void Stop(RoutineId id);
  // Every running routine of the owner started under that name.
  void StopNamed(ObjectId owner, std::string_view name);
  bool IsNamedRunning(ObjectId owner, std::string_view name) const;
  void StopAllOf(ObjectId owner);
  // Every routine owned by a component of these objects.
  void StopAllOnObjects(const std::unordered_set<std::uint32_t>& componentSlots);
  bool IsRunning(RoutineId id) const { return running_.count(id.value) != 0; }
  std::size_t routineCount() const { return running_.size(); }

  void Delay(ObjectId owner, std::string operation, double dueTime);
  void CancelDelayed(ObjectId owner, const std::string* operation);  // null: all of the owner
  bool IsDelayed(ObjectId owner, const std::string& operation) const;

  void RunDelayedCalls();
  void RunRoutines();
  // Drops routines and delayed calls whose owner is gone or dying.
  void DropDead();
  // True while a routine step runs (its frame must not be destroyed under it).
  bool stepping() const { return stepping_ > 0; }

 private:
  struct RoutineRecord {
    std::uint64_t id;
    ObjectId owner;
    Routine::Handle handle;
    std::int64_t suspendedFrame;
    bool finished;
    std::string name;
  };
  struct DelayedCall {
    ObjectId owner;
    std::string operation;
    double due;
    bool cancelled;
  };

  // Resumes routines_[index] once; the vector may grow while it runs.
  void Step(std::size_t index);
  bool Ready(const RoutineRecord& r) const;
  void Finish(RoutineRecord& r);  // frame destroyed at the next Compact
  void Compact();

  Engine& engine_;
  std::vector<RoutineRecord> routines_;
  std::vector<DelayedCall> delayed_;
  std::unordered_set<std::uint64_t> running_;
  std::uint64_t nextId_ = 1;
  int stepping_ = 0;
};

}  // namespace engine
