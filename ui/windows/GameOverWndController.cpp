/*
 * Draws a survival time on each activation and turns the first button choice into one delayed
 * event. OnEnable fills the digit images and the texts. Both buttons go through Choose, which
 * shuts the isActive gate, plays the tap and starts Exit. Exit waits, hides the window, opens the
 * gate again and only then raises the event with the choice it was started with.
 */
#include "ui/windows/GameOverWndController.hpp"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "player/state/GlobalServices.hpp"

using namespace GlobalServices;

namespace {

constexpr float kExitSeconds = 0.5f;
constexpr std::int64_t kMinute = 60, kHour = 3600, kDay = 86400, kWeek = 604800;

// Takes whole units off s when more than one unit's worth remains.
std::int64_t Take(std::int64_t& s, std::int64_t unit) {
  // A remainder of exactly one unit is left for the next smaller one: 3600 s passes as 0 hours and
  // then becomes 60 minutes.
  if (s < unit + 1) return 0;
  const std::int64_t n = s / unit;
  s %= unit;
  return n;
}

}  // namespace

GameOverWndController::SurvivalTime GameOverWndController::SurvivalTime::Of(std::int64_t seconds) {
  SurvivalTime t;
  std::int64_t s = seconds;
  // Largest unit first, as each call leaves its remainder in s for the next: 694861 s gives 1 week
  // (90061 left), 1 day (3661 left), 1 hour (61 left) and 1 minute.
  t.weeks = Take(s, kWeek);
  t.days = Take(s, kDay);
  t.hours = Take(s, kHour);
  t.minutes = Take(s, kMinute);
  return t;
}

std::string GameOverWndController::TwoDigits(std::int64_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

void GameOverWndController::OnEnable() {
  look_.Opened(*this);
  SetTimer();
  Translate();
}

void GameOverWndController::SetTimer() {
  DataManager* progress = Services::Metrics();
  const double start = progress ? progress->GetVariable("game_start_time").number : 0.0;
  // The stored start as whole seconds, saturated: a bad number never overflows the span.
  constexpr double kMax = 9.0e15;
  // NaN is tested first because fmin and fmax drop a NaN operand, which would turn it into kMax.
  const std::int64_t started = std::isnan(start) ? 0 : static_cast<std::int64_t>(std::fmax(-kMax, std::fmin(kMax, start)));
  const SurvivalTime t = SurvivalTime::Of(engine::Clock::Current().NowUnix() - started);
  const std::pair<const char*, std::int64_t> units[] = {
      {"Weeks", t.weeks}, {"Days", t.days}, {"Hours", t.hours}, {"Minutes", t.minutes}};
  for (const auto& [unit, value] : units) {
    const std::string digits = TwoDigits(value);
    // TwoDigits returns at least two characters, so digits[1] exists for each unit.
    for (int i = 0; i < 2; ++i) {
      const std::string name = unit + std::to_string(i + 1);
      if (auto* image = GetChild<engine::Image>(name)) image->sprite = std::string(1, digits[i]);
      else engine::Log::Warning("GameOverWndController: '" + name + "' has no image");
    }
  }
}

void GameOverWndController::Translate() { SceneWindow::Translate(*this, LoacalizationStrings); }

void GameOverWndController::SaveAmmoButton() { Choose("Button1", GameOverEvent::Status::RestartWithAmmo); }

void GameOverWndController::RestartButton() { Choose("Button2", GameOverEvent::Status::Restart); }

void GameOverWndController::Choose(const char* button, GameOverEvent::Status status) {
  if (!isActive) return;
  isActive = false;
  SceneWindow::Tap(GetChild<engine::Animator>(button));
  StartRoutine("Exit", Exit(this, status));
}

engine::Routine GameOverWndController::Exit(engine::Handle<GameOverWndController> self, GameOverEvent::Status status) {
  co_await engine::WaitForSeconds{kExitSeconds};
  // The handle is resolved after the wait, since the window may be gone by then.
  GameOverWndController* window = self.Get();
  if (!window) co_return;
  // Hiding ends this routine once this step is over; the step itself runs to its end.
  SceneWindow::Hide(*window);
  // OnEnable does not reset this flag; left false, it would make the next opening refuse both
  // buttons.
  window->isActive = true;
  auto ev = std::make_shared<GameOverEvent>();
  ev->status = status;
  Raise(std::move(ev));
}

void GameOverWndController::SetSpec(bool state) {
  engine::GameObject* offer = children().Contains("OfferBlock") ? children().At("OfferBlock") : nullptr;
  if (!offer) {
    engine::Log::Warning("GameOverWndController: no child 'OfferBlock'");
    return;
  }
  offer->SetActive(state);
}
