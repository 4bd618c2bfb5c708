/*
 * Writes small scene and template files into a temporary folder, loads them through the engine and
 * checks the objects that come out. The fixture gives each test its own folder and engine, and
 * registers two component types before any load, because the JSON names components and fields by
 * their registered names. Loading builds the tree, fills fields, resolves references and then
 * wakes components, and Door records what it saw at that moment. Ticks drive the rest: background
 * loads advance, first updates run and removed objects are gone after one. A load that fails must
 * leave the current world as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/core/Probe.hpp"

namespace engine::test {

// Carries one field of each kind the scenes set, plus a record of the state its Awake found.
// Fields are public so that the registry can take their member pointers.
class Door : public Behaviour {
 public:
  float speed = 0;
  std::string label;
  std::vector<int> codes;
  Handle<GameObject> target;
  Handle<Probe> probe;
  // Tells three outcomes apart: -1 means Awake has not run, -2 means it ran with an unresolved
  // probe, and 0 or more is the probe's update count at that time. The tests expect 0.
  int awakeProbeUpdates = -1;

 protected:
  void Awake() override {
    // References are resolved before anything wakes.
    awakeProbeUpdates = probe ? probe->updates : -2;
  }
};

class SceneLoadTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  Journal j;
  Engine e;

  void SetUp() override {
    char tmpl[] = "/tmp/valdra-scene-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "scenes");
    // An output stream does not create folders, so those used by Write must exist first; otherwise
    // the write fails silently and the load reports a missing file.
    std::filesystem::create_directories(root / "resources/ui");
    e.scenes().SetContentRoot(root.string());
    e.types().Register<Probe>("Probe").Field("label", &Probe::label);
    e.types().Register<Door>("Door").Field("speed", &Door::speed).Field("label", &Door::label)
        .Field("codes", &Door::codes).Field("target", &Door::target).Field("probe", &Door::probe);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

TEST_F(SceneLoadTest, BuildsTreeSetsFieldsResolvesReferencesThenWakes) {
  // "Gate" points into another root's child, and that child is inactive, so the reference has to
  // be resolved over the whole tree and without regard to the active flag.
  Write("scenes/Base.json", R"({"objects": [
    {"name": "Windows", "tag": "UI", "position": [1, 2, 3], "children": [
       {"name": "Shop", "active": false, "components": [{"type": "Probe", "label": "shop"}]}]},
    {"name": "Gate", "layer": 8, "components": [
       {"type": "Door", "speed": 2.5, "label": "north", "codes": [3, 5],
        "target": {"ref": "Windows/Shop"}, "probe": {"ref": "Windows/Shop", "component": "Probe"}}]}
  ]})");
  Scene& s = e.scenes().LoadScene("Base");
  EXPECT_EQ(e.scenes().activeScene(), &s);
  auto* gate = e.Find("Gate");
  ASSERT_NE(gate, nullptr);
  auto* door = gate->GetComponent<Door>();
  EXPECT_FLOAT_EQ(door->speed, 2.5f);
  EXPECT_EQ(door->codes, (std::vector<int>{3, 5}));
  EXPECT_EQ(door->target->name(), "Shop");
  EXPECT_EQ(door->probe->label, "shop");
  // Zero shows both that the handle was already set in Awake and that the Probe had not been
  // updated by then.
  EXPECT_EQ(door->awakeProbeUpdates, 0);
  EXPECT_EQ(gate->layer(), 8);
  EXPECT_FALSE(door->target->activeSelf());
  EXPECT_EQ(e.FindWithTag("UI")->transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(SceneLoadTest, ContentErrorsNameFileAndPlace) {
  struct Case {
    const char* body;
    const char* message;
  } cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
       "scenes/Bad.json: objects[0]/A.components[0]: unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "sped": 1}]}]})",
       "scenes/Bad.json: objects[0]/A.components[0].sped: unknown field 'sped' of 'Door'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "speed": "fast"}]}]})",
       "scenes/Bad.json: objects[0]/A.components[0].speed: expected a number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Door", "target": {"ref": "B"}}]}]})",
       "scenes/Bad.json: objects[0]/A.components[0].target: no object at 'B'"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "scenes/Bad.json: objects[0]: unknown key 'colour'"},
      {R"({"objects": [)", "scenes/Bad.json: not valid JSON"},
  };
  for (const auto& c : cases) {
    Write("scenes/Bad.json", c.body);
    try {
      e.scenes().LoadScene("Bad");
      ADD_FAILURE() << "loaded: " << c.body;
    } catch (const ContentError& err) {
      // Compares the whole text, so the form of the place is fixed too: root index, object name,
      // component index, then field, as in objects[0]/A.components[0].speed.
      EXPECT_EQ(std::string(err.what()), c.message);
    }
    // The name is reused by each case, and none may leave a half-built scene registered under it.
    EXPECT_EQ(e.scenes().GetSceneByName("Bad"), nullptr);
  }
  EXPECT_THROW(e.scenes().LoadScene("../etc"), ContentError);
}

TEST_F(SceneLoadTest, SingleLoadReplacesScenesButKeepsPersistentObjects) {
  Write("scenes/One.json", R"({"objects": [{"name": "Keep", "components": [{"type": "Probe"}]}, {"name": "Drop"}]})");
  Write("scenes/Two.json", R"({"objects": [{"name": "New"}]})");
  e.scenes().LoadScene("One");
  // Must come before the second load, which replaces the loaded scenes because no mode is given.
  // "Drop" gets no such call and serves as the counterexample.
  e.Find("Keep")->DontDestroyOnLoad();
  e.scenes().LoadScene("Two");
  e.Tick(0.1f);
  EXPECT_NE(e.Find("Keep"), nullptr);
  EXPECT_EQ(e.Find("Drop"), nullptr);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Two");
  // The kept object does not keep "One" in the list, nor does whatever holds it count as a loaded
  // scene.
  EXPECT_EQ(e.scenes().loadedScenes().size(), 1u);
}

TEST_F(SceneLoadTest, BrokenSingleLoadKeepsTheCurrentWorld) {
  Write("scenes/Good.json", R"({"objects": [{"name": "Here"}]})");
  Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  e.scenes().LoadScene("Good");
  EXPECT_THROW(e.scenes().LoadScene("Broken"), ContentError);
  // A tick lets removals take effect, so a "Here" wrongly marked for removal by the failed load
  // would be missing below.
  e.Tick(0.1f);
  EXPECT_NE(e.Find("Here"), nullptr);
  EXPECT_EQ(e.scenes().activeScene()->name(), "Good");
}

TEST_F(SceneLoadTest, BackgroundLoadHoldsAtNinetyUntilAllowedAndWakesBeforeStart) {
  Write("scenes/Level.json", R"({"objects": [{"name": "L", "components": [{"type": "Probe", "label": "L"}]}]})");
  auto op = e.scenes().LoadSceneAsync("Level", LoadSceneMode::Additive);
  // Cleared before the first tick, so the load cannot activate however quickly the file is read.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed = [&](AsyncOperation& o) {
    completed = true;
    auto* p = o.scene->Find("L")->GetComponent<Probe>();
    EXPECT_EQ(p->updates, 0);  // woken, not yet started
  };
  // More ticks than the load needs. Progress then rests at 0.9, the operation is not done, and the
  // objects cannot be found through the engine.
  for (int i = 0; i < 5; ++i) e.Tick(0.1f);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e.Find("L"), nullptr);
  op->allowSceneActivation = true;
  e.Tick(0.1f);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  e.Tick(0.1f);
  // The callback saw 0 updates during the activating tick, and exactly 1 after the next one means
  // the component was not updated later in that first tick.
  EXPECT_EQ(e.Find("L")->GetComponent<Probe>()->updates, 1);

  // Unloading hides the objects at once, but the operation is done only after a tick. By then the
  // handle in `op` tests false, so it must not be dereferenced any more.
  auto unload = e.scenes().UnloadSceneAsync(*op->scene);
  EXPECT_EQ(e.Find("L"), nullptr);
  e.Tick(0.1f);
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(op->scene);
}

TEST_F(SceneLoadTest, MissingSceneInBackgroundFailsCleanly) {
  // Unlike LoadScene, a background load does not throw here: the operation ends as done with
  // `error` set, so code that waits for isDone does not wait forever.
  auto op = e.scenes().LoadSceneAsync("Nowhere");
  e.Tick(0.1f);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(op->error.find("no such scene"), std::string::npos);
}

TEST_F(SceneLoadTest, TemplateCopiesUnderParentWithInternalReferences) {
  // The reference path starts with the template's own root name. Both copies share that name under
  // one parent, so each path must be resolved inside its own copy, or both doors would hold the
  // same probe.
  Write("resources/ui/Cell.json", R"({"name": "Cell", "children": [{"name": "Icon", "components": [{"type": "Probe"}]}],
    "components": [{"type": "Door", "probe": {"ref": "Cell/Icon", "component": "Probe"}}]})");
  auto* parent = e.CreateObject("Grid");
  auto* a = e.resources().Instantiate("ui/Cell", parent);
  auto* b = e.resources().Instantiate("ui/Cell", parent);
  EXPECT_EQ(parent->childCount(), 2u);
  EXPECT_EQ(a->GetComponent<Door>()->probe.Get(), a->Find("Icon")->GetComponent<Probe>());
  EXPECT_NE(a->GetComponent<Door>()->probe.Get(), b->GetComponent<Door>()->probe.Get());
  EXPECT_THROW(e.resources().Instantiate("ui/Missing"), ContentError);
  e.Destroy(a);
  e.Destroy(b);
  // Destroyed copies are gone only after a tick, so it comes before the unload that expects
  // nothing to be in use.
  e.Tick(0.0f);
  e.resources().UnloadUnusedAssets();
  EXPECT_EQ(e.resources().loadedCount(), 0u);
}

TEST_F(SceneLoadTest, ReferencesTakeTheFirstRootUnderWhichThePathIsFoundThenTheFirstChildByName) {
  // "Crowd" has enough children to be looked up through the child index, "Pair" too few.
  std::string crowd;
  // Twenty children named C0 to C9 twice over: C7 is at index 7 and again at 17, and the reference
  // must take index 7.
  for (int i = 0; i < 20; ++i) crowd += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i % 10) + R"("})";
  Write("scenes/Refs.json", R"({"objects": [
    {"name": "Dup", "children": [{"name": "Other"}]},
    {"name": "Dup", "tag": "Second", "children": [{"name": "X"}]},
    {"name": "Crowd", "children": [)" + crowd + R"(]},
    {"name": "Pair", "children": [{"name": "P", "tag": "First"}, {"name": "P"}]},
    {"name": "Gate", "components": [{"type": "Door", "target": {"ref": "Dup/X"}}]},
    {"name": "Gate", "components": [{"type": "Door", "target": {"ref": "Crowd/C7"}}]},
    {"name": "Gate", "components": [{"type": "Door", "target": {"ref": "Pair/P"}}]},
    {"name": "Gate", "components": [{"type": "Door", "target": {"ref": "Dup"}}]}
  ]})");
  Scene& s = e.scenes().LoadScene("Refs");
  std::vector<GameObject*> targets;
  // Roots come in file order, so targets[0] to targets[3] belong to the four "Gate" objects from
  // top to bottom. The first "Dup" has no "X", which is why targets[0] lies under the second.
  for (GameObject* root : s.GetRootGameObjects())
    if (auto* door = root->GetComponent<Door>()) targets.push_back(door->target.Get());
  ASSERT_EQ(targets.size(), 4u);
  EXPECT_EQ(targets[0]->parent()->tag(), "Second");
  GameObject* crowdRoot = s.GetRootGameObjects()[2];
  EXPECT_EQ(targets[1], crowdRoot->GetChild(7));  // the first of the two named C7
  EXPECT_EQ(targets[2]->tag(), "First");
  EXPECT_EQ(targets[3], s.GetRootGameObjects()[0]);
}

// A scene far larger than the bundled ones still loads (no time limit here: the growth
// benchmark, bench/scene_growth.cpp, shows the cost per object staying flat).
TEST_F(SceneLoadTest, AHundredThousandSiblingsLoadWithEveryReferenceResolved) {
  constexpr int kSiblings = 100000;
  std::string text = R"({"objects": [)";
  for (int i = 0; i < kSiblings; ++i) {
    // Makes a ring: object i refers to i + 1, and the last, 99999, refers back to 0. References
    // therefore point both ahead and backwards in the file.
    const std::string n = std::to_string(i), next = std::to_string((i + 1) % kSiblings);
    text += std::string(i ? "," : "") + R"({"name": "R)" + n + R"(", "tag": "T", "components": [{"type": "Probe", "label": ")" + n +
            R"("}, {"type": "Door", "target": {"ref": "R)" + next + R"("}, "probe": {"ref": "R)" + next +
            R"(", "component": "Probe"}}]})";
  }
  Write("scenes/Wide.json", text + "]}");
  Scene& s = e.scenes().LoadScene("Wide");
  ASSERT_EQ(s.rootCount(), static_cast<std::size_t>(kSiblings));
  int resolved = 0;
  for (GameObject* root : s.GetRootGameObjects()) {
    auto* door = root->GetComponent<Door>();
    const int next = (std::stoi(root->name().substr(1)) + 1) % kSiblings;
    // Counts full matches instead of checking each object, so a fault gives one failure and not a
    // hundred thousand. Each handle is tested before it is dereferenced.
    resolved += door->target && door->target->name() == "R" + std::to_string(next) && door->probe &&
                door->probe->label == std::to_string(next) && door->awakeProbeUpdates == 0;
  }
  EXPECT_EQ(resolved, kSiblings);
  e.sceneList().Unload(s);
  e.Tick(0.0f);
  EXPECT_TRUE(e.AllRoots().empty());
}

}  // namespace engine::test
