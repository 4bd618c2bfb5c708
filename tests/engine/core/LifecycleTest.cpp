/*
 * Drives an Engine one Tick at a time and checks which callbacks ran, in which order and on which
 * frame. Where order matters, a Probe writes to a local Journal and the joined text is compared,
 * so a missing, extra or swapped call fails alike. The Hierarchy tests cover lookups, component
 * searches and reparenting, which take effect at once and need no Tick.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

TEST(Lifecycle, ActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  auto* p = e.CreateObject("A")->AddComponent<Probe>();
  p->journal = &j;  // set after Awake; record from here on
  EXPECT_EQ(j.Joined(), "");
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "A.Start A.Update");
  e.Tick(0.1f);
  EXPECT_EQ(p->updates, 2);
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  auto* parent = e.CreateObject("Parent");
  parent->SetActive(false);
  auto* child = e.CreateObject("Child", parent);
  auto* p = child->AddComponent<Probe>();
  // Awake was held back because the parent is inactive, so a journal attached only now still
  // catches it.
  p->journal = &j;
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "");
  EXPECT_FALSE(child->activeInHierarchy());
  // An object's own switch is separate from the state it inherits: only the parent was turned off.
  EXPECT_TRUE(child->activeSelf());
  parent->SetActive(true);
  EXPECT_EQ(j.Joined(), "Child.Awake Child.OnEnable");
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "Child.Awake Child.OnEnable Child.Start Child.Update");
  parent->SetActive(false);
  // The journal still holds the earlier calls, so just the last one is compared.
  EXPECT_EQ(j.calls.back(), "Child.OnDisable");
}

TEST(Lifecycle, DisabledComponentIsNotStartedUntilEnabled) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  auto* go = e.CreateObject("A");
  auto* p = go->AddComponent<Probe>();
  p->journal = &j;
  p->SetEnabled(false);
  e.Tick(0.1f);
  // Awake and OnEnable ran inside AddComponent, before the journal was attached. Start is missing
  // because the frame passed over a disabled component.
  EXPECT_EQ(j.Joined(), "A.OnDisable");
  p->SetEnabled(true);
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "A.OnDisable A.OnEnable A.Start A.Update");
}

// An object made during an update starts (and updates) only on the next frame.
class Spawner : public Behaviour {
 public:
  Journal* journal = nullptr;
  // Limits the spawning to one object. Without it the second Tick would add another "spawned" to
  // the expected text.
  bool done = false;

 protected:
  void Update() override {
    if (done) return;
    done = true;
    auto* p = gameObject().engine().CreateObject("Spawned")->AddComponent<Probe>();
    p->journal = journal;
    journal->Add("spawned");
  }
};

TEST(Lifecycle, ObjectMadeMidFrameStartsNextFrame) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  e.CreateObject("S")->AddComponent<Spawner>()->journal = &j;
  e.Tick(0.1f);
  // The new probe had its journal before this frame ended, so a Start in the same frame would show
  // up here.
  EXPECT_EQ(j.Joined(), "spawned");
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "spawned Spawned.Start Spawned.Update");
}

TEST(Lifecycle, DestructionIsDeferredButHiddenAtOnceChildrenFirst) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  auto* root = e.CreateObject("Root");
  auto* child = e.CreateObject("Child", root);
  auto* rp = root->AddComponent<Probe>();
  auto* cp = child->AddComponent<Probe>();
  rp->journal = cp->journal = &j;
  e.Tick(0.1f);
  j.calls.clear();
  // Handles are taken before the destruction because they can be asked afterwards whether their
  // target is gone, which a raw pointer can't tell.
  Handle<Probe> handle(cp);
  Handle<GameObject> goHandle(child);

  e.Destroy(root);
  // Handles and lookups give up on the objects as soon as Destroy is called, and the child goes
  // with its root.
  EXPECT_FALSE(handle);
  EXPECT_FALSE(goHandle);
  EXPECT_EQ(e.Find("Child"), nullptr);
  EXPECT_EQ(e.Find("Root"), nullptr);
  EXPECT_TRUE(j.calls.empty());  // nothing runs until the end of the frame

  e.Tick(0.1f);
  // The child finishes both of its calls before the root begins. No Update appears, so objects
  // waiting for destruction are skipped by the frame that removes them.
  EXPECT_EQ(j.Joined(), "Child.OnDisable Child.OnDestroy Root.OnDisable Root.OnDestroy");
  EXPECT_EQ(e.AllRoots().size(), 0u);
}

TEST(Lifecycle, DestroyedComponentLeavesItsObject) {
  Engine e;
  auto* go = e.CreateObject("A");
  auto* p = go->AddComponent<Probe>();
  e.Destroy(p);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  e.Tick(0.1f);
  // GetComponent hid the component at once, but the count is checked only after the Tick that
  // really removes it.
  EXPECT_EQ(go->componentCount(), 0u);
}

TEST(Lifecycle, ErrorInCallbackIsLoggedWithObjectNameAndFrameGoesOn) {
  Engine e;
  LogCapture log;
  auto* bad = e.CreateObject("Bad")->AddComponent<Probe>();
  bad->throwInUpdate = true;
  auto* good = e.CreateObject("Good")->AddComponent<Probe>();
  e.Tick(0.1f);
  // The message is built from the object's name, the callback and the exception's text. Good was
  // made after Bad, yet still gets its update in the same frame.
  EXPECT_TRUE(log.Contains("Bad: Update: boom"));
  EXPECT_EQ(good->updates, 1);
}

TEST(Lifecycle, HandlesOfFreedSlotsNeverResolveToNewObjects) {
  Engine e;
  auto* a = e.CreateObject("A");
  Handle<GameObject> h(a);
  e.Destroy(a);
  // A frame of zero length is enough to carry out the destruction and free the slot.
  e.Tick(0.0f);
  auto* b = e.CreateObject("B");  // likely reuses the slot
  EXPECT_FALSE(h);
  EXPECT_EQ(Handle<GameObject>(b).Get(), b);
}

TEST(Hierarchy, LookupsPathsTagsAndSiblingOrder) {
  Engine e;
  auto* ui = e.CreateObject("UI");
  auto* windows = e.CreateObject("Windows", ui);
  auto* shop = e.CreateObject("Shop", windows);
  auto* other = e.CreateObject("Other", ui);
  shop->SetTag("Window");
  EXPECT_EQ(e.Find("Shop"), shop);
  EXPECT_EQ(e.Find("UI/Windows/Shop"), shop);
  EXPECT_EQ(ui->Find("Windows/Shop"), shop);
  EXPECT_EQ(e.FindWithTag("Window"), shop);
  // Shop's own switch stays on; an inactive ancestor is enough to hide it.
  windows->SetActive(false);
  EXPECT_EQ(e.Find("Shop"), nullptr);  // lookups see active objects only
  EXPECT_EQ(e.FindWithTag("Window"), nullptr);
  EXPECT_EQ(other->GetSiblingIndex(), 1u);
  // Other was the second child of UI, after Windows. Moving it to 0 puts it in front.
  other->SetSiblingIndex(0);
  EXPECT_EQ(ui->GetChild(0), other);
}

TEST(Hierarchy, ComponentsInChildrenArePreOrderAndSubclassesMatch) {
  Engine e;
  struct Special : Probe {};
  auto* root = e.CreateObject("R");
  auto* a = e.CreateObject("A", root);
  auto* a1 = e.CreateObject("A1", a);
  auto* b = e.CreateObject("B", root);
  auto* s1 = a1->AddComponent<Special>();
  auto* s2 = b->AddComponent<Probe>();
  // The walk goes R, A, A1, B, so the deeper s1 comes before s2, which sits on a direct child of
  // the root.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), s1);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{s1, s2}));
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), s2);
  // Passing true takes in inactive objects, which brings back s1 under the inactive A.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), s1);
  EXPECT_EQ(e.FindObjectsOfType<Probe>(true).size(), 2u);
}

TEST(Hierarchy, ReparentKeepsWorldPlacementOrLocal) {
  Engine e;
  auto* p = e.CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  auto* c = e.CreateObject("C");
  c->transform().SetLocalPosition({1, 2, 3});
  // True keeps the world position, so the local x becomes 1 - 10 = -9.
  c->SetParent(p, true);
  EXPECT_NEAR(c->transform().position().x, 1.0f, 1e-5);
  EXPECT_NEAR(c->transform().localPosition().x, -9.0f, 1e-5);
  // False keeps the local values instead: -9 under P becomes -9 in the world.
  c->SetParent(nullptr, false);
  EXPECT_NEAR(c->transform().position().x, -9.0f, 1e-5);
  p->SetParent(c);
  c->SetParent(p);  // refused: a cycle
  EXPECT_EQ(c->parent(), nullptr);
}

TEST(Lifecycle, ReparentUnderInactiveParentDisables) {
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  auto* hidden = e.CreateObject("Hidden");
  hidden->SetActive(false);
  auto* go = e.CreateObject("A");
  go->AddComponent<Probe>()->journal = &j;
  go->SetParent(hidden);
  // Moving under an inactive parent runs OnDisable within SetParent itself; no Tick has happened
  // yet.
  EXPECT_EQ(j.Joined(), "A.OnDisable");
  EXPECT_FALSE(go->activeInHierarchy());
}

}  // namespace engine::test
