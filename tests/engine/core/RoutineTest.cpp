/*
 * Tests coroutine routines and delayed calls by name, both started on a behaviour and driven by
 * engine ticks. The routines append words to a shared journal as they pass their waits, so the
 * joined text shows which steps have run and in what order. A routine's first step runs inside the
 * start call; later ones need ticks. The remaining tests end routines and delayed calls by stop,
 * deactivation, destruction or error.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scheduler.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

namespace {

Routine Steps(Journal* j, float seconds) {
  j->Add("first");
  co_await NextFrame{};
  j->Add("frame");
  co_await WaitForSeconds{seconds};
  j->Add("scaled");
}

Routine Realtime(Journal* j, float seconds) {
  co_await WaitForSecondsRealtime{seconds};
  j->Add("real");
}

Routine Until(Journal* j, const bool* flag) {
  // The wait is a local, so it lives in the coroutine frame across the suspension, and the pointer
  // lets it see a change made later by the test.
  WaitUntil wait{[flag] { return *flag; }};
  co_await wait;
  j->Add("until");
}

Routine Outer(Journal* j, Behaviour* owner) {
  RoutineId inner = owner->StartRoutine(Steps(j, 0.0f));
  co_await WaitForRoutine{inner};
  j->Add("outer");
}

Routine Fails() {
  co_await NextFrame{};
  throw std::runtime_error("bad step");
}

}  // namespace

class RoutineTest : public ::testing::Test {
 protected:
  // Declared before the engine, so destroyed after it: hooks that run during engine teardown can
  // still write here.
  Journal j;
  Engine e;
  Probe* owner = nullptr;
  void SetUp() override {
    e.SetMaxFrameTime(10.0f);  // waits of whole seconds in one frame
    owner = e.CreateObject("Owner")->AddComponent<Probe>();
  }
};

TEST_F(RoutineTest, FirstStepRunsInsideStartThenFramesThenScaledTime) {
  RoutineId id = owner->StartRoutine(Steps(&j, 1.0f));
  EXPECT_EQ(j.Joined(), "first");
  EXPECT_TRUE(owner->IsRoutineRunning(id));
  e.Tick(0.25f);
  EXPECT_EQ(j.Joined(), "first frame");
  // The wait began at 0.25 s, so these two ticks bring it to 0.75 s of the 1.0 s asked.
  e.Tick(0.5f);
  e.Tick(0.25f);
  EXPECT_EQ(j.Joined(), "first frame");
  e.Tick(0.25f);  // 1.0 s after the wait began
  EXPECT_EQ(j.Joined(), "first frame scaled");
  EXPECT_FALSE(owner->IsRoutineRunning(id));
}

TEST_F(RoutineTest, ScaledWaitPausesWithTimeScaleButRealtimeDoesNot) {
  owner->StartRoutine(Steps(&j, 0.5f));
  owner->StartRoutine(Realtime(&j, 0.5f));
  e.Tick(0.1f);
  e.time().timeScale = 0.0f;
  // One real second passes while scaled time stands still, so the 0.5 s real wait ends and the
  // scaled one has made no progress.
  for (int i = 0; i < 10; ++i) e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "first frame real");
  e.time().timeScale = 1.0f;
  e.Tick(0.5f);
  EXPECT_EQ(j.Joined(), "first frame real scaled");
}

TEST_F(RoutineTest, ConditionAndAnotherRoutine) {
  bool flag = false;
  owner->StartRoutine(Until(&j, &flag));
  owner->StartRoutine(Outer(&j, owner));
  for (int i = 0; i < 3; ++i) e.Tick(0.1f);  // the waiter resumes on the frame after the end
  EXPECT_EQ(j.Joined(), "first frame scaled outer");
  flag = true;
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "first frame scaled outer until");
}

TEST_F(RoutineTest, StoppedByHandleByDeactivationAndDestructionButNotByDisable) {
  RoutineId a = owner->StartRoutine(Steps(&j, 10.0f));
  owner->StopRoutine(a);
  EXPECT_FALSE(owner->IsRoutineRunning(a));

  RoutineId b = owner->StartRoutine(Steps(&j, 10.0f));
  owner->SetEnabled(false);
  e.Tick(0.1f);
  EXPECT_TRUE(owner->IsRoutineRunning(b));
  owner->gameObject().SetActive(false);
  EXPECT_FALSE(owner->IsRoutineRunning(b));

  owner->gameObject().SetActive(true);
  RoutineId c = owner->StartRoutine(Steps(&j, 10.0f));
  e.Destroy(&owner->gameObject());
  // Destroy only marks the object; this tick frees it, so the checks below ask the scheduler and
  // not the owner.
  e.Tick(0.1f);
  EXPECT_FALSE(e.scheduler().IsRunning(c));
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, RefusedOnInactiveObjectAndErrorsAreLogged) {
  LogCapture log;
  owner->gameObject().SetActive(false);
  // The coroutine is created before the start can be refused, so the empty journal also shows that
  // creation alone runs none of its body.
  EXPECT_FALSE(owner->StartRoutine(Steps(&j, 0.0f)));
  EXPECT_TRUE(j.calls.empty());
  owner->gameObject().SetActive(true);
  owner->StartRoutine(Fails());
  e.Tick(0.1f);
  EXPECT_TRUE(log.Contains("Owner: routine failed: bad step"));
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsByNameSurviveDeactivationAndDieWithTheObject) {
  e.types().Register<Probe>("Probe").Operation("Ping", &Probe::Ping);
  owner->journal = &j;
  owner->label = "P";
  owner->Invoke("Ping", 0.5f);
  EXPECT_TRUE(owner->IsInvoking("Ping"));
  owner->gameObject().SetActive(false);
  // Drops what earlier hooks wrote. The ticks then reach 0.3 s, short of the 0.5 s delay, and 0.6
  // s, past it.
  j.calls.clear();
  e.Tick(0.3f);
  EXPECT_TRUE(j.calls.empty());
  e.Tick(0.3f);
  EXPECT_EQ(j.Joined(), "P.Ping");

  owner->Invoke("Ping", 0.5f);
  e.Destroy(&owner->gameObject());
  j.calls.clear();
  // Long enough for the 0.5 s delay, yet just the destroy hook writes: the pending call went with
  // its object.
  e.Tick(1.0f);
  EXPECT_EQ(j.Joined(), "P.OnDestroy");
}

TEST_F(RoutineTest, DelayedCallOfUnknownOperationIsLogged) {
  LogCapture log;
  e.types().Register<Probe>("Probe");
  owner->Invoke("Missing", 0.0f);
  e.Tick(0.1f);
  EXPECT_TRUE(log.Contains("no operation 'Missing'"));
}

}  // namespace engine::test
