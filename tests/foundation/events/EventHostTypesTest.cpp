/*
 * Tests event hosts that are set up from scene content: JSON is built into objects, the hosts
 * attach to the EventsServer on the same object, and an invoked event reaches its listeners.
 * Callbacks write into a shared journal, which shows the order in which they ran, while a log
 * capture shows the warnings and the trace.
 */
#include "foundation/events/EventHostTypes.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"

namespace {

// Shared by the whole file because Door's callbacks write to it; the fixture clears it so that no
// entries carry over between tests.
std::vector<std::string> journal;

// Its two callbacks are reached in different ways: Open by its operation name from content, OnHero
// through AddListener in code. Each leaves its own word in the journal.
class Door : public engine::Behaviour {
 public:
  void Open() { journal.push_back("configured"); }
  void OnHero(std::shared_ptr<HeroEvent>) { journal.push_back("added"); }
};

class EventHostTypesTest : public ::testing::Test {
 protected:
  EventHostTypesTest() {
    journal.clear();
    RegisterEventHostTypes(engine.types());
    // Content can only refer to "Open" because the operation is registered under that name here,
    // before any Build.
    engine.types().Register<Door>("Door").Operation("Open", &Door::Open);
  }
  std::vector<engine::GameObject*> Build(const char* text) {
    engine::Scene& scene = engine.scenes().EnsureActiveScene();
    return engine.scenes().Build(nlohmann::json::parse(text), "scenes/Globals.json", scene, nullptr);
  }
  engine::Engine engine;
};

TEST_F(EventHostTypesTest, ContentSetsTheBusAndItsHostsAndConfiguredCallbacksRunFirst) {
  engine::LogCapture log;
  // The hero host has an invoker and the test host has none, so just one of them is reported. The
  // roots come back in the order of the text: Door is 0 and Events is 1.
  auto roots = Build(R"([
    {"name": "Door", "components": [{"type": "Door"}]},
    {"name": "Events", "components": [
      {"type": "EventsServer", "debugTrace": true, "waypointTraceMutedDevices": ["a", "b"],
       "routeTraceMutedDevices": ["a"]},
      {"type": "HeroEventHost", "invoker": "Events/HeroEvent",
       "listeners": [{"ref": "Door", "component": "Door", "operation": "Open"}]},
      {"type": "TestEventHost"}]}])");
  EXPECT_TRUE(log.Contains("Invoker is not defined for event 'TestEvent'"));
  EXPECT_FALSE(log.Contains("'HeroEvent'"));

  auto* bus = roots[1]->GetComponent<EventsServer>();
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->routeTraceMutedDevices, std::vector<std::string>{"a"});
  bus->AddListener<HeroEvent>(roots[0]->GetComponent<Door>(), &Door::OnHero);
  // Drops the messages of the build, so the trace line found below must come from Invoke.
  log.Clear();
  bus->Invoke(std::make_shared<HeroEvent>());
  EXPECT_EQ(journal, (std::vector<std::string>{"configured", "added"}));
  EXPECT_TRUE(log.Contains("EVENT: HeroEvent"));
}

TEST_F(EventHostTypesTest, ConfiguredCallbackToAnUnknownOperationFailsTheLoad) {
  try {
    Build(R"([{"name": "Door", "components": [{"type": "Door"}]},
              {"name": "Events", "components": [{"type": "HeroEventHost", "invoker": "x",
                "listeners": [{"ref": "Door", "component": "Door", "operation": "Close"}]}]}])");
    // Reached only when the build did not throw, which would mean the unknown operation was
    // accepted.
    ADD_FAILURE() << "loaded";
  } catch (const engine::ContentError& e) {
    // The message has to name both the content file, as passed to Build, and the operation that
    // was not found.
    EXPECT_NE(std::string(e.what()).find("scenes/Globals.json"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("'Close'"), std::string::npos) << e.what();
  }
}

}  // namespace
