// Bad controllers fail to read with a message naming the file and the place inside it.
#include "engine/anim/AnimatorController.hpp"

#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/anim/AnimFixture.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {

// These tests check how controller errors are worded. The table-driven half hands
// AnimatorController::Read one small JSON text per row, each with a single defect, and compares
// the full exception text. The scene half writes scene and controller files to a temporary folder
// and loads them through the scene manager, which puts the scene file and the component's place in
// front of the controller's own message. Both halves register the fixture types first, because
// behaviours and components are looked up by name, and the scene half must write its files before
// it calls LoadScene.
struct BadController {
  const char* name;
  const char* json;
  const char* message;  // the whole message is "bad.json: " + this
};

// googletest finds this by argument-dependent lookup and prints the row's name; without it a
// failure would dump the struct's raw bytes.
inline void PrintTo(const BadController& c, std::ostream* os) { *os << c.name; }
class BadControllers : public ::testing::TestWithParam<BadController> {};

// Only ContentError is caught, so any other exception, such as a parse error from a malformed row,
// reaches googletest and fails the case.
TEST_P(BadControllers, FailNamingFileAndPlace) {
  Engine e;
  // The names must be known before reading: this is what separates "Nope", which no type has, from
  // "EventReceiver", which exists but is a component.
  RegisterAnimTestTypes(e.types());
  const BadController& c = GetParam();
  try {
    AnimatorController::Read(nlohmann::json::parse(c.json), "bad.json", e.types());
    // Reached when the read accepts the bad JSON; FAIL also returns from the test.
    FAIL() << "read";
  } catch (const ContentError& err) {
    EXPECT_EQ(std::string(err.what()), std::string("bad.json: ") + c.message);
  }
}

// Adjacent string literals are joined, so this fragment can stand between raw strings. It has no
// outer braces, which lets a row put keys before or after it: "{" CLIP "}" becomes {"clips":
// [{"name": "C", "length": 1}]}. The clip itself is valid, so the error comes from what the row
// adds.
#define CLIP R"("clips": [{"name": "C", "length": 1}])"
// Keep each row to one defect, or the message depends on which check runs first.
// MissingTransitionTarget, for example, gives an "exitTime" so that only its target is wrong.
// Indexes in the messages count from 0: AStateTwice reports states[1], the second of the two. The
// lambda at the end turns the row name into the test name, so names must be unique and hold only
// letters and digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Animator, BadControllers,
    ::testing::Values(
        BadController{"NoLayers", "{" CLIP "}", "\"layers\" must be an array of at least one layer"},
        BadController{"MissingClip", R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "Nope"}]}]})",
                      "layers[0].states[0].clip: no clip 'Nope'"},
        BadController{"MissingTransitionTarget",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C",
                        "transitions": [{"to": "B", "exitTime": 1}]}]}]})",
                      "layers[0].states[0].transitions[0].to: no state 'B' in layer 'L'"},
        BadController{"MissingDefaultState",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "defaultState": "X", "states": [{"name": "A", "clip": "C"}]}]})",
                      "layers[0].defaultState: no state 'X'"},
        BadController{"MissingBehaviour",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "behaviours": ["Nope"]}]}]})",
                      "layers[0].states[0].behaviours[0]: no state behaviour 'Nope'"},
        BadController{"AComponentIsNoBehaviour",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "behaviours": ["EventReceiver"]}]}]})",
                      "layers[0].states[0].behaviours[0]: 'EventReceiver' is not a state behaviour"},
        BadController{"MissingParameter",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C",
                        "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "if"}]}]}]}]})",
                      "layers[0].states[0].transitions[0].conditions[0]: no parameter 'p'"},
        BadController{"AModeThatDoesNotFitItsParameter",
                      R"({"parameters": [{"name": "p", "type": "bool"}], )" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C",
                        "transitions": [{"to": "A", "conditions": [{"parameter": "p", "mode": "greater", "threshold": 1}]}]}]}]})",
                      "layers[0].states[0].transitions[0].conditions[0]: mode 'greater' does not fit parameter 'p'"},
        BadController{"ATransitionWithNothingToWaitFor",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "transitions": [{"to": "A"}]}]}]})",
                      "layers[0].states[0].transitions[0]: a transition needs conditions or an \"exitTime\""},
        BadController{"AnEventOutsideItsClip",
                      R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 1.5, "function": "F"}]}],
                        "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}]}]})",
                      "clips[0].events[0]: event time outside the clip's length"},
        BadController{"AClipOfNoLength",
                      R"({"clips": [{"name": "C", "length": 0}], "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}]}]})",
                      "clips[0]: a clip's \"length\" must be above 0 seconds"},
        BadController{"AnUnknownKey",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "sped": 2}]}]})",
                      "layers[0].states[0]: unknown key 'sped'"},
        BadController{"ASpeedParameterThatIsNotAFloat",
                      R"({"parameters": [{"name": "p", "type": "int"}], )" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C", "speedParameter": "p"}]}]})",
                      "layers[0].states[0].speedParameter: speed parameter 'p' is not a float"},
        BadController{"AStateTwice",
                      R"({)" CLIP R"(, "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}, {"name": "A", "clip": "C"}]}]})",
                      "layers[0].states[1]: state 'A' given twice in its layer"}),
    [](const ::testing::TestParamInfo<BadController>& info) { return std::string(info.param.name); });
#undef CLIP

// Through a scene: the animator names a controller under resources/.
class AnimatorContent : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the engine goes before the journal its receivers
  // point to and before the folder it loads from.
  TempDir dir;
  Journal journal;
  Engine e;

  void SetUp() override {
    // An ofstream creates a file but not its folder, so without these directories the helpers
    // below would write nothing.
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "resources" / "Animators");
    e.scenes().SetContentRoot(dir.path().string());
    RegisterEngineTypes(e.types());
    RegisterAnimTestTypes(e.types());
    gHookJournal = &journal;
  }
  // The hook journal is a global that outlives the fixture; clearing it here keeps a later hook
  // from writing to a destroyed Journal.
  void TearDown() override { gHookJournal = nullptr; }
  // The argument is a JSON array spliced in as it stands. Hero sits below Root so that error paths
  // show a nested object. The stream is a temporary, closed at the end of the statement, so the
  // file is complete before a load reads it.
  void Scene(const std::string& components) {
    std::ofstream(dir.path() / "scenes" / "S.json")
        << R"({"objects": [{"name": "Root", "children": [{"name": "Hero", "components": )" << components << "}]}]}";
  }
  // A scene refers to this file as "Animators/" plus the name, without the extension.
  void Controller(const std::string& name, const std::string& json) {
    std::ofstream(dir.path() / "resources" / "Animators" / (name + ".json")) << json;
  }
  // Gives the error text, or "loaded" when nothing was thrown, so a scene that wrongly loads shows
  // up as a plain mismatch in the comparison.
  std::string LoadError() {
    try {
      e.scenes().LoadScene("S");
    } catch (const ContentError& err) {
      return err.what();
    }
    return "loaded";
  }
};

// At speed 2 one frame of 0.5 s plays 1 s, the whole "Args" clip, so its events at 0.1 to 0.4 s
// all fire. Play is called before the first tick, yet the default state is still entered and left
// first, hence "+Idle -Idle". "Args" has no behaviour and so leaves no "+Args", and layer 1 enters
// "Empty" only after layer 0's events.
TEST_F(AnimatorContent, AControllerFromContentPlaysItsEventsOnTheObjectsReceivers) {
  Controller("Hero", kTestController);
  Scene(R"([{"type": "EventReceiver"}, {"type": "Animator", "controller": "Animators/Hero", "speed": 2}])");
  e.scenes().LoadScene("S");
  GameObject* hero = e.Find("Root/Hero");
  ASSERT_NE(hero, nullptr);
  // The scene creates the receiver with a null journal, and its calls go unrecorded until this is
  // set.
  hero->GetComponent<EventReceiver>()->journal = &journal;
  auto* a = hero->GetComponent<Animator>();
  EXPECT_EQ(a->controllerPath(), "Animators/Hero");
  EXPECT_FLOAT_EQ(a->speed, 2.0f);
  a->Play("Args");
  e.Tick(0.5f);
  EXPECT_EQ(journal.Joined(), "+Idle -Idle Ping Hit(7) Say(hi) Scale(0.50) +Empty@1");
}

// No controller file is written here. The place reads as index then name at each level:
// objects[0]/Root, then children[0]/Hero, then the component and its field.
TEST_F(AnimatorContent, AMissingControllerFailsTheSceneNamingBothFiles) {
  Scene(R"([{"type": "Animator", "controller": "Animators/Nope"}])");
  EXPECT_EQ(LoadError(), "scenes/S.json: objects[0]/Root.children[0]/Hero.components[0].controller: "
                         "resources/Animators/Nope.json: no such resource");
}

// The part after the resource path has the same form as in the table above, so the scene only adds
// to the reader's message.
TEST_F(AnimatorContent, ABadControllerFailsTheSceneNamingBothFilesAndThePlace) {
  Controller("Bad", R"({"clips": [{"name": "C", "length": 1}], "layers": [{"name": "L", "states": [{"name": "A", "clip": "D"}]}]})");
  Scene(R"([{"type": "Animator", "controller": "Animators/Bad"}])");
  EXPECT_EQ(LoadError(), "scenes/S.json: objects[0]/Root.children[0]/Hero.components[0].controller: "
                         "resources/Animators/Bad.json: layers[0].states[0].clip: no clip 'D'");
}

// "Hit" takes an int and the event passes "x". The receiver is listed after the animator, so the
// check has to work in that order too.
TEST_F(AnimatorContent, AnEventArgumentThatDoesNotFitAReceiverFailsTheLoad) {
  Controller("Arg", R"({"clips": [{"name": "C", "length": 1, "events": [{"time": 0.5, "function": "Hit", "argument": "x"}]}],
                        "layers": [{"name": "L", "states": [{"name": "A", "clip": "C"}]}]})");
  Scene(R"([{"type": "Animator", "controller": "Animators/Arg"}, {"type": "EventReceiver"}])");
  const std::string error = LoadError();
  EXPECT_NE(error.find("scenes/S.json"), std::string::npos) << error;
  EXPECT_NE(error.find("resources/Animators/Arg.json: clips[0] (C).events 'Hit': expected an integer"),
            std::string::npos) << error;
  // A load that throws must not leave half a scene behind.
  EXPECT_EQ(e.Find("Root"), nullptr);  // nothing of the failed scene is left
}

// The counterpart of AComponentIsNoBehaviour: the hook is registered in the same type registry,
// but a scene may not use it as a component.
TEST_F(AnimatorContent, AStateBehaviourIsNoComponent) {
  Scene(R"([{"type": "RecordingHook"}])");
  EXPECT_EQ(LoadError(), "scenes/S.json: objects[0]/Root.children[0]/Hero.components[0]: unknown component type 'RecordingHook'");
}

}  // namespace engine::test
