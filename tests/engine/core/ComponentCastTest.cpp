// Lookups by type give what dynamic_cast gives, also for a second base at an offset and for
// types seen again after their first check (the remembered answer).
#include <gtest/gtest.h>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine::test {
namespace {

// Not a component type itself: looking it up has to cross from the component base to an unrelated
// one, which needs a virtual function here.
struct Openable {
  virtual ~Openable() = default;
  int openings = 0;
};
class Plain : public Behaviour {};
class Door : public Behaviour {
 public:
  double padding = 0;  // puts the second base further in
};
// Openable comes second, so its part of a Gate starts at a different address from the Gate itself.
class Gate : public Door, public Openable {};

TEST(ComponentCast, MatchesDynamicCastOnFirstAndLaterLookups) {
  Engine e;
  GameObject* a = e.CreateObject("A");
  Plain* plain = a->AddComponent<Plain>();
  Gate* gate = a->AddComponent<Gate>();
  GameObject* b = e.CreateObject("B");
  Door* door = b->AddComponent<Door>();
  // The first round asks about these types for the first time and the second repeats the
  // questions. Misses are repeated too, since a remembered "no" must hold as well as a remembered
  // "yes".
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(a->GetComponent<Door>(), gate);
    EXPECT_EQ(a->GetComponent<Openable>(), static_cast<Openable*>(gate));
    // The addresses must differ: a lookup that returned the component's own address unadjusted
    // would hand out a wrong Openable pointer.
    EXPECT_NE(static_cast<void*>(a->GetComponent<Openable>()), static_cast<void*>(gate));
    EXPECT_EQ(a->GetComponent<Gate>(), gate);
    EXPECT_EQ(a->GetComponent<Plain>(), plain);
    EXPECT_EQ(b->GetComponent<Door>(), door);
    EXPECT_EQ(b->GetComponent<Gate>(), nullptr);
    EXPECT_EQ(b->GetComponent<Openable>(), nullptr);
    EXPECT_EQ(b->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(a->GetComponents<Behaviour>().size(), 2u);
    EXPECT_EQ(e.FindObjectsOfType<Door>(), (std::vector<Door*>{gate, door}));
    EXPECT_EQ(e.FindObjectsOfType<Openable>(), (std::vector<Openable*>{gate}));
  }
}

TEST(ComponentCast, DestroyedAndInactiveStayOutAfterTheTypeIsKnown) {
  Engine e;
  GameObject* a = e.CreateObject("A");
  Gate* first = a->AddComponent<Gate>();
  GameObject* b = e.CreateObject("B");
  Gate* second = b->AddComponent<Gate>();
  // Makes the type known before anything changes, so the later lookups cannot rely on a first
  // check.
  ASSERT_EQ(e.FindObjectsOfType<Openable>().size(), 2u);
  b->SetActive(false);
  EXPECT_EQ(e.FindObjectsOfType<Openable>(), (std::vector<Openable*>{first}));
  EXPECT_EQ(e.FindObjectsOfType<Openable>(true).size(), 2u);
  e.Destroy(first);
  EXPECT_EQ(a->GetComponent<Openable>(), nullptr);
  // No tick has run since Destroy, yet the component is already left out, even when inactive
  // objects are asked for.
  EXPECT_EQ(e.FindObjectsOfType<Openable>(true), (std::vector<Openable*>{second}));
}

}  // namespace
}  // namespace engine::test
