/*
 * Runs the daily reward window from its opening to a claimed reward. OnEnable starts the Opening
 * routine, which requests the server date, waits a limited time for it, and then either resets the
 * calendar or draws the days, rewards and buttons. Drawing ends by setting drawn_, and until then
 * taps are ignored. A tap goes through ButtonHandler1 to Claim, which grants the reward and stores
 * the slot as collected under one transaction; after a success Exit hides the window and sends the
 * event. DailyRewardSlots supplies the rows, and DailyRewardCalendar decides how they look.
 */
#include "ui/windows/DailyRewardWindowController.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <stdexcept>

#include "engine/canvas/Button.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/events/DailyRewardEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/DailyRewardSlots.hpp"
#include "foundation/utils/ColorHexToRGB.hpp"
#include "foundation/utils/UNIXTime.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/WindowParts.hpp"

namespace {

using Calendar = DailyRewardCalendar;
using CalendarRow = DailyRewardSlots::Slot;
using Reward = DailyRewardSlots::Reward;

// Builds the numbered child names used throughout, so N("Item", 2) is "Item2".
std::string N(const char* format, int n) { return format + std::to_string(n); }

// Today's three rows' statuses in slot order; none unless today holds exactly three.
std::optional<std::array<int, 3>> TodayStatuses(const std::vector<std::shared_ptr<CalendarRow>>& today) {
  // Requiring exactly three rows keeps the fixed indices below in range and lets callers index by
  // slot - 1.
  if (today.size() != 3) return std::nullopt;
  return std::array<int, 3>{today[0]->status, today[1]->status, today[2]->status};
}


}  // namespace

// Can return null whatever `required` is; the flag only decides whether a missing child is logged.
// Callers therefore test the result before drawing.
template <class T>
T* DailyRewardWindowController::Widget(const std::string& name, bool required) {
  T* widget = children().Contains(name) ? GetChild<T>(name) : nullptr;
  if (!widget && required) engine::Log::Warning("DailyRewardWindowController: no '" + name + "' to draw");
  return widget;
}

void DailyRewardWindowController::Show(const std::string& name, bool shown) {
  if (!children().Contains(name)) {
    engine::Log::Warning("DailyRewardWindowController: no '" + name + "' to show or hide");
    return;
  }
  GetChild(name)->SetActive(shown);
}

void DailyRewardWindowController::OnEnable() {
  look_.Opened(*this);
  SceneWindow::Translate(*this, LoacalizationStrings);
  take1Animator = Widget<engine::Animator>("ButtonTake1");
  take2Animator = Widget<engine::Animator>("ButtonTake2", false);
  Init();
}

void DailyRewardWindowController::OnDisable() {
  // The routines stop with the window; so does a request still on its way.
  CancelRequest();
  drawn_ = false;
}

// Cancels a request left from an earlier start and clears drawn_ before the routine begins, so the
// window takes no tap on an old drawing. The routine gets a handle instead of `this`, because the
// window may be gone when it resumes.
void DailyRewardWindowController::Init() {
  CancelRequest();
  drawn_ = false;
  StartRoutine("Init", Opening(engine::Handle<DailyRewardWindowController>(this)));
}

// May be called with nothing pending: the id is then empty and no cancel is sent.
void DailyRewardWindowController::CancelRequest() {
  if (request_ && http_) http_->Cancel(*request_);
  request_.reset();
}

// The reply is shared between the HTTP callback and the waiting Opening routine, so it lives until
// both have let go of it. `done` only says that the wait is over; success shows in serverTime
// being set.
void DailyRewardWindowController::GetServerDate(const std::shared_ptr<Reply>& reply) {
  ::HTTPClient* client = Services::HTTPClient();
  if (!client) {
    engine::Log::Info("GetServerDate: ERROR");
    // Ends the wait in Opening straight away instead of letting it run to the deadline.
    reply->done = true;
    return;
  }
  // Created on the first request and kept for later openings.
  if (!http_) http_ = std::make_unique<engine::AsyncHttpClient>(gameObject().engine().http());
  // A networkDelay of 0 or less still gives the request one second here, although Opening then
  // stops waiting at once.
  http_->timeoutSeconds = std::max(1, networkDelay);  // the game-time wait below is the real limit
  engine::Handle<DailyRewardWindowController> self(this);
  request_ = http_->Get(client->host + "test.php?type=server_time", self, [self, reply](const engine::HttpResponse& r) {
    // The finished request's id is dropped so that a later CancelRequest does not act on it.
    if (DailyRewardWindowController* window = self.Get()) window->request_.reset();
    reply->done = true;
    if (!r.IsTransportError() && r.status >= 200 && r.status < 300) reply->serverTime = Calendar::ServerTime(r.body);
    if (reply->serverTime)
      engine::Log::Info("GetServerDate: " + Calendar::DateTimeText(*reply->serverTime));
    else
      engine::Log::Info("GetServerDate: ERROR");
  });
}

// The window is resolved from its handle at the start and again after the wait, as the pointer
// from before a suspension may no longer be valid.
engine::Routine DailyRewardWindowController::Opening(engine::Handle<DailyRewardWindowController> self) {
  DailyRewardWindowController* window = self.Get();
  if (!window) co_return;
  // With no reward row at all there is nothing to compare a date with, so the parts are hidden and
  // no request goes out.
  if (!DailyRewardSlots::LastReward()) {
    window->SetWindowState(false);
    co_return;
  }
  auto reply = std::make_shared<Reply>();
  window->GetServerDate(reply);
  const engine::Time* time = &window->gameObject().engine().time();
  const double deadline = time->time + std::max(0, window->networkDelay);
  {
    // Resumes on whichever comes first, the reply or the deadline. The condition holds its own
    // reference to the reply.
    engine::WaitUntil wait{[reply, time, deadline] { return reply->done || time->time >= deadline; }};
    co_await wait;
  }
  window = self.Get();
  if (!window) co_return;
  if (!reply->done) {  // silence: given up as an error
    window->CancelRequest();
    engine::Log::Info("GetServerDate: ERROR");
  }
  const auto last = DailyRewardSlots::LastReward();
  // A timeout, a failed request and an unreadable body all leave serverTime empty. ClockSetForward
  // answers true for that, so each of them resets the calendar just as a clock set forward does.
  if (!last || Calendar::ClockSetForward(last->date, reply->serverTime)) {
    DailyRewardSlots::ClearMetricsAndFill3NextRows();
    window->SetWindowState(false);
    co_return;
  }
  window->SetWindowState(true);
  DataManager* progress = Services::Metrics();
  // When the rows before today are all the rows there are, none exists for today or later. The
  // next three are added before drawing, which needs them.
  if (progress && DailyRewardSlots::RowsBeforeToday() == progress->GetTableData<CalendarRow>().size())
    DailyRewardSlots::Fill3NextRows();
  window->SetDays();
  window->SetRewardBlocks();
  window->SetRewardBlocksStatus();
  // Set last, so that taps count only once the blocks and buttons show this opening's state.
  window->drawn_ = true;
}

// Hides or shows the contents only; with false the window object itself stays open.
void DailyRewardWindowController::SetWindowState(bool state) {
  for (const char* part : {"DaysHorizontalLayout", "AwardHorizontalLayout", "ButtonTake1", "ButtonTake2", "Info"})
    Show(part, state);
}

// Draws what each slot gives, from today's rows or, failing those, tomorrow's. Without a full set
// of three from either day the reward pictures are hidden.
void DailyRewardWindowController::SetRewardBlocks() {
  auto rows = DailyRewardSlots::TodayRewards();
  if (rows.size() != 3) rows = DailyRewardSlots::TomorrowRewards();
  if (rows.size() != 3) {
    for (int n = 1; n <= 3; ++n)
      for (const char* part : {"Item", "MoneyItem", "XPItem"}) Show(N(part, n), false);
    return;
  }
  const auto rewards = DailyRewardSlots::AllRewardsDic();
  DataManager* dictionary = Services::Dictionary();
  for (int n = 1; n <= 3; ++n) {
    const CalendarRow& row = *rows[static_cast<std::size_t>(n - 1)];
    const auto found = rewards.find(row.id);
    if (found == rewards.end()) {
      engine::Log::Warning("DailyRewardWindowController: slot " + std::to_string(n) + " names reward " +
                           std::to_string(row.id) + ", which the reward table lacks; the slot is not drawn");
      for (const char* part : {"Item", "Rhombus", "MoneyItem", "XPItem"}) Show(N(part, n), false);
      continue;
    }
    const Reward& reward = *found->second;
    // Type 1 is an item, 2 money and 3 experience, so for these types one of the three pictures is
    // shown in each slot.
    Show(N("Item", n), reward.reward_type == 1);
    Show(N("Rhombus", n), reward.reward_type == 1);
    Show(N("MoneyItem", n), reward.reward_type == 2);
    Show(N("XPItem", n), reward.reward_type == 3);
    // The plain table number, even when a claim would be doubled; the doubling shows in the badge
    // on the button.
    const std::string amount = std::to_string(reward.reward_number);
    if (reward.reward_type == 1) {
      std::string sprite = "Equipment/";
      bool exists = false;
      if (dictionary)
        if (auto item = dictionary->GetRowData<DictTypes::Equipment>(reward.item_id, exists); exists && item)
          sprite += item->pic.value_or("");
      if (auto* picture = Widget<engine::Image>(N("Item", n))) picture->sprite = sprite;
      if (auto* label = Widget<engine::TextMesh>(N("Label", n))) label->text = amount;
    } else if (reward.reward_type == 2) {
      // The figure is a child of its own, for example "MoneyItem2Num" for slot 2.
      if (auto* label = Widget<engine::TextMesh>(N("MoneyItem", n) + "Num")) label->text = amount;
    } else if (auto* label = Widget<engine::TextMesh>(N("XPItem", n) + "Num")) {
      label->text = amount;
    }
  }
}

// Today's rows win over tomorrow's. With neither set complete the blocks and buttons keep the
// state they had.
void DailyRewardWindowController::SetRewardBlocksStatus() {
  const int slot = Calendar::SlotAt(Utils::UNIXTime::Now());
  std::optional<Calendar::Look> look;
  if (const auto today = TodayStatuses(DailyRewardSlots::TodayRewards()))
    look = Calendar::Today(*today, slot);
  else if (DailyRewardSlots::TomorrowRewards().size() == 3)
    look = Calendar::Tomorrow();
  if (!look) return;
  for (int n = 1; n <= 3; ++n) SetRewardBlockStatus(n, look->slots[static_cast<std::size_t>(n - 1)]);
  SetButtonsStatus(look->buttons);
}

void DailyRewardWindowController::SetRewardBlockStatus(int blockNum, RewardBlockStatus status) {
  auto* statusImage = Widget<engine::Image>(N("Status", blockNum), false);
  auto* awardText = Widget<engine::TextMesh>(N("AwardText", blockNum), false);
  // A block without its status picture or award text is skipped silently and as a whole, while the
  // other parts are optional one by one.
  if (!statusImage || !awardText) return;
  const Calendar::SlotStyle& style = Calendar::StyleOf(status);
  statusImage->sprite = style.status;
  if (auto* caption = Widget<engine::TextMesh>(N("StatusText", blockNum))) caption->color = Utils::ColorHexToRGB(style.statusTextColour);
  if (auto* slot = Widget<engine::Image>(N("AwardSlot", blockNum))) slot->sprite = style.awardSlot;
  if (auto* arrow = Widget<engine::Image>(N("AwardArrowRight", blockNum), false)) arrow->sprite = style.arrow;
  if (auto* rhombus = Widget<engine::Image>(N("Rhombus", blockNum))) rhombus->sprite = style.rhombus;
  if (auto* label = Widget<engine::TextMesh>(N("Label", blockNum))) label->color = Utils::ColorHexToRGB(style.labelColour);
  awardText->color = Utils::ColorHexToRGB(style.awardTextColour);
  // An empty key marks a slot still to come, which shows its start time instead: block 2 gets
  // "10:00:00".
  if (*style.textKey) {
    LocalizationManager* texts = Services::L10n();
    awardText->text = texts ? texts->GetText(style.textKey).value_or("") : "";
  } else {
    awardText->text = Calendar::StartTime(blockNum);
  }
  Show(N("AwardTimer", blockNum), status == RewardBlockStatus::Later);
}

void DailyRewardWindowController::SetButtonsStatus(ButtonsStatus status) {
  // Remembered because ButtonHandler1 checks it before accepting a tap.
  buttonsStatus = status;
  if (status != ButtonsStatus::Normal && status != ButtonsStatus::Twice && status != ButtonsStatus::Off) return;
  const Calendar::ButtonsStyle& style = Calendar::StyleOf(status);
  const char* sprites[2] = {style.take1Sprite, style.take2Sprite};
  for (int k = 1; k <= 2; ++k) {
    if (auto* image = Widget<engine::Image>(N("ButtonTake", k))) {
      image->sprite = sprites[k - 1];
      // White leaves the sprite's own colours alone, so only the alpha changes, down to 0.5 when
      // the buttons are off.
      image->color = {1.0f, 1.0f, 1.0f, style.imageAlpha};
    }
    if (auto* text = Widget<engine::TextMesh>(N("ButtonTakeText", k))) text->color = Utils::ColorHexToRGB(style.textColour);
    if (auto* button = Widget<engine::Button>(N("ButtonTake", k))) button->interactable = style.usable;
  }
  Show("ButtonTake1x2", style.badge);
}

void DailyRewardWindowController::SetDays() {
  const auto cells = Calendar::Days(DailyRewardSlots::RowsBeforeToday());
  for (int n = 1; n <= 5; ++n) {
    const Calendar::DayCell& cell = cells[static_cast<std::size_t>(n - 1)];
    if (auto* text = Widget<engine::TextMesh>(N("Text", n))) text->text = std::to_string(cell.number);
    if (auto* act = Widget<engine::Image>(N("Act", n))) act->sprite = cell.active ? "day-act" : "day-def";
    Show(N("Arrows", n), cell.active);
    Show(N("Arrow", n), cell.active);
  }
}

void DailyRewardWindowController::ButtonHandler1() {
  // Before this opening's drawing (the reply awaited) and with the buttons off a tap is void.
  if (!drawn_ || buttonsStatus == ButtonsStatus::Off) return;
  // Turned off before the claim so that a second tap during it or during the exit delay does
  // nothing. After a refused claim they stay off until the state is drawn again.
  SetButtonsStatus(ButtonsStatus::Off);
  // The slot is taken at the moment of the tap, not of the drawing: a window opened at 9:59 and
  // tapped at 10:00 claims slot 2.
  if (!Claim(Calendar::SlotAt(Utils::UNIXTime::Now()))) return;
  SceneWindow::Tap(take1Animator.Get());
  StartRoutine("Exit", Exit(engine::Handle<DailyRewardWindowController>(this)));
}

// Expects a slot from 1 to 3, as it indexes the rows with slot - 1. The checks that need no change
// to the player come first; true is returned only after the commit.
bool DailyRewardWindowController::Claim(int slot) {
  // What is granted is decided now, from today's stored rows: the band's row must be open.
  const auto today = DailyRewardSlots::TodayRewards();
  const auto statuses = TodayStatuses(today);
  // Any status other than 0 counts as closed, so a slot already collected cannot be granted twice.
  if (!statuses || (*statuses)[static_cast<std::size_t>(slot - 1)] != 0) {
    engine::Log::Warning("DailyReward: no open slot " + std::to_string(slot) + " today; nothing granted");
    return false;
  }
  const CalendarRow& row = *today[static_cast<std::size_t>(slot - 1)];
  DataManager* dictionary = Services::Dictionary();
  bool known = false;
  const auto found = dictionary ? dictionary->GetRowData<Reward>(row.id, known) : nullptr;
  if (!known || !found) {
    engine::Log::Info("ERROR: невозможно выдать ежедневную награду id = " + std::to_string(row.id));
    return false;
  }
  const Reward& reward = *found;
  // Doubled in 64 bits and then capped: 1500000000 twice is 3000000000, which becomes 2147483647
  // instead of overflowing.
  const std::int64_t amount64 = std::int64_t{reward.reward_number} * (Calendar::Doubled(*statuses, slot) ? 2 : 1);
  const int amount = static_cast<int>(std::min<std::int64_t>(amount64, INT_MAX));
  DataManager* progress = Services::Metrics();
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  ObjectsGenerator* items = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator");
  const std::string what = "daily reward " + std::to_string(row.id);
  // All four are required whatever the reward type, so a missing one is found before anything has
  // changed.
  if (!progress || !dictionary || !player || !items) {
    engine::Log::Error("DailyReward: " + what + " not granted, a service is missing");
    return false;
  }
  if (amount < 1) {
    engine::Log::Warning("DailyReward: " + what + " has the amount " + std::to_string(reward.reward_number) +
                         "; nothing granted");
    return false;
  }
  if (reward.reward_type == 1) {
    bool exists = false;
    // Only the `exists` result matters here; the row itself is not used.
    dictionary->GetRowData<DictTypes::Equipment>(reward.item_id, exists);
    if (!exists) {
      engine::Log::Warning("DailyReward: " + what + " names item " + std::to_string(reward.item_id) +
                           ", which has no static row; nothing granted");
      return false;
    }
  }
  // Taken before the try block, while the player's numbers are still unchanged, so that the catch
  // can put them back.
  const WindowParts::GrantNumbers undo(*player);
  // Shared rather than local, because the held callback below keeps its own copy and may run at a
  // time this function does not control.
  auto committed = std::make_shared<bool>(false);
  try {
    // The grant and the collected status are both written before the Commit. Each refusal in
    // between throws, so neither is committed without the other.
    DataManager::Transaction tx(*progress);
    // Set at the commit, before the held events go out: an error after it is a listener's.
    if (EventsServer* bus = Services::EventsServer(); bus && bus->deferredSends().holding())
      bus->deferredSends().Hold([committed] { *committed = true; });
    if (reward.reward_type == 1) {
      // A result below 1 is treated as a refusal and turned into an exception, which leads to the
      // restore below.
      if (items->AddInventoryItem(reward.item_id, std::to_string(amount), false) < 1)
        throw std::runtime_error("the item was refused");
    } else if (reward.reward_type == 2) {
      if (!player->changeMoney(amount)) throw std::runtime_error("the soft currency cannot take it");
    } else {
      // Reached for every type other than 1 and 2.
      player->changeExp(amount);
    }
    engine::Log::Info("DailyReward: " + what + " granted (" + std::to_string(amount) + "), storing its status");
    // The status is set on a copy, so the row read from today's list is not altered here if the
    // update fails.
    auto stored = std::make_shared<CalendarRow>(row);
    stored->status = 1;
    if (!progress->UpdateRowData(stored)) throw std::runtime_error("its calendar row is gone");
    tx.Commit();
    *committed = true;
  } catch (const std::exception& e) {
    // After the commit the reward stands, so restoring the old numbers would contradict the stored
    // data. The error is passed on instead.
    if (*committed) throw;
    undo.RestoreTo(*player);
    engine::Log::Error("DailyReward: " + what + " not granted, " + e.what());
    return false;
  }
  return true;
}

// Started only after a successful claim; the delay comes between the button's tap animation and
// the hiding of the window.
engine::Routine DailyRewardWindowController::Exit(engine::Handle<DailyRewardWindowController> self) {
  co_await engine::WaitForSeconds{kExitSeconds};
  DailyRewardWindowController* window = self.Get();
  if (!window) co_return;
  // Hiding ends this routine once this step is over; the step itself runs to its end.
  SceneWindow::Hide(*window);
  // Makes the buttons usable again for the next opening. Until that is drawn, buttonsStatus is
  // still Off and taps are ignored.
  for (int k = 1; k <= 2; ++k)
    if (auto* button = window->Widget<engine::Button>(N("ButtonTake", k))) button->interactable = true;
  // Sent last, when the reward is stored and the window has been told to hide.
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::make_shared<DailyRewardEvent>());
}

// Closes without claiming, so no DailyRewardEvent is sent from here.
void DailyRewardWindowController::CloseButtonHandler() { SceneWindow::Hide(*this); }
