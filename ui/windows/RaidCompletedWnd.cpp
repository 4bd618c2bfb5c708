/*
 * Runs the raid results as one chain: Open stores the raid's figures, Start fills the labels and
 * credits the reward, and OnWindowOpen begins the show. From there each step sets off the next
 * through a delay, a star's report or a finished tween, and phase_ records how far the chain has
 * come. The prize tweens' callbacks and the tap check phase_ first, so a late or repeated one
 * changes nothing. The credit does not wait for the show: Start makes it, whatever later happens
 * to the stars, the prizes or the tap.
 */
#include "ui/windows/RaidCompletedWnd.hpp"

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "foundation/ui/Transition.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/WindowParts.hpp"
#include "ui/windows/RaidScore.hpp"
#include "ui/windows/RaidStar.hpp"

namespace {

// The prizes whose animation is played and stopped. SetPrizeTexts and ScalePrizes name the three
// themselves, so a change here has to be made there too.
const char* const kPrizes[] = {"XPPrize", "MoneyPrize", "PremMoneyPrize"};

}  // namespace

// Subscribing in the constructor means the listeners are in place before Open can be called.
RaidCompletedWnd::RaidCompletedWnd() {
  eventOpen.AddListener([this](Window& wnd) { OnWindowOpen(wnd); });
  eventClose.AddListener([this](Window& wnd) { OnWindowClose(wnd); });
}

void RaidCompletedWnd::Open(const HeroEvent& props) {
  kills = props.killedEnemies;
  hp = props.wastedHP;
  seconds = props.raidTime;
  if (seconds < 0) {
    // The wall clock was set back during the raid: no time spent, no stars for it.
    engine::Log::Warning("RaidCompletedWnd: raid time " + std::to_string(seconds) + " s counts as 0");
    seconds = 0;
  }
  // The fields are filled before Window::Open, because OnWindowOpen counts up to them.
  xp = props.exp;
  money = props.money;
  Window::Open();
}

void RaidCompletedWnd::Start() {
  // Written as a negated range test so that NaN, for which both comparisons are false, is caught
  // as well.
  if (!(digitsTimeUpdate >= 0.0f && digitsTimeUpdate <= kMaxDigitsSeconds)) {
    // A content slip must neither hang the window nor skip its count-up.
    engine::Log::Warning("RaidCompletedWnd: digitsTimeUpdate " + TextForm::Of(digitsTimeUpdate) +
                         " is outside 0 .. 60 s; 1.5 s is used");
    digitsTimeUpdate = kDefaultDigitsSeconds;
  }
  // The raid's rewards are credited even when the template lacks a part: a broken window must
  // not cost the player the raid. The lookup error still ends the step afterwards.
  std::exception_ptr failure;
  // The order matters: Initialize comes before the label lookups. If it throws, starsNum keeps its
  // earlier value and the labels stay unset, but Credit still runs because it needs only xp and
  // money.
  try {
    Initialize();
    starsNum = RaidScore::Stars(xp, money, seconds);
    SetPrizeTexts();
  } catch (...) {
    failure = std::current_exception();
  }
  Credit();
  if (failure) std::rethrow_exception(failure);
}

// Each prize starts at scale 0 so that ScalePrizesIn can grow it to 1. The first missing part
// throws and leaves the rest of this method undone; Start holds that error until the credit is
// made.
void RaidCompletedWnd::SetPrizeTexts() {
  // The labels show the raid's own figures; the credit is twice them.
  Named("XPPrize").transform().SetLocalScale(glm::vec3(0.0f));
  SetText("XPPrizeValue", std::to_string(xp));
  Named("MoneyPrize").transform().SetLocalScale(glm::vec3(0.0f));
  SetText("MoneyPrizeValue", std::to_string(money));
  Named("PremMoneyPrize").transform().SetLocalScale(glm::vec3(0.0f));
  // Both variants have a child with the same name, so the search is limited to one variant at a
  // time. Both get the same figure, whichever of them is shown.
  for (const char* variant : {"PremMoneyPrizeDef", "PremMoneyPrizeActive"}) {
    engine::GameObject* label = GetChild("MonyePrizeValue", &Named(variant).gameObject());
    if (!label) throw NoChildError(std::string(variant) + "/MonyePrizeValue");
    auto* mesh = label->GetComponent<engine::TextMesh>();
    if (mesh) mesh->text = std::to_string(money);
    else engine::Log::Warning(std::string("RaidCompletedWnd: '") + variant + "/MonyePrizeValue' has no label");
  }
  Named("Plus").gameObject().SetActive(false);
}

void RaidCompletedWnd::Credit() {
  // The flag is set before the attempt, not after it, so a credit that fails is not tried again
  // and one that succeeds cannot be paid twice.
  if (credited_) return;
  credited_ = true;
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  if (!player) {
    engine::Log::Error("RaidCompletedWnd: the raid's " + std::to_string(xp) + " experience and " + std::to_string(money) +
                       " money could not be credited");
    return;
  }
  // Experience and money together or neither: one transaction, the numbers in memory put back
  // when it rolls back. Events raised meanwhile wait for the commit.
  const WindowParts::GrantNumbers undo(*player);
  DataManager* progress = Services::Metrics();
  // Shared ownership, because the bus may keep the held callback after this method has returned.
  auto committed = std::make_shared<bool>(false);
  try {
    // Declared inside the try block, so on an error the transaction is destroyed before the catch
    // branch puts the numbers back. Without a DataManager the reward changes only the numbers in
    // memory.
    std::optional<DataManager::Transaction> tx;
    if (progress) tx.emplace(*progress);
    // Held before changeExp and changeMoney can raise anything, so it stands ahead of their
    // events. If a listener then throws while the held events go out, the flag already says the
    // credit is stored.
    if (EventsServer* bus = Services::EventsServer(); bus && bus->deferredSends().holding())
      bus->deferredSends().Hold([committed] { *committed = true; });  // an error after it is a listener's
    player->changeExp(RaidScore::Doubled(xp));
    // A refusal is turned into an exception so that it takes the same way back as any other error:
    // the experience already added is undone too. With xp 40 and money 50 the player gets 80 and
    // 100, or nothing.
    if (!player->changeMoney(RaidScore::Doubled(money))) throw std::runtime_error("the money was refused");
    if (tx) tx->Commit();
    *committed = true;
  } catch (const std::exception& e) {
    // The reward is stored by now, so putting the old numbers back would make memory disagree with
    // the saved data. The error is passed on instead.
    if (*committed) throw;
    undo.RestoreTo(*player);
    engine::Log::Error("RaidCompletedWnd: the raid's " + std::to_string(xp) + " experience and " + std::to_string(money) +
                       " money x 2 not credited, " + e.what());
  }
}

void RaidCompletedWnd::OnWindowOpen(Window&) {
  phase_ = Phase::Counting;
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("slot_machin");
  UpdateDigitsValue(Named("KillsValueDigits"), kills, false);
  UpdateDigitsValue(Named("HPValueDigits"), hp, false);
  UpdateDigitsValue(Named("TimeValueDigits"), seconds, true);
  // The stars wait for the clock, not for the three count-ups to report, so a digit part without a
  // label does not hold them up.
  PerformWithDelay(digitsTimeUpdate, [this] {
    phase_ = Phase::Stars;
    ActivateStar(1, starsNum, [this] { ScalePrizesIn(); });
  });
}

void RaidCompletedWnd::UpdateDigitsValue(MegaObject& digits, int value, bool isTime) {
  // The tween outlives this call, so it keeps a handle and looks the label up at every step; once
  // the label is gone the step does nothing.
  engine::Handle<engine::TextMesh> label(digits.textMesh());
  if (!label.Get()) {
    engine::Log::Warning("RaidCompletedWnd: '" + digits.gameObject().name() + "' has no label");
    return;
  }
  // For example 16777217 becomes 16777216 as a float. The last step compares equal to that rounded
  // value and prints the original int.
  const auto finish = static_cast<float>(value);
  StartRoutine(Transition::Any(0.0f, finish, digitsTimeUpdate, [label, value, finish, isTime](float current, float) {
    engine::TextMesh* mesh = label.Get();
    if (!mesh) return;
    // The arrival shows the exact figure: a float cannot hold every int.
    const int v = current == finish ? value : Utils::SaturatingInt(current);
    mesh->text = isTime ? RaidScore::TimeText(v) : std::to_string(v);
  }));
}

// The chain calls itself through the stars' reports. With stars = 2, Star1 reports and starts
// ActivateStar(2, 2), then Star2 reports, 2 >= 2 holds and the all-done step runs.
void RaidCompletedWnd::ActivateStar(int starID, int stars, std::function<void()> OnAllStarsActivated) {
  if (stars <= 0) {
    OnAllStarsActivated();
    return;
  }
  MegaObject& part = Named("Star" + std::to_string(starID));
  auto* star = part.gameObject().GetComponent<RaidStar>();
  if (!star) throw std::runtime_error("RaidCompletedWnd: 'Star" + std::to_string(starID) + "' has no RaidStar");
  // The listener has to remove itself, but its id is known only once AddListener returns. The
  // shared int is captured first and filled in afterwards.
  auto listener = std::make_shared<int>(0);
  *listener = star->EventActivated.AddListener(
      [self = engine::Handle<RaidCompletedWnd>(this), starID, stars, done = std::move(OnAllStarsActivated),
       listener](RaidStar& reported) {
        // One report per bounce: a star landing again later does not move the chain twice.
        reported.EventActivated.RemoveListener(*listener);
        // A star can report after the window has been destroyed; the chain then ends here.
        if (!self.Get()) return;
        if (starID >= stars) done();
        else self.Get()->ActivateStar(starID + 1, stars, done);
      });
  // The listener is added before this point because Activate reports within the call: adding it
  // later would miss the report and stop the chain.
  if (engine::Animator* animator = part.animator()) {
    animator->SetTrigger("Bounce");
  } else {
    // Without its animation the star lands at once rather than holding the window up.
    engine::Log::Warning("RaidCompletedWnd: 'Star" + std::to_string(starID) + "' has no animator");
    star->Activate();
  }
}

void RaidCompletedWnd::ScalePrizesIn() {
  phase_ = Phase::PrizesIn;
  ScalePrizes(1.0f, kPrizesInSeconds, &RaidCompletedWnd::OnPrizesShown);
}

// All three tweens share one duration, and only the premium prize carries a listener, so `done` is
// hooked up once and not three times. Passing it as a member pointer lets showing and hiding use
// the same code.
void RaidCompletedWnd::ScalePrizes(float to, float time, void (RaidCompletedWnd::*done)(const std::string&, engine::GameObject*)) {
  StartRoutine(Transition::Scale(&Named("XPPrize").transform(), to, time));
  StartRoutine(Transition::Scale(&Named("MoneyPrize").transform(), to, time));
  Transition::Properties props;
  props.transform = engine::Handle<engine::GameObject>(&Named("PremMoneyPrize").gameObject());
  props.time = time;
  props.scaleFactor = to;
  props.completeListener = TransitionEvent(this, done);
  StartRoutine(Transition::Scale(std::move(props)));
}

void RaidCompletedWnd::OnPrizesShown(const std::string&, engine::GameObject*) {
  if (phase_ != Phase::PrizesIn) return;
  // The phase moves on before the click handler is enabled, so a tap that gets through already
  // finds WaitingForTap.
  phase_ = Phase::WaitingForTap;
  MegaObject& section = Named("PrizesSection");
  if (auto* click = section.gameObject().GetComponent<ClickHandler>()) click->SetEnabled(true);
  else engine::Log::Warning("RaidCompletedWnd: 'PrizesSection' has no ClickHandler");
  Named("Plus").gameObject().SetActive(true);
  Named("PremMoneyPrize").gameObject().SetActive(true);
  for (const char* prize : kPrizes)
    if (engine::Animation* animation = Named(prize).animation()) animation->Play();
}

void RaidCompletedWnd::OnPrizesClick() {
  if (phase_ != Phase::WaitingForTap) {
    engine::Log::Info("RaidCompletedWnd: the prizes tap does nothing now");
    return;
  }
  // Set before anything else, so a second tap in the same showing ends at the check above and
  // cannot start another scale-out.
  phase_ = Phase::PrizesOut;
  // One tap closes the window once: the section stops listening at once.
  if (auto* click = Named("PrizesSection").gameObject().GetComponent<ClickHandler>()) click->SetEnabled(false);
  for (const char* prize : kPrizes)
    if (engine::Animation* animation = Named(prize).animation()) animation->Stop();
  ScalePrizes(0.0f, kPrizesOutSeconds, &RaidCompletedWnd::OnPrizesHidden);
}

void RaidCompletedWnd::OnPrizesHidden(const std::string&, engine::GameObject*) {
  if (phase_ != Phase::PrizesOut) return;
  phase_ = Phase::Closing;
  Close();
}

// Hangs on eventClose and not on the tap, so it does not depend on the prizes having been reached.
void RaidCompletedWnd::OnWindowClose(Window&) { GlobalServices::RaiseStatus("RaidEndedClose"); }

MegaObject& RaidCompletedWnd::Named(const std::string& name) {
  MegaObject* part = children().At(name);
  if (!part) throw NoChildError(name);
  return *part;
}

// A missing object throws through Named, while an object without a text mesh is only logged and
// the remaining labels are still filled.
void RaidCompletedWnd::SetText(const std::string& name, const std::string& value) {
  if (engine::TextMesh* mesh = Named(name).textMesh()) mesh->text = value;
  else engine::Log::Warning("RaidCompletedWnd: '" + name + "' has no label");
}
