// The HUD's balances: the soft one with the raid's money, the hard one, in the money text.
#include <gtest/gtest.h>

#include <memory>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/global/Variables.hpp"
#include "tests/support/player/PlayerWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/hud/BalanceUpdateListener.hpp"

namespace {

// Runs a BalanceUpdateListener in a booted player world and reads back the two labels it writes.
// The constructor boots the world and wires the listener's panels and labels; the first Tick then
// runs its start, which subscribes it and draws once. Balances and raid money must therefore be
// set before that Tick to appear in the first drawing. After it, an UpdateBalanceEvent on the bus
// triggers the next one.
class BalanceWorld {
 public:
  player_test::PlayerWorld w;
  BalanceUpdateListener* listener = nullptr;

  BalanceWorld(bool money = true, bool gold = true) {
    RegisterUiTypes(w.world.engine.types());
    w.BootAndStart();
    auto& e = w.world.engine;
    engine::GameObject* panels = e.CreateObject("Balance");
    listener = panels->AddComponent<BalanceUpdateListener>();
    if (money) listener->moneyBlock = e.CreateObject("MoneyBlock", panels);
    if (gold) listener->goldBlock = e.CreateObject("GoldBlock", panels);
    listener->moneyValue = Label("MoneyValue", panels);
    listener->goldValue = Label("GoldValue", panels);
  }
  std::string Money() { return listener->moneyValue.Get()->GetComponent<engine::TextMesh>()->text; }
  std::string Gold() { return listener->goldValue.Get()->GetComponent<engine::TextMesh>()->text; }

 private:
  engine::GameObject* Label(const char* name, engine::GameObject* parent) {
    engine::GameObject* go = w.world.engine.CreateObject(name, parent);
    // A placeholder that no expected balance equals, so a label still reading "-" was not written.
    go->AddComponent<engine::TextMesh>()->text = "-";
    return go;
  }
};

TEST(BalanceUpdateListener, TheSoftBalanceAddsTheRaidsMoney) {
  const struct {
    double wood;
    int raid;
    double gold;
    // The money text is wood plus raid, 12000 + 500 giving "12.500". One dot goes in three
    // characters from the end, whatever those characters are: "12.5" becomes "1.2.5", and 1234567
    // gets a single dot, "1234.567". Texts of three characters or fewer, such as "-50", get none.
    const char* money;
    const char* shownGold;
  } cases[] = {{12000, 500, 7, "12.500", "7"}, {12.5, 0, 1234567, "1.2.5", "1234.567"}, {0, 0, 0, "0", "0"},
               {999, 1, 1000, "1.000", "1.000"}, {-50, 0, 3, "-50", "3"}};
  for (const auto& c : cases) {
    BalanceWorld b;
    b.w.Progress().SetVariable("wood_rubles", c.wood);
    b.w.Progress().SetVariable("gold_rubles", c.gold);
    G::O->Variables->raidMoney = c.raid;
    engine::LogCapture log;
    b.w.world.engine.Tick(0.0f);  // its start: subscribes, then one redraw
    EXPECT_TRUE(log.Contains("DO UPDATE"));
    EXPECT_EQ(b.Money(), c.money);
    EXPECT_EQ(b.Gold(), c.shownGold);
  }
}

TEST(BalanceUpdateListener, RedrawsOnEveryBalanceEvent) {
  BalanceWorld b;
  b.w.world.engine.Tick(0.0f);
  b.w.Progress().SetVariable("wood_rubles", 4321);
  // Capturing starts after the first drawing and the variable change, so the count of one belongs
  // to the event alone.
  engine::LogCapture log;
  G::O->EventsServer->Invoke(std::make_shared<UpdateBalanceEvent>());
  EXPECT_EQ(log.Count("DO UPDATE"), 1u);
  EXPECT_EQ(b.Money(), "4.321");
}

TEST(BalanceUpdateListener, AnUnsetPanelLeavesItsBalanceAlone) {
  for (const bool money : {false, true}) {
    // Exactly one of the two panels is set in each pass, so a listener that skipped both balances
    // or drew both would fail.
    BalanceWorld b(money, !money);
    b.w.world.engine.Tick(0.0f);
    EXPECT_EQ(b.Money() == "-", !money);
    EXPECT_EQ(b.Gold() == "-", money);
  }
}

}  // namespace
