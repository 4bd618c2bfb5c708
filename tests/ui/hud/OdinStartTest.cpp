// The HUD's start and its game-started step, which every HeroEvent repeats.
#include <gtest/gtest.h>

#include <exception>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/global/Global.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/SubscriptionOrder.hpp"
#include "tests/support/ui/OdinMapWorld.hpp"

namespace {

using ui_test::OdinMapWorld;

// Booting is left to the tests, because some must first remove a resource or edit a static row
// that the HUD will read.
class OdinStart : public testing::Test {
 protected:
  OdinMapWorld w;
  engine::GameObject* name = nullptr;
  engine::GameObject* icon = nullptr;
  engine::GameObject* counter = nullptr;

  // The location label and icon, and the task counter, as the content sets them.
  void BootWithLabels() {
    // The labels are handed to the HUD after booting but before the first HeroEvent, whose step
    // fills them. The "?" text, the template sprite and the inactive icon are starting values that
    // let a test tell a written field from an untouched one.
    w.Boot();
    name = w.e().CreateObject("LocationName", w.gui);
    name->transform().SetLocalPosition({300, 50, 1});
    name->AddComponent<engine::TextMesh>()->text = "?";
    icon = w.e().CreateObject("LocationIcon", w.gui);
    icon->AddComponent<engine::Image>()->sprite = "location/template";
    icon->SetActive(false);
    counter = w.e().CreateObject("TaskCounter", w.gui);
    counter->AddComponent<engine::TextMesh>();
    w.odin->LocationName = name;
    w.odin->LocationIcon = icon;
    w.odin->taskCounter = counter;
  }
  // A row with completed 0 counts as an open task; any test that wants a finished one passes 1.
  void AddTarget(int dictId, int completed) {
    auto row = std::make_shared<MetricsTypes::Targets>();
    row->target_dict_id = dictId;
    row->completed = completed;
    w.r.w.Progress().AddRowData(row);
  }
  // The object must carry a TextMesh, since the component is used without a check.
  std::string Text(engine::GameObject* go) { return go->GetComponent<engine::TextMesh>()->text; }
};

// The request belongs to the start, not to the frame step: the count is 1 after booting and still
// 1 after a frame.
TEST_F(OdinStart, StartingAsksOnceForTheQuickButtonsToBeDrawn) {
  w.Boot();
  EXPECT_EQ(w.r.w.sent.Count("ConsumeItem"), 1);
  w.Frame();
  EXPECT_EQ(w.r.w.sent.Count("ConsumeItem"), 1);
}

TEST_F(OdinStart, TheFirstHeroEventFindsThePlayerAndTheMapAndStartsTheLevel) {
  w.Boot();
  // The capture begins after booting, so the distance line it finds was written by the HeroEvent's
  // step.
  engine::LogCapture log;
  w.Hero();
  EXPECT_TRUE(w.odin->isGameStarted);
  EXPECT_EQ(w.odin->cc.Get(), w.body->GetComponent<engine::ThirdPersonController>());
  EXPECT_EQ(w.odin->guiLayer.Get(), w.gui);
  EXPECT_EQ(w.odin->minimap.Get(), w.map);
  EXPECT_EQ(w.odin->playerArrow.Get(), w.arrow);
  EXPECT_NE(w.odin->minimapFrame.Get(), nullptr);
  EXPECT_FLOAT_EQ(w.odin->guiScaleValue, OdinMapWorld::kGuiScale);
  EXPECT_TRUE(log.Contains("minimapDistance = 5.8"));
}

TEST_F(OdinStart, TheOpenTasksAreCountedAndTheLocationNamedWithItsIconLeftOfTheName) {
  BootWithLabels();
  AddTarget(1, 0);
  AddTarget(2, 0);
  AddTarget(3, 1);
  w.Hero();
  // Of the three rows, two have completed 0 and one has 1, so the counter shows 2.
  EXPECT_EQ(Text(counter), "2");
  EXPECT_EQ(Text(name), "Forest");
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "location/forest");
  // The expected x depends on the measured text width, so it is worked out here instead of written
  // as a number. A width of 100, for example, would put the icon at 300 - 100 - 30 = 170. Its y
  // and z are the name's own.
  const float width = name->GetComponent<engine::TextMesh>()->preferredWidth();
  // With a width of zero the position check below would pass even if the text were never measured.
  EXPECT_GT(width, 0.0f);
  EXPECT_EQ(icon->transform().localPosition(), glm::vec3(300 - width - 30, 50, 1));
}

TEST_F(OdinStart, ALocationPictureThatIsMissingIsLoggedAndHiddenWhileTheNameStillShows) {
  w.RemoveResource("location/forest");
  BootWithLabels();
  // The icon is switched on first, since BootWithLabels leaves it off and a hidden icon would then
  // prove nothing.
  icon->SetActive(true);
  engine::LogCapture log;
  w.Hero();
  EXPECT_TRUE(log.Contains("MImage = location/forest"));
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(icon->GetComponent<engine::Image>()->sprite, "location/template");
  EXPECT_EQ(Text(name), "Forest");
}

TEST_F(OdinStart, ALocationWithoutAPictureHidesTheIcon) {
  // The edit comes before booting, so the row is already changed when the HUD reads it. Here the
  // icon is hidden because the row names no picture, not because a sprite failed to load.
  w.r.w.world.EditDictionary("UPDATE Locations SET location_icon = '' WHERE scene_name = 'Location1'");
  BootWithLabels();
  icon->SetActive(true);
  w.Hero();
  EXPECT_FALSE(icon->activeSelf());
  EXPECT_EQ(Text(name), "Forest");
}

TEST_F(OdinStart, ALocationWithoutItsTextKeepsTheNameAndSaysSo) {
  w.r.w.EditLocalization("DELETE FROM Locations WHERE id = 2");
  BootWithLabels();
  engine::LogCapture log;
  w.Hero();
  // The label keeps its earlier text when the lookup fails, and the level still counts as started.
  EXPECT_EQ(Text(name), "?");
  EXPECT_TRUE(log.Contains("no Locations text 2"));
  EXPECT_TRUE(w.odin->isGameStarted);
}

TEST_F(OdinStart, WithoutPlayerMainTheControllerIsKeptAndTheMapStaysStill) {
  w.Boot();
  // The body has to be gone at once, because no frame passes before the HeroEvent looks for it.
  w.e().DestroyImmediate(w.body->parent());
  w.Hero();
  EXPECT_TRUE(w.odin->isGameStarted);
  // No earlier event had set the controller, so the value that is kept is null. The frame step
  // below must cope with that while isGameStarted is already true.
  EXPECT_EQ(w.odin->cc.Get(), nullptr);
  const glm::vec3 before = w.map->transform().localPosition();
  w.Frame();
  EXPECT_EQ(w.map->transform().localPosition(), before);
}

// A kill, a pickup, a level gain, a death, money, a raid's end: each repeats the whole step.
class OdinEveryHeroEvent : public OdinStart, public testing::WithParamInterface<HeroEvent::Status> {};

TEST_P(OdinEveryHeroEvent, RepeatsTheGameStartedStep) {
  BootWithLabels();
  w.PlayerAt(50, 50);
  w.Hero();
  // After a first complete step, the values it sets are spoiled, and a task and a raider are
  // added. Each check after the second event can then pass only if that part of the step ran
  // again.
  w.odin->minimapScale = 1.0f;
  w.odin->minimapDistance = 2.0f;
  w.odin->locationPlaceX = 0.0f;
  name->GetComponent<engine::TextMesh>()->text = "?";
  AddTarget(1, 0);
  CharacterManager* raider = w.Enemy("Raider", OdinMapWorld::kRaider, 52, 50);
  // The count is taken after the first event, so the last check sees exactly one more rebuild per
  // event, neither none nor two.
  const int rebuilds = w.r.w.odinRedraws;

  w.Hero(GetParam());
  EXPECT_FLOAT_EQ(w.odin->minimapScale, 35.7f);
  EXPECT_FLOAT_EQ(w.odin->minimapDistance, 5.8f);
  EXPECT_FLOAT_EQ(w.odin->locationPlaceX, 109.81f);
  EXPECT_EQ(Text(counter), "1");
  EXPECT_EQ(Text(name), "Forest");
  EXPECT_NE(OdinMapWorld::PinOf(&raider->gameObject()), nullptr);
  EXPECT_EQ(w.r.w.odinRedraws, rebuilds + 1);  // the item factory rebuilt the target pins
}

INSTANTIATE_TEST_SUITE_P(Start, OdinEveryHeroEvent,
                         testing::Values(HeroEvent::Status::Killer, HeroEvent::Status::GetMoney,
                                         HeroEvent::Status::GetItem, HeroEvent::Status::GetLevel,
                                         HeroEvent::Status::Died, HeroEvent::Status::RaidEnded));

// The HUD asks the bus for each event's host as it subscribes: a bus that gains the hosts one by
// one records, in the missing host each start names, the order of the subscriptions.
class OpenOdin : public Odin {
 public:
  using Odin::Start;
};

// The order of this list is the expectation: moving a subscription inside the HUD's Start means
// moving its host here. Ten hosts cover eleven subscriptions, because PopupEvent takes two
// handlers.
TEST(OdinSubscriptions, ElevenInTheirOrder) {
  engine::Engine e;
  engine::GameObject* global = e.CreateObject("Global");
  global->AddComponent<Global>()->EventsServer = game_test::AddEventBus<>(*global);
  engine::GameObject* busObject = &G::O->EventsServer->gameObject();
  auto* odin = e.CreateObject("GUI Layer")->AddComponent<OpenOdin>();
  // Both PopupEvent handlers follow UpdateOdinEvent; one host serves the two.
  const std::vector<game_test::BusHost> hosts{
      {"DressingEvent", [](engine::GameObject& b) { b.AddComponent<DressingEventHost>()->invoker = "e"; }},
      {"HeroEvent", [](engine::GameObject& b) { b.AddComponent<HeroEventHost>()->invoker = "e"; }},
      {"UpdateOdinEvent", [](engine::GameObject& b) { b.AddComponent<UpdateOdinEventHost>()->invoker = "e"; }},
      {"PopupEvent", [](engine::GameObject& b) { b.AddComponent<PopupEventHost>()->invoker = "e"; }},
      {"TargetEvent", [](engine::GameObject& b) { b.AddComponent<TargetEventHost>()->invoker = "e"; }},
      {"EnemyHPEvent", [](engine::GameObject& b) { b.AddComponent<EnemyHPEventHost>()->invoker = "e"; }},
      {"UseWeaponEvent", [](engine::GameObject& b) { b.AddComponent<UseWeaponEventHost>()->invoker = "e"; }},
      {"UpdateStatusEvent", [](engine::GameObject& b) { b.AddComponent<UpdateStatusEventHost>()->invoker = "e"; }},
      {"PrizeEvent", [](engine::GameObject& b) { b.AddComponent<PrizeEventHost>()->invoker = "e"; }},
      {"InfoShowEvent", [](engine::GameObject& b) { b.AddComponent<InfoShowEventHost>()->invoker = "e"; }},
  };
  // Start is called by hand through the widened access, with no frame run, so each call tries the
  // subscriptions from the beginning against the hosts the bus has by then.
  game_test::ExpectSubscriptionOrder(*busObject, hosts, [&] { odin->Start(); });
}

}  // namespace
