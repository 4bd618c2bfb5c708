// The bundled raid results window holds every name its code looks up, its stars land by their
// own animation, its prizes section is bound and off, and its sound is among the game's clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameTypes.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/RaidStar.hpp"

namespace {

using engine::GameObject;

// Instantiates the window's template in a bare engine with no scene loaded, and lets the cases
// look up objects and components below it by path. One case ticks the engine to play a star's
// animation, and another invokes the prizes click directly. The sound case stands apart from the
// fixture and reads the content's JSON files itself.
class RaidWindowContent : public ::testing::Test {
 protected:
  engine::Engine e;
  GameObject* wnd = nullptr;
  // The game's component types are registered before the template that uses them is made. A fatal
  // failure here makes GoogleTest skip the test body, so the cases can use `wnd` without a null
  // check.
  void SetUp() override {
    RegisterGameTypes(e.types());
    wnd = e.resources().Instantiate("RaidWindow/RaidCompletedWnd");
    ASSERT_NE(wnd, nullptr);
  }
  // Below "Content"; the prizes below "Content/PrizesSection".
  GameObject* Find(const std::string& path) { return wnd->Find("Content/" + path); }
  // Prize("Plus") looks up "Content/PrizesSection/Plus" below the window.
  GameObject* Prize(const std::string& path) { return Find("PrizesSection/" + path); }
};

TEST_F(RaidWindowContent, EveryNameTheWindowUsesIsThere) {
  ASSERT_NE(wnd->GetComponent<RaidCompletedWnd>(), nullptr);
  // These paths must match the template's object names letter for letter, "MonyePrizeValue"
  // included.
  for (const char* label : {"KillsValueDigits", "HPValueDigits", "TimeValueDigits", "PrizesSection/XPPrize/XPPrizeValue",
                            "PrizesSection/MoneyPrize/MoneyPrizeValue",
                            "PrizesSection/PremMoneyPrize/PremMoneyPrizeDef/MonyePrizeValue",
                            "PrizesSection/PremMoneyPrize/PremMoneyPrizeActive/MonyePrizeValue"}) {
    GameObject* go = Find(label);
    ASSERT_NE(go, nullptr) << label;
    EXPECT_NE(go->GetComponent<engine::TextMesh>(), nullptr) << label;
  }
  for (const char* prize : {"XPPrize", "MoneyPrize", "PremMoneyPrize"}) {
    ASSERT_NE(Prize(prize), nullptr) << prize;
    EXPECT_NE(Prize(prize)->GetComponent<engine::Animation>(), nullptr) << prize;
  }
  EXPECT_NE(Prize("Plus"), nullptr);
  for (int i = 1; i <= 5; ++i) {
    GameObject* star = Find("Star" + std::to_string(i));
    ASSERT_NE(star, nullptr) << i;
    EXPECT_NE(star->GetComponent<RaidStar>(), nullptr) << i;
    auto* animator = star->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << i;
    EXPECT_TRUE(animator->HasParameter("Bounce")) << i;
    ASSERT_NE(star->Find("GoldStar"), nullptr) << i;
    // The gold star has to start hidden, or the bounce case below would find it shown without any
    // bounce.
    EXPECT_FALSE(star->Find("GoldStar")->activeSelf()) << i;
  }
}

// The bounce's animation event calls Activate: the gold star shows and the star reports once.
TEST_F(RaidWindowContent, AStarsBounceLandsOnItsGoldStar) {
  GameObject* star = Find("Star3");
  int reports = 0;
  star->GetComponent<RaidStar>()->EventActivated.AddListener([&](RaidStar&) { ++reports; });
  star->GetComponent<engine::Animator>()->SetTrigger("Bounce");
  // One second of game time in steps of 0.01 s; the bounce's event has to fall within it, and only
  // once.
  for (int i = 0; i < 100; ++i) e.Tick(0.01f);
  EXPECT_TRUE(star->Find("GoldStar")->activeSelf());
  EXPECT_EQ(reports, 1);
}

// Off in the template; its click reaches the window's OnPrizesClick (which refuses so early).
TEST_F(RaidWindowContent, ThePrizesSectionIsBoundAndOff) {
  // A missing section gives a null handler here, so the test fails on the assertion instead of
  // dereferencing null.
  auto* click = Find("PrizesSection") ? Find("PrizesSection")->GetComponent<ClickHandler>() : nullptr;
  ASSERT_NE(click, nullptr);
  EXPECT_FALSE(click->enabled());
  engine::LogCapture log;
  // Invokes the wired call itself, which runs although the handler is disabled. The log line then
  // proves that the binding leads to this window. The capture has to exist before the call.
  click->onClick.wired.Invoke();
  EXPECT_TRUE(log.Contains("RaidCompletedWnd: the prizes tap does nothing now"));
}

TEST(RaidWindowSound, SlotMachinIsAmongTheGamesClips) {
  std::ifstream in(std::string(VALDRA_CONTENT_DIR) + "/scenes/Globals.json");
  const nlohmann::json scene = nlohmann::json::parse(in);
  bool listed = false;
  // Looks only at the direct children of the root objects, so an audio manager placed deeper would
  // not be found. A root without children is passed over, but each child is expected to have a
  // component list.
  for (const auto& root : scene["objects"])
    for (const auto& child : root.value("children", nlohmann::json::array()))
      for (const auto& c : child["components"])
        if (c["type"] == "SimpleAudioManager")
          for (const auto& clip : c["audioClips"]) listed |= clip == "Audio/slot_machin";
  EXPECT_TRUE(listed);
  // The scene only names the clip, so the clip's own file is checked separately.
  EXPECT_TRUE(std::filesystem::exists(std::string(VALDRA_CONTENT_DIR) + "/resources/Audio/slot_machin.json"));
}

}  // namespace
