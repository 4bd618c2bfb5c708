/*
 * Shows four stats, takes a choice of one and adds its bonus to the stored upgrades. A choice goes
 * through AnimateButtons, which moves the arrows, fades the glows, stores buttonState and has
 * InitStats redraw the values. OkButtonHandler reads that state, writes the variable and starts
 * Exit, which hides the window and raises the event. Open and Exit share pending_, which holds the
 * openings asked for while the window was on. Selection, kStats, StatOf and the glow list depend
 * on one common index order.
 */
#include "ui/windows/LevelUpWindowController.hpp"

#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/events/LevelUpEvent.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"

using namespace GlobalServices;

namespace {

constexpr float kExitSeconds = 2.0f;
constexpr float kGlowFrom = 0.5f;  // seconds into the glow's fade

// Per stat, in the order of the selection.
struct Stat {
  const char* arrow;
  const char* label;
  const char* bonus;    // per-level bonus, read
  const char* upgrade;  // accumulated upgrade, read and written
};
constexpr Stat kStats[4] = {
    {"AttackArrow", "AttackButtonText", "attack_delta", "attack_up"},
    {"SpeedArrow", "SpeedButtonText", "speed_delta", "speed_up"},
    {"HealthArrow", "HealthButtonText", "health_delta", "health_up"},
    {"AccuracyArrow", "AccuracyButtonText", "shoot_delta", "accuracy_up"},
};

// Index 3 falls to the default: the stat labelled accuracy is the field shoot.
float StatOf(const statsData& s, int i) {
  switch (i) {
    case 0: return s.attack;
    case 1: return s.speed;
    case 2: return s.health;
    default: return s.shoot;
  }
}

}  // namespace

std::string LevelUpWindowController::ValueText(float value) {
  const double scaled = static_cast<double>(value) * 10.0;
  if (std::isnan(scaled)) return "0";
  double tenths = std::floor(scaled);
  // A float times 10 is exact in double, so the test for 0.5 finds true ties. 12.25 gives 122.5
  // and stays at the even 122 ("12.2"); 12.75 gives 127.5 and goes up to 128 ("12.8"). For -0.25
  // the floor is -3, whose fmod is -1, hence the test against zero rather than 1; it ends as
  // "-0.2".
  const double rest = scaled - tenths;
  if (rest > 0.5 || (rest == 0.5 && std::fmod(tenths, 2.0) != 0.0)) tenths += 1.0;
  constexpr double kMax = 9.0e18;  // within int64, far beyond any stat
  // An infinite value has a NaN rest, fails both tests above and is clamped here, so the cast
  // stays in range and -t cannot overflow.
  const std::int64_t t = static_cast<std::int64_t>(std::fmax(-kMax, std::fmin(kMax, tenths)));
  const std::uint64_t magnitude = t < 0 ? static_cast<std::uint64_t>(-t) : static_cast<std::uint64_t>(t);
  std::string text = t < 0 ? "-" : "";
  text += std::to_string(magnitude / 10);
  if (magnitude % 10 != 0) {
    text += '.';  // not "." + std::string: GCC 12's -Wrestrict misreads it at -O2
    text += std::to_string(magnitude % 10);
  }
  return text;
}

void LevelUpWindowController::Open() {
  if (gameObject().activeSelf()) {
    ++pending_;  // opened again right after this opening's exit
    return;
  }
  gameObject().SetActive(true);
}

void LevelUpWindowController::OnEnable() {
  look_.Opened(*this);
  InitStats(buttonState);
  Translate();
}

void LevelUpWindowController::Start() {
  powerAnimator = GetChild<engine::Animator>("AttackGlow");
  speedAnimator = GetChild<engine::Animator>("SpeedGlow");
  healthAnimator = GetChild<engine::Animator>("HealthGlow");
  accuracyAnimator = GetChild<engine::Animator>("AccuracyGlow");
  buttonAnimator = GetChild<engine::Animator>("OkButton");
  // Matches the initial buttonState, in which only the first stat is selected.
  for (int i = 0; i < 4; ++i) GetChild(kStats[i].arrow)->SetActive(i == 0);
}

void LevelUpWindowController::InitStats(const Selection& selection) {
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  // Without player data the labels keep the text they had.
  if (!player) return;
  const statsData base = player->calcStuffStats(0, 0, 0, 0, 0);
  const statsData with = player->calcStuffStats(0, Number("attack_delta"), Number("speed_delta"),
                                                Number("health_delta"), Number("shoot_delta"));
  for (int i = 0; i < 4; ++i) {
    auto* label = GetChild<engine::TextMesh>(kStats[i].label);
    if (!label) {
      engine::Log::Warning(std::string("LevelUpWindowController: '") + kStats[i].label + "' has no text label");
      continue;
    }
    label->text = ValueText(StatOf(selection[i] ? with : base, i));
  }
}

void LevelUpWindowController::Translate() { SceneWindow::Translate(*this, LoacalizationStrings); }

void LevelUpWindowController::AnimateButtons(const Selection& newButtonState) {
  if (!isActive) return;
  const engine::Handle<engine::Animator>* glows[4] = {&powerAnimator, &speedAnimator, &healthAnimator,
                                                      &accuracyAnimator};
  for (int i = 0; i < 4; ++i) {
    GetChild(kStats[i].arrow)->SetActive(newButtonState[i]);
    // Compares with the old buttonState, so this must come before the assignment below; choosing
    // the selected stat again plays no glow.
    if (newButtonState[i] != buttonState[i])
      SceneWindow::PlayFrom(glows[i]->Get(), newButtonState[i] ? "FadeIn" : "FadeOut", kGlowFrom);
  }
  buttonState = newButtonState;
  InitStats(buttonState);
}

void LevelUpWindowController::OkButtonHandler() {
  if (!isActive) return;
  // Shut before anything is stored, so a second tap during the exit cannot add the bonus twice.
  isActive = false;
  SceneWindow::Tap(buttonAnimator.Get());
  for (int i = 0; i < 4; ++i) {
    if (!buttonState[i]) continue;
    DataManager& progress = Progress();
    // Adds to what is stored: an upgrade of 3 with a bonus of 2 is written back as 5.
    progress.SetVariable(kStats[i].upgrade,
                         progress.GetVariable(kStats[i].upgrade).number + progress.GetVariable(kStats[i].bonus).number);
  }
  StartRoutine("Exit", Exit(this));
}

engine::Routine LevelUpWindowController::Exit(engine::Handle<LevelUpWindowController> self) {
  co_await engine::WaitForSeconds{kExitSeconds};
  LevelUpWindowController* window = self.Get();
  if (!window) co_return;
  // Hiding ends this routine once this step is over; the step itself runs to its end.
  SceneWindow::Hide(*window);
  window->isActive = true;
  Raise(std::make_shared<LevelUpEvent>());
  // The handle is asked again because handling the event may have removed the window. With two
  // openings waiting, this exit uses one and leaves the other for the exit after the next OK.
  if (self.Get() && window->pending_ > 0) {
    --window->pending_;
    window->gameObject().SetActive(true);
  }
}
