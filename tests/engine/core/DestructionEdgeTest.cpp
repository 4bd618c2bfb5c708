// Destruction reached twice, or from inside callbacks: every OnDestroy runs once and nothing
// freed is touched again (these run under AddressSanitizer).
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Scheduler.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

namespace {

// On its destruction spawns an object under its own (dying) object, or flushes at once.
class Spawner : public Behaviour {
 public:
  bool immediateChild = false;
  Journal* journal = nullptr;

 protected:
  void OnDestroy() override {
    Engine& e = gameObject().engine();
    auto* fx = e.CreateObject("fx", &gameObject());
    auto* p = fx->AddComponent<Probe>();
    p->journal = journal;
    if (immediateChild) {
      auto* other = e.Find("Other");
      if (other) e.DestroyImmediate(other);
    }
  }
};

Routine DestroysItsOwner(Behaviour* owner) {
  owner->gameObject().engine().DestroyImmediate(&owner->gameObject());
  co_await NextFrame{};
}

}  // namespace

TEST(DestructionEdges, OnDestroyRunsOnceWhenChildAndParentOrComponentAndObjectGoTogether) {
  Journal j;
  Engine e;
  auto* parent = e.CreateObject("P");
  auto* child = e.CreateObject("C", parent);
  child->AddComponent<Probe>()->journal = &j;
  auto* lone = e.CreateObject("L");
  auto* probe = lone->AddComponent<Probe>();
  probe->journal = &j;
  e.Tick(0.1f);
  j.calls.clear();
  e.Destroy(child);
  e.Destroy(parent);
  e.Destroy(probe);
  e.Destroy(lone);
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "C.OnDisable C.OnDestroy L.OnDisable L.OnDestroy");
}

TEST(DestructionEdges, ObjectsMadeOrMovedUnderADyingParentGoWithItAndNeverWake) {
  Journal j;
  Engine e;
  auto* dying = e.CreateObject("Dying");
  dying->AddComponent<Spawner>()->journal = &j;
  auto* kid = e.CreateObject("Kid", dying);
  kid->AddComponent<Probe>()->journal = &j;
  auto* elsewhere = e.CreateObject("Elsewhere");
  e.Tick(0.1f);
  j.calls.clear();
  e.Destroy(dying);
  kid->SetParent(elsewhere);  // moved while dying: still destroyed, once
  auto* late = e.CreateObject("Late");
  late->SetParent(dying);     // refused: a dying parent takes no children
  EXPECT_EQ(late->parent(), nullptr);
  e.Tick(0.1f);
  e.Tick(0.1f);  // the spawned fx was freed with its parent, not updated
  EXPECT_EQ(j.Joined(), "Kid.OnDisable Kid.OnDestroy");
  EXPECT_EQ(elsewhere->childCount(), 0u);
}

TEST(DestructionEdges, DestroyImmediateFromOnDestroyDuringAFlushIsDeferredToThatFlush) {
  Journal j;
  {
    Engine e;
    auto* a = e.CreateObject("A");
    a->AddComponent<Spawner>()->immediateChild = true;
    auto* other = e.CreateObject("Other");
    other->AddComponent<Probe>()->journal = &j;
    e.Tick(0.1f);
  }  // teardown flushes; the spawner's DestroyImmediate must not free what the flush still walks
  EXPECT_EQ(j.calls.back(), "Other.OnDestroy");
}

TEST(DestructionEdges, RoutineThatDestroysItsOwnerInItsFirstStepOutsideAFrame) {
  Engine e;
  auto* owner = e.CreateObject("Owner")->AddComponent<Probe>();
  owner->StartRoutine(DestroysItsOwner(owner));
  e.Tick(0.1f);
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
  EXPECT_EQ(e.Find("Owner"), nullptr);
}

}  // namespace engine::test
