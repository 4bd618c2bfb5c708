// The scene windows from their trigger to drawn (goal under 0.5 ms each): the level-up window
// from a GetLevel on the bus (four values, the arrows, two texts), the game-over window from a
// Died on the bus (eight digit pictures from the wall clock, seven texts, the offer block), the
// special offer window from the router's ShowSpecialWindow (three pictures, eight texts, two
// prices, the time left), the base warning window from a "notEnoughFoodForRaid" status on the
// bus (its text, icon and buttons), the bridge repair window from a bridge asking for repair on
// the bus (two pictures, two " ИЗ " labels, the button's colours) and the chapter screen from
// gotoScene into the chapters table's last row (its blocks, number, title and countdown). Each iteration checks what it drew and counts it; closing is outside
// the timing. The reference is a HeroEvent no window takes (Killer) on the same bus: the cost of
// reaching the router.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/ui/SceneWindowWorld.hpp"
#include "foundation/events/BridgeComponents.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/LevelUpWindowController.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/SpecialWindowController.hpp"

namespace {

struct QuietLog {
  int sink = engine::Log::AddSink([](const engine::LogEntry&) {});
  ~QuietLog() { engine::Log::RemoveSink(sink); }
};

// The chapters table's last row opens 3 days 4 hours 5 minutes from now: its countdown has all three.
constexpr std::int64_t kChapterLeft = 3 * 86400 + 4 * 3600 + 5 * 60 + 30;

// The six windows under "Windows" with every child they draw, as the sample content has them.
struct Windows : ui_test::SceneWindowWorld {
  QuietLog quiet;
  engine::GameObject* levelUp = nullptr;
  engine::GameObject* gameOver = nullptr;
  engine::GameObject* special = nullptr;
  engine::GameObject* warning = nullptr;
  engine::GameObject* repair = nullptr;
  engine::GameObject* chapter = nullptr;
  ChapterSwitcher* chapterScreen = nullptr;

  Windows() {
    r.w.world.EditDictionary("UPDATE Equipment SET pic = 'Knife' WHERE id = 1; UPDATE Equipment SET pic = 'Axe' WHERE id = 2;"
                             "UPDATE Chapters_list SET date = " + std::to_string(clock->NowUnix() + kChapterLeft) +
                             " WHERE id = (SELECT MAX(id) FROM Chapters_list);");
    Boot();
    levelUp = Window("LevelUpWindow");
    engine::GameObject* popup = levelUp->Find("Popup");
    for (const char* stat : {"Attack", "Speed", "Health", "Accuracy"}) {
      Child(std::string(stat) + "Arrow", popup);
      Animated(std::string(stat) + "Glow", popup, {"FadeIn", "FadeOut"});
      Label(std::string(stat) + "ButtonText", popup);
    }
    Animated("OkButton", popup, {"ButtonTap"});
    Label("LevelupTitle", popup);
    Label("OkButtonText", popup);
    levelUp->AddComponent<LevelUpWindowController>();
    r.router->levelUpWindow = levelUp;

    gameOver = Window("gameoverWindow");
    popup = gameOver->Find("Popup");
    for (const char* unit : {"Weeks", "Days", "Hours", "Minutes"}) {
      Picture(std::string(unit) + "1", popup);
      Picture(std::string(unit) + "2", popup);
      Label(std::string(unit) + "Text", popup);
    }
    for (const char* text : {"GameoverTitle", "SaveAmmoText", "RestartText"}) Label(text, popup);
    Animated("Button1", popup, {"ButtonTap"});
    Animated("Button2", popup, {"ButtonTap"});
    Child("OfferBlock", popup)->SetActive(false);
    gameOver->AddComponent<GameOverWndController>();
    r.router->gameoverWindow = gameOver;

    special = Window("SpecialWindow");
    popup = special->Find("Popup");
    for (int k = 1; k <= 3; ++k) Picture("Slot" + std::to_string(k) + "Item", popup);
    Label("AcceptButtonText", popup);
    for (int k = 1; k <= 8; ++k) Label("SpecTitle" + std::to_string(k), popup);
    special->AddComponent<SpecialWindowController>();
    r.router->specialWindow = special;

    warning = Window("LeaveBaseWarningWindow");
    popup = warning->Find("Popup");
    auto* leaving = warning->AddComponent<LeavingBase>();
    leaving->iconFood = "other/food-icon";
    leaving->iconEnergy = "other/energy-icon";
    leaving->textObject = &Label("Text", popup)->gameObject();
    leaving->typeIcon = &Picture("TypeIcon", popup)->gameObject();
    leaving->buttonObjectFood = Child("FoodButton", popup);
    leaving->buttonObjectEnergy = Child("EnergyButton", popup);
    leaving->buttonTextObjectFood = &Label("FoodButtonText", leaving->buttonObjectFood.Get())->gameObject();
    leaving->buttonTextObjectEnergy = &Label("EnergyButtonText", leaving->buttonObjectEnergy.Get())->gameObject();
    r.router->LeaveBaseWarningWindow = warning;

    repair = Window("BridgeRestoreWindow");
    popup = repair->Find("Popup");
    auto* restore = repair->AddComponent<RestoreBridge>();
    restore->restoreHeader = &Label("Header", popup)->gameObject();
    restore->restoreItem1 = &Picture("Item1", popup)->gameObject();
    restore->restoreItem2 = &Picture("Item2", popup)->gameObject();
    restore->restoreItemCount1 = &Label("Count1", popup)->gameObject();
    restore->restoreItemCount2 = &Label("Count2", popup)->gameObject();
    restore->restoreButton = &Picture("RestoreButton", popup)->gameObject();
    restore->restoreButtonText = &Label("RestoreButtonText", restore->restoreButton.Get())->gameObject();
    r.router->BridgeRestoreWindow = repair;

    chapter = Window("ChapterWindow");
    popup = chapter->Find("Popup");
    chapterScreen = chapter->AddComponent<ChapterSwitcher>();
    chapterScreen->chapterBlock1 = Child("ChapterBlock1", popup);
    chapterScreen->chapterBlock2 = Child("ChapterBlock2", popup);
    chapterScreen->socialBlock = Child("SocialBlock", popup);
    chapterScreen->backButton = Child("BackButton", popup);
    chapterScreen->socialButton = &Picture("SocialButton", chapterScreen->socialBlock.Get())->gameObject();
    chapterScreen->endTimer = &Label("EndTimer", chapterScreen->chapterBlock2.Get())->gameObject();
    Label("ChapterLabel", popup);  // found by name in the scene when shown
    Label("ChapterTitle", popup);
    r.router->chapterWindow = chapter;
    // The step the last row opens at, and energy for the switch it precedes.
    r.w.Progress().SetVariable("main_scenario_id", 1);
    r.w.player->energy = 5;

    // Survived 2 weeks 3 days 4 hours 5 minutes: every digit picture differs from "0".
    r.w.Progress().SetVariable("game_start_time", clock->NowUnix() - (2 * 604800 + 3 * 86400 + 4 * 3600 + 5 * 60 + 30));
    Tick(0.0f);
  }

  void Hero(HeroEvent::Status status) {
    auto ev = std::make_shared<HeroEvent>();
    ev->status = status;
    G::O->EventsServer->Invoke(ev);
  }
  // What a raid gate sends when it refuses the survivor.
  void Refused(const char* type) {
    auto ev = std::make_shared<UpdateStatusEvent>();
    ev->type = type;
    G::O->EventsServer->Invoke(ev);
  }
  // What the search at a bridge sends. The window draws from the list alone; the bridge object
  // is only needed to pay.
  void AskRepair(const SharedList<BridgeComponents>& list) {
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = BridgeEvent::Status::IWantABridge;
    ev->bridgeComponents = list;
    G::O->EventsServer->Invoke(ev);
  }
  // Popup-relative paths: "Count1", "ChapterBlock2/EndTimer".
  engine::TextMesh* Text(engine::GameObject* window, const std::string& path) {
    return window->Find("Popup/" + path)->GetComponent<engine::TextMesh>();
  }
  engine::Image* Image(engine::GameObject* window, const std::string& path) {
    return window->Find("Popup/" + path)->GetComponent<engine::Image>();
  }
  // Hidden again, outside the timing, and the drawn marks wiped so the next opening must redraw.
  void Close(engine::GameObject* window, std::initializer_list<engine::TextMesh*> texts, std::initializer_list<engine::Image*> images) {
    window->SetActive(false);
    for (engine::TextMesh* t : texts) t->text.clear();
    for (engine::Image* i : images) i->sprite.clear();
    Tick(0.0f);
  }
};

// Times `open` on every iteration; `drawn` checks (untimed) what it drew, and the window is
// closed again with its marks wiped. Fails when not every opening drew.
template <class Open, class Drawn>
void OpenToDrawn(benchmark::State& state, Windows& w, engine::GameObject* window, Open open, Drawn drawn,
                 std::initializer_list<engine::TextMesh*> texts, std::initializer_list<engine::Image*> images,
                 const char* failure) {
  std::int64_t count = 0;
  for (auto _ : state) {
    open();
    state.PauseTiming();
    count += window->activeSelf() && drawn();
    w.Close(window, texts, images);
    state.ResumeTiming();
  }
  state.counters["drawn"] = static_cast<double>(count);
  if (count == 0 || count != state.iterations()) state.SkipWithError(failure);
}

void BM_LevelUpWindow_GetLevelToDrawn(benchmark::State& state) {
  Windows w;
  engine::TextMesh* value = w.Text(w.levelUp, "AttackButtonText");
  engine::TextMesh* title = w.Text(w.levelUp, "LevelupTitle");
  OpenToDrawn(
      state, w, w.levelUp, [&] { w.Hero(HeroEvent::Status::GetLevel); },
      [&] { return !value->text.empty() && !title->text.empty(); }, {value, title}, {},
      "the level-up window was not drawn on every GetLevel");
}
BENCHMARK(BM_LevelUpWindow_GetLevelToDrawn)->Unit(benchmark::kMicrosecond);

void BM_GameOverWindow_DiedToDrawn(benchmark::State& state) {
  Windows w;
  engine::Image* weeks = w.Image(w.gameOver, "Weeks2");
  engine::Image* minutes = w.Image(w.gameOver, "Minutes2");
  engine::TextMesh* title = w.Text(w.gameOver, "GameoverTitle");
  OpenToDrawn(
      state, w, w.gameOver, [&] { w.Hero(HeroEvent::Status::Died); },
      [&] { return weeks->sprite == "2" && minutes->sprite == "5" && !title->text.empty(); }, {title}, {weeks, minutes},
      "the game-over window was not drawn on every Died");
}
BENCHMARK(BM_GameOverWindow_DiedToDrawn)->Unit(benchmark::kMicrosecond);

void BM_SpecialWindow_ShowToDrawn(benchmark::State& state) {
  Windows w;
  engine::Image* slot = w.Image(w.special, "Slot2Item");
  engine::TextMesh* price = w.Text(w.special, "SpecTitle6");
  engine::TextMesh* left = w.Text(w.special, "SpecTitle8");
  OpenToDrawn(
      state, w, w.special, [&] { w.r.router->ShowSpecialWindow(1, 2, 3, 23 * 3600 + 50 * 60, 4.99, 1.99, 7); },
      [&] { return slot->sprite == "Equipment/Axe" && price->text.rfind("1.99", 0) == 0 && left->text == "23h 50m"; },
      {price, left}, {slot}, "the offer window was not drawn on every ShowSpecialWindow");
}
BENCHMARK(BM_SpecialWindow_ShowToDrawn)->Unit(benchmark::kMicrosecond);

void BM_BaseWarningWindow_NotEnoughFoodToDrawn(benchmark::State& state) {
  Windows w;
  engine::TextMesh* text = w.Text(w.warning, "Text");
  engine::Image* icon = w.Image(w.warning, "TypeIcon");
  engine::GameObject* food = w.warning->Find("Popup/FoodButton");
  OpenToDrawn(
      state, w, w.warning, [&] { w.Refused("notEnoughFoodForRaid"); },
      [&] { return !text->text.empty() && icon->sprite == "other/food-icon" && food->activeSelf(); }, {text}, {icon},
      "the base warning window was not drawn on every notEnoughFoodForRaid");
}
BENCHMARK(BM_BaseWarningWindow_NotEnoughFoodToDrawn)->Unit(benchmark::kMicrosecond);

void BM_BridgeRepairWindow_IWantABridgeToDrawn(benchmark::State& state) {
  Windows w;
  auto list = std::make_shared<std::vector<std::shared_ptr<BridgeComponents>>>();
  list->push_back(std::make_shared<BridgeComponents>(BridgeComponents{1, 10, 3}));
  list->push_back(std::make_shared<BridgeComponents>(BridgeComponents{2, 5, 0}));
  engine::TextMesh* count1 = w.Text(w.repair, "Count1");
  engine::TextMesh* count2 = w.Text(w.repair, "Count2");
  engine::Image* item2 = w.Image(w.repair, "Item2");
  OpenToDrawn(
      state, w, w.repair, [&] { w.AskRepair(list); },
      [&] { return count1->text == "3 ИЗ 10" && count2->text == "0 ИЗ 5" && item2->sprite == "Equipment/Axe"; },
      {count1, count2}, {item2}, "the bridge repair window was not drawn on every IWantABridge");
}
BENCHMARK(BM_BridgeRepairWindow_IWantABridgeToDrawn)->Unit(benchmark::kMicrosecond);

void BM_ChapterScreen_GotoSceneToDrawn(benchmark::State& state) {
  Windows w;
  engine::TextMesh* number = w.Text(w.chapter, "ChapterLabel");
  engine::TextMesh* timer = w.Text(w.chapter, "ChapterBlock2/EndTimer");
  engine::GameObject* lastBlock = w.chapter->Find("Popup/ChapterBlock2");
  OpenToDrawn(
      state, w, w.chapter, [&] { w.chapterScreen->gotoScene("Street"); },
      [&] { return lastBlock->activeSelf() && !number->text.empty() && timer->text.rfind("3 ", 0) == 0; },
      {number, timer}, {}, "the chapter screen was not drawn on every gotoScene");
}
BENCHMARK(BM_ChapterScreen_GotoSceneToDrawn)->Unit(benchmark::kMicrosecond);

// The reference: a HeroEvent the router reads and no window takes, on the same bus.
void BM_Reference_HeroEventNoWindowTakes(benchmark::State& state) {
  Windows w;
  std::int64_t sent = 0;
  for (auto _ : state) {
    w.Hero(HeroEvent::Status::Killer);
    ++sent;
  }
  state.counters["sent"] = static_cast<double>(sent);
  if (sent == 0 || w.levelUp->activeSelf() || w.gameOver->activeSelf() || w.warning->activeSelf() || w.repair->activeSelf())
    state.SkipWithError("no event sent, or a window opened");
}
BENCHMARK(BM_Reference_HeroEventNoWindowTakes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
