/*
 * Exercises the child lookups, cached components, delayed calls and printing of MegaBehavior and
 * MegaObject on a small object tree. The fixture puts two objects with the same name under
 * different parents, so the object returned shows which kind of search ran. Lookup by name alone
 * goes through a map that the behaviour builds on first use, while lookup with a parent walks the
 * tree as it stands. Several tests therefore depend on whether an object was created before or
 * after the first lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/base/MegaObject.hpp"

namespace {

class Script : public MegaBehavior {};
class Marker : public engine::Behaviour {};

// Members initialise in declaration order, so the engine comes first and each parent precedes its
// children. First and Second sit under Root, and each holds one Dup.
class MegaBehaviorTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* root = e.CreateObject("Root");
  Script* script = root->AddComponent<Script>();
  engine::GameObject* first = e.CreateObject("First", root);
  engine::GameObject* second = e.CreateObject("Second", root);
  engine::GameObject* dupA = e.CreateObject("Dup", first);
  engine::GameObject* dupB = e.CreateObject("Dup", second);
};

// Pre-order visits First, dupA, Second, dupB, so dupB overwrites dupA in the map, while a parent
// search stops at dupA.
TEST_F(MegaBehaviorTest, SameNameLastInPreOrderWinsParentSearchFindsFirst) {
  EXPECT_EQ(script->GetChild("Dup"), dupB);
  EXPECT_EQ(MegaBehavior::GetChild("Dup", first), dupA);
  EXPECT_EQ(MegaBehavior::GetChild("Dup", root), dupA);
  EXPECT_EQ(MegaBehavior::GetChild("Dup", nullptr), nullptr);
}

TEST_F(MegaBehaviorTest, MapIsBuiltOnceLaterChildrenOnlyByParentSearch) {
  // This lookup builds the map, which is why Late, created afterwards, is not in it.
  script->GetChild("First");
  auto* late = e.CreateObject("Late", second);
  EXPECT_THROW(script->GetChild("Late"), std::out_of_range);
  EXPECT_EQ(MegaBehavior::GetChild("Late", root), late);
  EXPECT_EQ(script->GetMegaChild("Late"), nullptr);
}

TEST_F(MegaBehaviorTest, TypedLookupsFailWithTheFixedMessage) {
  e.types().Register<Marker>("Marker");
  dupA->AddComponent<Marker>();
  try {
    script->GetChild<Marker>("Nobody");
    FAIL();
  } catch (const NoChildError& err) {
    EXPECT_STREQ(err.what(), "No child with name 'Nobody'");
  }
  // The parent here is dupB, which has no Marker and no children, so the typed lookup has nothing
  // to return.
  EXPECT_THROW(script->GetChild<Marker>("Dup", second->GetChild(0)), NoChildError);
  EXPECT_NE(script->GetChild<Marker>("Dup", first), nullptr);
  EXPECT_THROW(script->GetChild<Marker>(), NoChildError);  // by its type name "Marker"
  auto* named = e.CreateObject("Marker", dupB);
  named->AddComponent<Marker>();
  // The map in script predates the new object, so a fresh Script is needed to build one that
  // contains it.
  auto* s2 = root->AddComponent<Script>();
  EXPECT_NE(s2->GetChild<Marker>(), nullptr);
}

TEST_F(MegaBehaviorTest, DestroyedChildReadsAsNoneNotDangling) {
  script->GetChild("First");
  e.Destroy(dupB);
  e.Tick(0.0f);
  // The name is still in the map, so the answer is null and not the out_of_range thrown for an
  // unknown name.
  EXPECT_EQ(script->GetChild("Dup"), nullptr);
}

TEST_F(MegaBehaviorTest, MegaChildIsAddedOnceAndKept) {
  MegaObject* m = script->GetMegaChild("First");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(script->GetMegaChild("First"), m);
  EXPECT_EQ(first->GetComponents<MegaObject>().size(), 1u);
  MegaObject* added = script->GetMegaChild("Dup", second);
  EXPECT_EQ(added, dupB->GetComponent<MegaObject>());
}

TEST_F(MegaBehaviorTest, MegaObjectChildrenMapAddsMegaObjectsAndCachesComponents) {
  auto* mo = root->AddComponent<MegaObject>();
  MegaObject* dup = mo->children().At("Dup");
  EXPECT_EQ(dup, dupB->GetComponent<MegaObject>());
  // Building the map adds a MegaObject to dupA too, although only dupB is kept under the shared
  // name.
  EXPECT_NE(dupA->GetComponent<MegaObject>(), nullptr);
  EXPECT_EQ(mo->rectTransform(), nullptr);
  auto* rt = root->AddComponent<engine::RectTransform>();
  rt->sizeDelta = {30, 20};
  EXPECT_EQ(mo->rectTransform(), rt);  // a missing component is looked up again
  EXPECT_EQ(mo->GetSize(), glm::vec3(30, 20, 0));
}

TEST_F(MegaBehaviorTest, PrintJoinsValues) {
  engine::LogCapture log;
  script->print(1, "a", 2.5);
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text, "1, a, 2.5");
}

TEST_F(MegaBehaviorTest, PerformWithDelayNeverRunsWhenDestroyedFirst) {
  e.SetMaxFrameTime(1.0f);  // whole seconds per frame
  int calls = 0;
  // The steps of 1 and 10 show which callback ran if the total is wrong. Root dies one second into
  // the two-second delay, which must silence its own script and the one on its child.
  script->PerformWithDelay(2.0f, [&] { ++calls; });
  auto* other = second->AddComponent<Script>();
  other->PerformWithDelay(2.0f, [&] { calls += 10; });
  e.Tick(1.0f);
  e.Destroy(root);
  e.Tick(1.0f);
  e.Tick(1.0f);
  EXPECT_EQ(calls, 0);

  // The same delay on a living object does fire, which proves that the zero above comes from the
  // destruction.
  auto* keep = e.CreateObject("Keep")->AddComponent<Script>();
  keep->PerformWithDelay(2.0f, [&] { ++calls; });
  e.Tick(1.0f);
  e.Tick(1.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
