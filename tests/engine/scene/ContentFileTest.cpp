// Bad content files fail to load with a message naming the file and the place inside it, and
// never crash: nesting beyond the bound, integers and numbers out of range, unknown keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/ContentJson.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/core/Probe.hpp"
#include "tests/support/engine/ScopedEnv.hpp"

namespace engine::test {
namespace {

// Component whose fields give the table one target per kind of value: two integer widths, a float,
// a list, a vector, a component handle, an object handle and a clip reference. A field has to be
// registered in SetUp as well, or a scene that sets it fails as an unknown field.
class Gauge : public Behaviour {
 public:
  int count = 0;
  std::int16_t small = 0;
  float ratio = 0;
  std::vector<int> codes;
  glm::vec3 at{0.0f};
  Handle<Probe> probe;
  Handle<GameObject> anchor;
  AudioClipRef clip;
};

// `levels` objects, each the only child of the one before.
std::string Chain(int levels) {
  // Opens one object per level and then closes what is still open. With levels = 2 the text is
  // {"objects": [{"name": "L", "children": [{"name": "L"}]}]}: the last level has no "children",
  // so the second loop runs levels - 1 times and the final "]}" closes the scene.
  std::string text = R"({"objects": [)";
  for (int i = 0; i < levels; ++i) text += i + 1 < levels ? R"({"name": "L", "children": [)" : R"({"name": "L"})";
  for (int i = 1; i < levels; ++i) text += "]}";
  return text + "]}";
}

class ContentFileTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  Engine e;

  void SetUp() override {
    // A writable array, because mkdtemp replaces the six X in place. Each test gets its own
    // folder, so files of one test are not seen by another.
    char tmpl[] = "/tmp/valdra-content-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources/Audio");
    e.scenes().SetContentRoot(root.string());
    // Types are registered before any load, as components in the JSON are found by their
    // registered name. The table also uses an "Animation" component, which this fixture does not
    // register by itself.
    RegisterEngineTypes(e.types());
    e.types().Register<Probe>("Probe");
    e.types().Register<Gauge>("Gauge").Field("count", &Gauge::count).Field("small", &Gauge::small)
        .Field("ratio", &Gauge::ratio).Field("codes", &Gauge::codes).Field("at", &Gauge::at)
        .Field("probe", &Gauge::probe).Field("anchor", &Gauge::anchor).Field("clip", &Gauge::clip);
    Write("resources/Audio/ok.json", R"({"clip": {"length": 1.5}})");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the next line can load it. Writing the same path again replaces the old content.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // A scene of one object "A" with a Probe and a Gauge whose fields are `fields`.
  static std::string WithGauge(const std::string& fields) {
    // The Probe comes first, so the Gauge is components[1] in the expected messages and {"ref":
    // "A", "component": "Probe"} has something to find. The comma is added just for non-empty
    // `fields`, which keeps the JSON valid.
    return R"({"objects": [{"name": "A", "components": [{"type": "Probe"}, {"type": "Gauge")" +
           (fields.empty() ? "" : ", " + fields) + "}]}]}";
  }
};

TEST_F(ContentFileTest, BadFilesFailNamingFileAndPlaceTable) {
  struct Case {
    const char* what;
    std::string scene;
    std::string audio;                     // resources/Audio/bad.json when not empty
    std::vector<std::string> mustName;     // parts of the message
  };
  // Numbers sit just past a limit where that matters: 2147483648 is INT_MAX + 1, -2147483649 is
  // INT_MIN - 1, and 257 levels is one more than the 256 in the message. 1e39 and 1e300 are valid
  // doubles but exceed the largest float, about 3.4e38. The two depth rows expect different
  // places: indices from the root for 3000 levels, object names for 257.
  const std::vector<Case> cases{
      {"3000 levels", Chain(3000), "", {"scenes/S.json", "objects[0].children[0]", "nested deeper than"}},
      {"257 levels (parses, built too deep)", Chain(257), "", {"scenes/S.json", "/L.children[0]", "nested deeper than 256"}},
      {"layer 2^31", R"({"objects": [{"name": "A", "layer": 2147483648}]})", "", {"integer 2147483648 out of range"}},
      {"int field 2^31", WithGauge(R"("count": 2147483648)"), "", {"A.components[1].count", "out of range"}},
      {"int field below INT_MIN", WithGauge(R"("count": -2147483649)"), "", {"count", "out of range"}},
      {"int16 field 40000", WithGauge(R"("small": 40000)"), "", {"small", "out of range"}},
      {"unsigned 2^64-1", WithGauge(R"("count": 18446744073709551615)"), "", {"count", "out of range"}},
      {"list element 2^40", WithGauge(R"("codes": [1, 1099511627776])"), "", {"codes[1]", "out of range"}},
      {"float 1e39", WithGauge(R"("ratio": 1e39)"), "", {"ratio", "out of range"}},
      {"vector element 1e300", WithGauge(R"("at": [0, 1e300, 0])"), "", {"at", "out of range"}},
      {"unknown key at a scene's top", R"({"objects": [], "lights": []})", "", {"scenes/S.json", "unknown key 'lights'"}},
      {"unknown key beside ref", WithGauge(R"("probe": {"ref": "A", "componet": "Probe"})"), "",
       {"A.components[1].probe", "unknown key 'componet' beside \"ref\""}},
      {"component name not a text", WithGauge(R"("anchor": {"ref": "A", "component": 3})"), "", {"anchor", "\"component\""}},
      {"unknown key in a clip file", WithGauge(R"("clip": "Audio/bad")"), R"({"clip": {"length": 1}, "volume": 2})",
       {"resources/Audio/bad.json", "unknown key 'volume'"}},
      {"unknown key of a clip", WithGauge(R"("clip": "Audio/bad")"), R"({"clip": {"length": 1, "loop": true}})",
       {"resources/Audio/bad.json", "unknown key 'loop'"}},
      {"unknown key of an animation clip",
       R"({"objects": [{"name": "A", "components": [{"type": "Animation", "clips": [{"name": "open", "lenght": 1}]}]}]})", "",
       {"A.components[0].clips[0]", "unknown key 'lenght'"}},
      {"clip length 1e39", WithGauge(R"("clip": "Audio/bad")"), R"({"clip": {"length": 1e39}})", {"resources/Audio/bad.json", "range"}},
  };
  for (const Case& c : cases) {
    Write("scenes/S.json", c.scene);
    // An older bad.json may stay on disk after its row. That does no harm, since each row whose
    // scene names "Audio/bad" writes its own text first.
    if (!c.audio.empty()) Write("resources/Audio/bad.json", c.audio);
    // Three rows use the same clip name with different content, so assets nothing uses are dropped
    // between rows to keep one row's clip from answering for the next.
    e.resources().UnloadUnusedAssets();
    try {
      e.scenes().LoadScene("S", LoadSceneMode::Additive);
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& err) {
      const std::string message = err.what();
      for (const std::string& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
      EXPECT_LT(message.size(), 600u) << c.what;  // a deep path is shortened, not thousands of characters
    }
    // Every row reuses the name "S", so a scene left behind by a failed load would show here and
    // also disturb the rows after it.
    EXPECT_EQ(e.scenes().GetSceneByName("S"), nullptr) << c.what;
  }
}

TEST_F(ContentFileTest, GoodValuesAtTheLimitsLoad) {
  // Chain makes exactly as many levels as asked, so this is the deepest tree allowed; the table's
  // Chain(257) covers one level more.
  Write("scenes/Deep.json", Chain(kMaxObjectDepth));
  EXPECT_NO_THROW(e.scenes().LoadScene("Deep", LoadSceneMode::Additive));
  // The other side of the table's limits: INT_MIN, the int16 minimum, INT_MAX inside a list, and
  // 3.4e38, just under the largest float. The references show both forms, with a component name
  // for the Probe handle and without one for the object handle.
  Write("scenes/S.json", WithGauge(R"("count": -2147483648, "small": -32768, "codes": [2147483647], "ratio": 3.4e38,)"
                                   R"( "probe": {"ref": "A", "component": "Probe"}, "anchor": {"ref": "A"}, "clip": "Audio/ok")"));
  Scene& s = e.scenes().LoadScene("S", LoadSceneMode::Additive);
  Gauge* g = s.GetRootGameObjects()[0]->GetComponent<Gauge>();
  EXPECT_EQ(g->count, std::numeric_limits<int>::min());
  EXPECT_EQ(g->small, -32768);
  EXPECT_EQ(g->codes, std::vector<int>{2147483647});
  EXPECT_FLOAT_EQ(g->ratio, 3.4e38f);
  EXPECT_TRUE(g->probe);
  EXPECT_TRUE(g->anchor);
  // Stops the test on an empty clip, since the next line dereferences it.
  ASSERT_TRUE(g->clip);
  EXPECT_FLOAT_EQ(g->clip->length, 1.5f);
}

TEST_F(ContentFileTest, DeepTemplateFailsWhileParsing) {
  // Each pass leaves its object open, so every "}]" closes one child and its list, and the last
  // "}" closes the root. One pass would give {"name": "L", "children": [{"name": "L"}]}.
  std::string tree = R"({"name": "L")";
  for (int i = 0; i < 3000; ++i) tree += R"(, "children": [{"name": "L")";
  for (int i = 0; i < 3000; ++i) tree += "}]";
  Write("resources/Deep.json", tree + "}");
  try {
    e.resources().Instantiate("Deep");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& err) {
    // A template's root is the object itself, so the place starts at children[0] and not at
    // objects[0] as in a scene.
    EXPECT_NE(std::string(err.what()).find("resources/Deep.json: children[0]"), std::string::npos) << err.what();
  }
}

// A tree made in code, deeper than the bound, is refused by the builder as well.
TEST_F(ContentFileTest, BuilderRefusesATreeDeeperThanTheBound) {
  nlohmann::json leaf = {{"name", "L"}};
  // Each pass wraps the tree in one more parent. The start already counts as one level, so
  // kMaxObjectDepth passes give kMaxObjectDepth + 1 levels, the smallest tree that must be
  // refused.
  for (int i = 0; i < kMaxObjectDepth; ++i) leaf = nlohmann::json{{"name", "L"}, {"children", nlohmann::json::array({std::move(leaf)})}};
  EXPECT_THROW(e.scenes().Build(leaf, "resources/Code.json", e.scenes().EnsureActiveScene(), nullptr), ContentError);
}

TEST_F(ContentFileTest, SceneManagerReadsTheContentFolderFromTheEnvironment) {
  Write("scenes/FromEnv.json", R"({"objects": [{"name": "Here"}]})");
  // Set before `other` is constructed, because that engine gets no SetContentRoot call and has to
  // take its folder from the environment. The fixture's own engine is not used for loading here.
  ScopedEnv env("VALDRA_CONTENT_DIR", root.string());
  Engine other;
  EXPECT_EQ(std::filesystem::path(other.scenes().contentRoot()), root);
  ASSERT_TRUE(other.scenes().Exists("FromEnv"));
  EXPECT_EQ(other.scenes().LoadScene("FromEnv").GetRootGameObjects()[0]->name(), "Here");
}

}  // namespace
}  // namespace engine::test
