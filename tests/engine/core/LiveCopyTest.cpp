/*
 * Checks that Instantiate copies a live object tree with the values it has now, not those it was
 * made with. The fixture builds a hand holding an axe with two children, registers the types, then
 * changes fields at run time. The registered fields and CopyState entries tell the copy what to
 * carry, and references into the tree are turned towards the copied objects while outer ones stay.
 * Registration has to come before Instantiate, since one unregistered component makes the whole
 * copy refused.
 */
#include <gtest/gtest.h>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/canvas/Button.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/TrailRenderer.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

// A weapon model's script: plain values, references inside and outside its tree.
class Weapon : public Behaviour {
 public:
  float damage = 1.0f;
  std::string label;
  Handle<GameObject> muzzle;          // inside the copied tree
  Handle<GameObject> owner;           // outside it
  Handle<Probe> probe;                // a component inside
  // References held in a list have to be re-pointed one by one, just like the single handles.
  std::vector<Handle<GameObject>> parts;
  int secret = 0;                     // run-time state no content field names
  // Keeps the damage Awake saw. -1 means Awake never ran, and 1 that it ran before the copied
  // value was in place.
  float damageAtAwake = -1.0f;
  int awakes = 0;

 protected:
  void Awake() override {
    ++awakes;
    damageAtAwake = damage;  // fields are in place before the copy wakes
  }
};

class Plain : public Component {};  // registered nowhere

class LiveCopyTest : public ::testing::Test {
 protected:
  Journal j;  // outlives the engine, whose teardown still records
  Engine e;
  // These initialisers run in the order they are declared: the engine first, then parents before
  // children, then the components on them. Reordering the members would use an object before it
  // exists. They also run before SetUp, so the original components wake with their default values.
  GameObject* hand = e.CreateObject("RightHand");
  GameObject* model = e.CreateObject("axe", hand);
  GameObject* muzzle = e.CreateObject("MuzzlePoint", model);
  GameObject* sleeper = e.CreateObject("Sleeper", model);
  Weapon* weapon = model->AddComponent<Weapon>();
  Probe* probe = muzzle->AddComponent<Probe>();

  void SetUp() override {
    RegisterEngineTypes(e.types());
    // The journal is not registered, so a copied probe starts without one and a test must attach
    // it by hand. Registering Ping as an operation lets a button call it by name.
    e.types().Register<Probe>("Probe").Field("label", &Probe::label).Operation("Ping", &Probe::Ping);
    // The secret has no field, so only the CopyState function carries it across.
    e.types()
        .Register<Weapon>("Weapon")
        .Field("damage", &Weapon::damage)
        .Field("label", &Weapon::label)
        .Field("muzzle", &Weapon::muzzle)
        .Field("owner", &Weapon::owner)
        .Field("probe", &Weapon::probe)
        .Field("parts", &Weapon::parts)
        .CopyState("secret", [](const Weapon& from, Weapon& to, const CopyMap&) { to.secret = from.secret; });
    hand->transform().SetPosition({1, 2, 3});
    // The hand's scale doubles the model's offset, so the axe stands at x = 1 + 2 * 0.5 = 2 in the
    // world. World and local placement therefore differ, which the placement test needs.
    hand->transform().SetLocalScale({2, 2, 2});
    model->transform().SetLocalPosition({0.5f, 0, 0});
    model->transform().SetLocalEulerAngles({0, 90, 0});
    model->SetTag("Weapon");
    model->SetLayer(14);
    weapon->muzzle = muzzle;
    weapon->owner = hand;
    weapon->probe = probe;
    // One reference inside the tree and one outside, so a single list shows both treatments.
    weapon->parts = {muzzle, hand};
    // Switched off before the probe is added, so that probe never wakes in the original.
    sleeper->SetActive(false);
    sleeper->AddComponent<Probe>();
    // Changed at run time, after any content was read: the copy takes these.
    weapon->damage = 7.5f;
    weapon->label = "sharp";
    weapon->secret = 42;
    probe->label = "muzzle probe";
  }
};

TEST_F(LiveCopyTest, CopiesTheTreeAsItIsNow) {
  GameObject* copy = e.Instantiate(*model);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->name(), "axe");
  EXPECT_EQ(copy->tag(), "Weapon");
  EXPECT_EQ(copy->layer(), 14);
  ASSERT_EQ(copy->childCount(), 2u);
  auto* w = copy->GetComponent<Weapon>();
  ASSERT_NE(w, nullptr);
  // The lookup must find a new component, not the original's; otherwise the value checks below
  // would prove nothing.
  EXPECT_NE(w, weapon);
  EXPECT_EQ(w->damage, 7.5f);
  EXPECT_EQ(w->label, "sharp");
  EXPECT_EQ(w->secret, 42);
  EXPECT_EQ(w->damageAtAwake, 7.5f);
  EXPECT_EQ(w->awakes, 1);
  EXPECT_EQ(weapon->awakes, 1);  // the original is untouched
  // Inner references re-pointed, the outer one kept.
  GameObject* copiedMuzzle = copy->Find("MuzzlePoint");
  ASSERT_NE(copiedMuzzle, nullptr);
  EXPECT_NE(copiedMuzzle, muzzle);
  EXPECT_EQ(w->muzzle.Get(), copiedMuzzle);
  EXPECT_EQ(w->owner.Get(), hand);
  // A handle to a component is re-pointed as well, to the matching component on the copied child.
  EXPECT_EQ(w->probe.Get(), copiedMuzzle->GetComponent<Probe>());
  EXPECT_EQ(w->probe->label, "muzzle probe");
  ASSERT_EQ(w->parts.size(), 2u);
  EXPECT_EQ(w->parts[0].Get(), copiedMuzzle);
  EXPECT_EQ(w->parts[1].Get(), hand);
  // The original still refers to its own.
  EXPECT_EQ(weapon->muzzle.Get(), muzzle);
}

TEST_F(LiveCopyTest, PlacementWithAndWithoutParent) {
  // No parent: a root where the original is in the world.
  GameObject* loose = e.Instantiate(*model);
  const glm::vec3 world = model->transform().position();
  EXPECT_NEAR(glm::distance(loose->transform().position(), world), 0.0f, 1e-5f);
  // The model's own scale is 1 and the hand's is 2. A copy without a parent has to take the
  // product as its own scale to look the same.
  EXPECT_NEAR(glm::distance(loose->transform().lossyScale(), glm::vec3(2)), 0.0f, 1e-5f);
  // The dot product of two equal unit quaternions is 1.
  EXPECT_NEAR(glm::dot(loose->transform().rotation(), model->transform().rotation()), 1.0f, 1e-5f);
  EXPECT_EQ(loose->scene(), hand->scene());
  // Under a parent: the original's local placement.
  GameObject* other = e.CreateObject("OtherHand");
  other->transform().SetPosition({-5, 0, 0});
  GameObject* held = e.Instantiate(*model, other);
  EXPECT_EQ(held->parent(), other);
  EXPECT_EQ(held->transform().localPosition(), model->transform().localPosition());
  // OtherHand has scale 1, so the offset counts once: -5 + 0.5 = -4.5.
  EXPECT_NEAR(held->transform().position().x, -4.5f, 1e-5f);
}

TEST_F(LiveCopyTest, ActiveFlagsAndEnableSwitchesAreCopied) {
  auto* outline = model->AddComponent<Outline>();
  outline->SetHighlighted(true);
  outline->SetGlowStrength(0.4f);
  // Disabled after its values are set, to show that the switch travels along with the fields.
  outline->SetEnabled(false);
  GameObject* copy = e.Instantiate(*model);
  GameObject* copiedSleeper = copy->Find("Sleeper");
  ASSERT_NE(copiedSleeper, nullptr);
  EXPECT_FALSE(copiedSleeper->activeSelf());
  EXPECT_FALSE(copiedSleeper->activeInHierarchy());
  auto* o = copy->GetComponent<Outline>();
  ASSERT_NE(o, nullptr);
  EXPECT_FALSE(o->enabled());
  EXPECT_TRUE(o->highlighted);
  EXPECT_FLOAT_EQ(o->glowStrength, 0.4f);
  // The inactive child is asleep until activated, then wakes like any object.
  auto* sleeperProbe = copiedSleeper->GetComponent<Probe>();
  // The copied probe hasn't woken yet, so a journal attached now still sees its Awake.
  sleeperProbe->journal = &j;
  e.Tick(0.1f);
  EXPECT_EQ(j.Joined(), "");
  copiedSleeper->SetActive(true);
  EXPECT_EQ(j.Joined(), "Sleeper.Awake Sleeper.OnEnable");
  // A copy of an inactive original is inactive and asleep.
  model->SetActive(false);
  GameObject* off = e.Instantiate(*model);
  EXPECT_FALSE(off->activeSelf());
  // The count is not copied from the original, which woke once. The new component starts at 0 and
  // stays there while its object is inactive.
  EXPECT_EQ(off->GetComponent<Weapon>()->awakes, 0);
}

TEST_F(LiveCopyTest, CopiedTrailDrawsWithItsOwnMaterial) {
  auto* trail = model->AddComponent<TrailRenderer>();
  trail->material()->color = Color{1, 0.5f, 0, 0.7f};
  trail->size = {1, 2, 3};
  GameObject* copy = e.Instantiate(*model);
  auto* t = copy->GetComponent<TrailRenderer>();
  EXPECT_EQ(t->material()->color, (Color{1, 0.5f, 0, 0.7f}));
  // Equal colour but separate materials: recolouring one trail must not change the other.
  EXPECT_NE(t->material(), trail->material());
  EXPECT_EQ(t->size, glm::vec3(1, 2, 3));  // a Renderer field
}

TEST_F(LiveCopyTest, CheckedFieldsAreCopiedToo) {
  // Fields read through a checking reader carry their current value like plain ones.
  auto* capsule = model->AddComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->direction = 2;
  capsule->isTrigger = true;
  // Placed on a child, so the check also covers components deeper in the tree.
  auto* box = muzzle->AddComponent<BoxCollider>();
  box->size = {0.1f, 0.2f, 0.3f};
  GameObject* copy = e.Instantiate(*model);
  auto* c = copy->GetComponent<CapsuleCollider>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->radius, 0.3f);
  EXPECT_EQ(c->height, 1.8f);
  EXPECT_EQ(c->direction, 2);
  EXPECT_TRUE(c->isTrigger);
  EXPECT_EQ(copy->Find("MuzzlePoint")->GetComponent<BoxCollider>()->size, glm::vec3(0.1f, 0.2f, 0.3f));
}

TEST_F(LiveCopyTest, DyingPartsAreLeftOut) {
  // No Tick follows, so Sleeper has not been removed yet when the copy is made. The copy must skip
  // it by its state.
  e.Destroy(sleeper);
  GameObject* copy = e.Instantiate(*model);
  EXPECT_EQ(copy->childCount(), 1u);
  EXPECT_EQ(copy->Find("Sleeper"), nullptr);
}

TEST_F(LiveCopyTest, RefusalsMakeNothing) {
  LogCapture log;
  const std::size_t rootsBefore = e.AllRoots().size();
  // The unregistered component sits on an inactive child, and even that refuses the whole tree
  // rather than dropping one part.
  sleeper->AddComponent<Plain>();
  EXPECT_EQ(e.Instantiate(*model), nullptr);
  EXPECT_TRUE(log.Contains("unregistered type"));
  EXPECT_EQ(e.AllRoots().size(), rootsBefore);
  // Destruction waits for a Tick, so the reference to the model is still valid in the next call.
  // The model is no root, so the count of roots stays the same.
  e.Destroy(model);
  EXPECT_EQ(e.Instantiate(*model), nullptr);
  EXPECT_TRUE(log.Contains("being destroyed"));
  EXPECT_EQ(e.AllRoots().size(), rootsBefore);
}

TEST_F(LiveCopyTest, CopyUnderADyingParentNeverWakes) {
  GameObject* parent = e.CreateObject("Doomed");
  e.Destroy(parent);
  GameObject* copy = e.Instantiate(*model, parent);
  // The copy is still made and returned, unlike in the refused cases, but it shares its parent's
  // fate from the start.
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsAlive());
  e.Tick(0.1f);  // flushed with its parent, no crash
  EXPECT_EQ(e.Find("Doomed"), nullptr);
}

TEST_F(LiveCopyTest, CopyInsideItsOwnOriginalDoesNotRecurse) {
  // The new parent lies inside the tree being copied. If the walk met the copy as a child of
  // MuzzlePoint, it would go on copying its own output.
  GameObject* copy = e.Instantiate(*model, muzzle);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), muzzle);
  EXPECT_EQ(copy->Find("MuzzlePoint")->childCount(), 0u);
}

TEST_F(LiveCopyTest, CopiedButtonCallsIntoTheCopyAndLeavesCodeListenersBehind) {
  auto* button = model->AddComponent<Button>();
  probe->journal = &j;
  probe->label = "original";
  // A wired call is stored as a target and an operation name, so the copy can aim it at its own
  // probe. The lambda added below stays with the original button.
  button->onClick.AddWiredCall(*probe, "Ping");
  int codeCalls = 0;
  button->onClick.AddListener([&codeCalls] { ++codeCalls; });
  GameObject* copy = e.Instantiate(*model);
  auto* copiedProbe = copy->Find("MuzzlePoint")->GetComponent<Probe>();
  copiedProbe->journal = &j;
  // The copy brought the label "original" along; renaming it lets the journal tell the two probes
  // apart.
  copiedProbe->label = "copy";
  copy->GetComponent<Button>()->onClick.Invoke();
  EXPECT_EQ(j.Joined(), "copy.Ping");
  EXPECT_EQ(codeCalls, 0);
  button->onClick.Invoke();
  EXPECT_EQ(j.Joined(), "copy.Ping original.Ping");
  EXPECT_EQ(codeCalls, 1);
}

TEST_F(LiveCopyTest, UiCopyKeepsItsPlaceFromItsAnchorsInTheNewParent) {
  // Fixes the screen size, so the canvas doesn't depend on the machine running the test.
  ScopedScreen screen(1920, 1080);
  GameObject* canvas = MakeCanvas(e);
  GameObject* badge = e.CreateObject("Badge", canvas);
  auto* rt = badge->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = glm::vec2(1.0f);  // the top right corner
  rt->sizeDelta = {80, 40};
  rt->SetAnchoredPosition({-100, -50});
  e.Tick(0.1f);
  GameObject* copy = e.Instantiate(*badge, canvas);
  ASSERT_NE(copy, nullptr);
  e.Tick(0.1f);
  auto* crt = copy->GetComponent<RectTransform>();
  EXPECT_EQ(crt->anchoredPosition(), glm::vec2(-100, -50));
  // Same parent, anchors and offset, so both badges must land on the same spot once a frame has
  // run.
  EXPECT_EQ(crt->GetWorldRect().x, rt->GetWorldRect().x);
  EXPECT_EQ(crt->GetWorldRect().y, rt->GetWorldRect().y);
}

}  // namespace engine::test
