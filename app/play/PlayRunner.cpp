/*
 * Carries out the steps of a parsed play on a live engine and writes what happened to the report.
 * Run boots the game just before the first step that needs it; each step then goes through
 * RunStep, which sets the line that failures are filed under, and DoStep, which turns it into
 * input, bus events or reads of the store. Game time moves through Frame, which wraps each tick
 * with the work for the play's server, the listeners and the log. A failed step is recorded and
 * the play goes on. Restart replaces the engine, so a pointer into the old game must not be kept
 * across it.
 */
#include "app/play/PlayRunner.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <sstream>
#include <tuple>
#include <type_traits>

#include <glm/glm.hpp>

#include "app/play/PlayClock.hpp"
#include "app/play/PlayService.hpp"
#include "app/play/ProgressRows.hpp"
#include "app/play/WorldReport.hpp"
#include "app/play/ReportText.hpp"
#include "combat/characters/CharacterManager.hpp"
#include "combat/effects/DamageIndicatorPositionUpdate.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Paths.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/net/Http.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/PrizeEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/gearData.hpp"
#include "player/state/PlayerData.hpp"

namespace play {

namespace {

constexpr double kSceneTimeout = 60.0;    // game seconds an until-scene step waits at most
constexpr double kDoubleTapGap = 0.25;    // between the two taps of a double tap
constexpr double kDragHold = 0.25;        // the press before a drag moves: the icon lifts first
// A drag covers its path in this many equal moves, one a frame.
constexpr int kDragSteps = 8;
// Wall milliseconds a frame waits for the play's server to answer what the game sent; the
// server answers at once, so only a request it cannot answer waits this long (then reported).
constexpr int kSettleMs = 2000;
// The last second the play's clock may show: 9999-12-31T23:59:59 UTC.
constexpr std::int64_t kLastSecond = 253402300799;
// The progress database's name in the data folder, as the content's connection names it.
constexpr const char* kProgressFile = "progress.db";

// Civil date of a day count from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 1 March of year 0, so that a leap day is the last day of its year. For
  // 1970-01-01, z becomes 719468, which gives era 4, year of era 369 and day of year 306, and from
  // those month 1, day 1 and year 1970.
  z += 719468;
  // An era is 400 years, or 146097 days. Integer division rounds toward zero, so a negative count
  // is first lowered by 146096 to land in the era before.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of the day count, so that dividing by 365 gives the right year even on
  // the last day of a leap year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, and each run of five of them has 153 days, which lets one
  // formula stand in for a table of month lengths.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the year that began in March, so they belong to the next civil
  // year.
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// "2027-03-14T09:30:00 +03:00 (1773469800)": the local time, its zone ("UTC" for none) and the
// Unix seconds.
std::string ClockText(std::int64_t unixSeconds, std::int64_t offset) {
  const std::int64_t local = unixSeconds + offset;
  // Rounds down for times before 1970: local second -1 gives day -1 and second 86399, which is
  // 23:59:59 of the day before.
  const std::int64_t days = (local >= 0 ? local : local - 86399) / 86400;
  const std::int64_t second = local - days * 86400;
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  char text[64];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(year), month, day,
                static_cast<long long>(second / 3600), static_cast<long long>(second / 60 % 60),
                static_cast<long long>(second % 60));
  std::string zone = "UTC";
  if (offset != 0) {
    // The sign is taken off before the division, so that an offset of -12600 seconds prints as
    // -03:30, with one sign in front.
    const std::int64_t a = offset < 0 ? -offset : offset;
    char z[32];
    std::snprintf(z, sizeof z, "%c%02lld:%02lld", offset < 0 ? '-' : '+', static_cast<long long>(a / 3600),
                  static_cast<long long>(a / 60 % 60));
    zone = z;
  }
  return std::string(text) + " " + zone + " (" + std::to_string(unixSeconds) + ")";
}

// Pre-order over an object's active descendants, the object itself first.
engine::GameObject* FirstActive(engine::GameObject* root, const std::function<bool(engine::GameObject&)>& match) {
  // An inactive object closes off its whole branch, since nothing below it is shown either.
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (match(*root)) return root;
  for (std::size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* hit = FirstActive(root->GetChild(i), match)) return hit;
  return nullptr;
}

// An item's name as the windows show it: its text in the chosen language, else the static name.
std::string ItemName(int itemId) {
  // Tries the localized text first and the dictionary's name second. A missing or empty
  // translation falls through to the dictionary, and a placeholder is returned when both have
  // nothing, so a report line can be written for any id.
  if (!G::O) return "?";
  if (LocalizationManager* texts = G::O->L10n.Get()) {
    bool found = false;
    if (auto text = texts->GetText<L10nTypes::Equipment>(itemId, found); found && text && !text->empty()) return *text;
  }
  if (DataManager* dictionary = G::O->Dictionary.Get(); dictionary && dictionary->usable()) {
    bool found = false;
    auto item = dictionary->GetRowData<DictTypes::Equipment>(itemId, found);
    if (found && item && item->name) return *item->name;
  }
  return "(no such item)";
}

// A HeroEvent as one line: its status, then its non-zero fields in declaration order.
std::string HeroLine(const HeroEvent& e) {
  // A status that EnumName has no name for is written as its number.
  const char* status = EnumName(e.status);
  std::string line = status ? status : "status " + std::to_string(static_cast<int>(e.status));
  e.VisitFields([&line](const char* name, const auto& value) {
    using V = std::decay_t<decltype(value)>;
    // Bool and integer fields are the ones written; a field of another type is passed over.
    if constexpr (std::is_same_v<V, bool>) {
      if (value) line += std::string(" ") + name + "=1";
    } else if constexpr (std::is_integral_v<V>) {
      if (value != 0) line += std::string(" ") + name + "=" + std::to_string(value);
    }
  });
  return line;
}

// The survivor's body: the object tagged "Player". Null when there is none.
engine::GameObject* Survivor(engine::Engine& engine) { return engine.FindWithTag("Player"); }

// The stick that walks `body` along the world direction `toward` (flat), relative to the camera
// whose heading the body's controller follows, as ThirdPersonController::Move reads it.
glm::vec2 StickToward(const engine::GameObject& body, glm::vec3 toward) {
  // The flat direction is split into its parts along the heading's right and forward vectors. With
  // unit vectors, a goal 0.5 straight ahead gives the stick (0, 0.5), and one 3 to the right gives
  // (1, 0).
  const auto heading = engine::ThirdPersonController::HeadingOf(body);
  toward.y = 0.0f;
  const float distance = glm::length(toward);
  // Too short a direction cannot be normalized. The test is written as a negation so that a NaN
  // distance also leaves the stick at rest.
  if (!(distance > 1e-6f)) return glm::vec2(0.0f);
  const glm::vec3 d = toward / distance;
  // Full stick while far; inside the last metre it slows with the distance, so a small WITHIN
  // is reached instead of stepped over.
  return glm::vec2(glm::dot(d, heading.right), glm::dot(d, heading.forward)) * std::min(distance, 1.0f);
}

}  // namespace

// An empty type whose one instance is a token: its address is what the bus is given both to add
// and to remove this runner's listeners.
struct PlayRunner::Listener {};

// The engine and the report stream are held by reference and must outlive their use here. Sounds
// already in the log are counted as printed, so the first fight report starts with what is played
// from now on. Listening starts later, since the bus may not exist before the boot.
PlayRunner::PlayRunner(engine::Engine& engine, std::ostream& report, float dt)
    : engine_(&engine),
      report_(report),
      dt_(dt),
      soundsPrinted_(engine::PlayedSounds::Get().entries().size()),
      listener_(std::make_unique<Listener>()) {}

// The listeners on the bus capture this runner, so they have to leave the bus before it goes.
PlayRunner::~PlayRunner() { StopListening(); }

// Removes the same three event types that Listen adds; a type added there needs its line here.
// When the global object or its bus is gone there is nothing to remove, but the flag is cleared
// all the same, so that Listen can register on the next bus.
void PlayRunner::StopListening() {
  if (listening_ && G::O && G::O->EventsServer) {
    const engine::Handle<engine::Object> owner(G::O);
    G::O->EventsServer->RemoveListener<SearchCorpseEvent>(owner, listener_.get());
    G::O->EventsServer->RemoveListener<HeroEvent>(owner, listener_.get());
    G::O->EventsServer->RemoveListener<InfoShowEvent>(owner, listener_.get());
  }
  listening_ = false;
}

// Meant for the log sink, which can call it in the middle of a tick. The text therefore waits in
// noted_ until Flush writes it. An error is also filed as a failure of the current line, a warning
// is only shown, and entries of other levels are dropped.
void PlayRunner::Note(const engine::LogEntry& entry) {
  if (entry.level == engine::LogLevel::Error) {
    noted_.push_back("  ! error: " + entry.text);
    failures_.push_back({line_, "the game logged an error: " + entry.text});
  } else if (entry.level == engine::LogLevel::Warning) {
    noted_.push_back("  warning: " + entry.text);
  }
}

void PlayRunner::Flush() {
  for (const auto& l : noted_) report_ << l << "\n";
  noted_.clear();
}

// Writes the waiting log lines first, so that what led to the failure stands above it. The result
// is false so that a step can fail and return in one statement.
bool PlayRunner::Fail(const std::string& what) {
  Flush();
  report_ << "  ! line " << line_ << ": " << what << "\n";
  failures_.push_back({line_, what});
  return false;
}

// Called after each tick, since the bus only comes with the booted game; once registered it does
// nothing until StopListening. Events sent before the first successful call are not recorded.
void PlayRunner::Listen() {
  if (listening_ || !G::O || !G::O->EventsServer) return;
  listening_ = true;
  const engine::Handle<engine::Object> owner(G::O);
  EventsServer& bus = *G::O->EventsServer;
  // The event itself is kept, not its text, so Print lists the loot as it stands when it prints.
  bus.AddListener<SearchCorpseEvent>(owner, listener_.get(), [this](const std::shared_ptr<SearchCorpseEvent>& e) {
    if (e->status == SearchCorpseEvent::Status::EndSearch) ended_.push_back(e);
  });
  // Written down as they come: a later listener may change the event.
  bus.AddListener<HeroEvent>(owner, listener_.get(), [this](const std::shared_ptr<HeroEvent>& e) {
    heroEvents_.push_back(HeroLine(*e));
  });
  bus.AddListener<InfoShowEvent>(owner, listener_.get(),
                                 [this](const std::shared_ptr<InfoShowEvent>& e) { toasts_.push_back(e->text); });
}

// Collects the text of each damage number once. A number stays in the world for several frames, so
// labelled_ remembers the ones already read, and handles whose object is gone are dropped first to
// keep that list short.
void PlayRunner::WatchDamage() {
  std::erase_if(labelled_, [](const auto& h) { return h.Get() == nullptr; });
  for (DamageIndicatorPositionUpdate* number : engine_->FindObjectsOfType<DamageIndicatorPositionUpdate>()) {
    const engine::Handle<DamageIndicatorPositionUpdate> handle(number);
    if (std::find(labelled_.begin(), labelled_.end(), handle) != labelled_.end()) continue;
    // A number whose label has no text yet is looked at again next frame.
    engine::TextMesh* label = number->damage.Get();
    if (!label || label->text.empty()) continue;
    labelled_.push_back(handle);
    damageLabels_.push_back(label->text);
  }
}

// Limits the engine's web requests to addresses under the service's root. The limit is set on one
// engine's http object, so Restart has to set it again on the next engine. A null service leaves
// the engine as it is.
void PlayRunner::UseService(PlayService* service) {
  service_ = service;
  if (service_) engine_->http().RestrictTo(service_->Url("/"));
}

void PlayRunner::BeforeFrame() {
  if (!service_) return;
  // Looked at before each tick, because the client only exists once the game has booted; one that
  // appears later, or whose host has changed, is pointed at the play's server again.
  if (HTTPClient* client = G::O ? G::O->HTTPClient.Get() : nullptr) {
    const std::string host = service_->Url("/valdra/");
    if (client->host != host) client->host = host;
  }
  service_->SetFrame(++frames_);
  PublishServerTime();
}

// The server's time is the current clock plus the play's offset: at clock 1798761600 an offset of
// -60 publishes 1798761540. With no offset set, the service is told to have no time at all.
void PlayRunner::PublishServerTime() {
  if (!service_) return;
  const std::int64_t now = engine::Clock::Current().NowUnix();
  service_->SetServerTime(serverOffset_ ? std::optional<std::int64_t>(now + *serverOffset_) : std::nullopt);
}

// Waiting for the answers within the frame that asked keeps replies on the same frame from run to
// run. After one timeout the waiting stops for the rest of the play, so the failure is filed once
// and later frames do not each wait again.
void PlayRunner::AfterFrame() {
  if (!service_ || !settling_ || engine_->http().Settle(kSettleMs)) return;
  settling_ = false;
  Fail("a web request got no answer within " + std::to_string(kSettleMs) + " ms; replies may now come at any frame");
}

// The order matters: the server's address, frame number and time are in place before the tick, and
// the answers are awaited right after it. Listen follows the tick because the tick may have made
// the bus, and the log is flushed last so that its lines fall under the step that caused them.
void PlayRunner::Frame() {
  BeforeFrame();
  engine_->Tick(dt_);
  AfterFrame();
  Listen();
  if (watchFight_) WatchDamage();
  Flush();
}

// Runs whole frames until the time is reached, so a wait rounds up: 0.25 seconds at a frame time
// of 0.1 takes three frames at normal time scale. The small tolerance stops rounding in the summed
// time from adding a frame. Zero seconds runs none.
void PlayRunner::Frames(double seconds) {
  const double end = engine_->time().time + seconds;
  while (engine_->time().time + 1e-9 < end) Frame();
}

// Input is queued and only acts as frames take it up. A step that sends input ends with this call,
// so the next step finds the queue empty.
void PlayRunner::DrainInput() {
  auto& events = engine::EventSystem::Of(*engine_);
  while (events.hasQueuedInput()) Frame();
  Frame();  // what the input started (delayed calls, redraws) settles one frame later
}

// Reads three forms of target: "money" or "item:ID", with an optional " in PATH" to search under;
// "PATH#N" for a child by its index; and otherwise a plain path. The result is null when nothing
// matches.
engine::GameObject* PlayRunner::Resolve(const std::string& target) {
  const auto in = target.find(" in ");
  // Without " in " the position is npos and the whole target is taken. "item:12 in Canvas/Bag"
  // gives "item:12" here and "Canvas/Bag" as the scope below.
  const std::string what = target.substr(0, in);
  if (what == "money" || what.rfind("item:", 0) == 0) {
    const std::string scope = in == std::string::npos ? "" : target.substr(in + 4);
    const bool money = what == "money";
    const int id = money ? 0 : std::atoi(what.c_str() + 5);
    auto match = [&](engine::GameObject& go) {
      auto* icon = go.GetComponent<DragHandler>();
      if (!icon) return false;
      if (money) return icon->isMoneyItem;
      // A money icon never passes for an item, whatever dictData it carries.
      return icon->dictData && icon->dictData->id == id && !icon->isMoneyItem;
    };
    if (!scope.empty()) return FirstActive(engine_->Find(scope), match);
    // With no scope the first match wins, by order of loaded scenes, then roots, then children.
    // When the same item shows in two windows, a play needs " in " to choose between them.
    for (engine::Scene* scene : engine_->scenes().loadedScenes())
      for (engine::GameObject* root : scene->GetRootGameObjects())
        if (engine::GameObject* hit = FirstActive(root, match)) return hit;
    return nullptr;
  }
  // The index counts from 0 and follows the last "#": "Canvas/List#2" is the third child of
  // Canvas/List.
  if (const auto hash = target.rfind('#'); hash != std::string::npos) {
    engine::GameObject* parent = engine_->Find(target.substr(0, hash));
    const int index = std::atoi(target.c_str() + hash + 1);
    if (!parent || index < 0 || static_cast<std::size_t>(index) >= parent->childCount()) return nullptr;
    return parent->GetChild(static_cast<std::size_t>(index));
  }
  return engine_->Find(target);
}

// Finds the screen point to press for a target. Callers use x and y only when the result is true;
// a refusal has already been filed through Fail.
bool PlayRunner::Point(const std::string& target, float& x, float& y) {
  engine::GameObject* go = Resolve(target);
  auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!go || !go->activeInHierarchy() || !rt) return Fail("no shown object '" + target + "'");
  const auto centre = rt->GetWorldRect().center();
  x = centre.x;
  y = centre.y;
  // A finger on the object's centre presses what is drawn there: refuse when that is something
  // else lying over it (a scrolled list under a button), so a step does what it says.
  engine::GameObject* hit = engine::EventSystem::Of(*engine_).Raycast(centre);
  // A hit on something inside the target counts as the target, so a button passes when the ray
  // meets the label on it.
  for (engine::GameObject* up = hit; up; up = up->parent())
    if (up == go) return true;
  return Fail("'" + target + "' is covered by '" + (hit ? hit->name() : std::string("nothing")) + "'");
}

// Only stores the boot; Run calls it when the first step needs the game. While boot_ is set the
// game has not been booted, which is what CopyProgress tests. The folder is where names in
// progress steps are looked up.
void PlayRunner::UseBoot(std::function<void()> boot, std::filesystem::path playFolder) {
  boot_ = std::move(boot);
  playFolder_ = std::move(playFolder);
}

// The result covers all failures recorded so far, including errors logged outside a step.
bool PlayRunner::Run(const std::vector<Step>& steps) {
  Flush();
  // Looks ahead through the whole play, because a fight report lists damage from earlier steps and
  // the numbers may be gone from the world by then.
  watchFight_ = watchFight_ || std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.kind == Step::Kind::PrintFight; });
  auto boot = [this] {
    if (!boot_) return;
    // The boot is taken out and cleared before it is called, so it runs once at most, even when it
    // throws. An exception from it is not caught here and ends the run.
    const auto run = std::move(boot_);
    boot_ = nullptr;
    line_ = 0;
    run();
    Flush();  // what the boot logged
  };
  for (const Step& s : steps) {
    // Steps that set up what the game starts from run first; the first other step triggers the
    // boot, and later calls do nothing.
    if (!BeforeBoot(s.kind)) boot();
    RunStep(s);
  }
  // A play made up only of set-up steps still boots the game.
  boot();
  Flush();
  line_ = 0;
  return failures_.empty();
}

bool PlayRunner::RunStep(const Step& s) {
  Flush();
  line_ = s.line;
  report_ << "> " << s.text << "\n";
  // Run alone, a step of a fight starts the watch for damage numbers.
  watchFight_ = watchFight_ || s.kind == Step::Kind::Stick || s.kind == Step::Kind::WalkTo || s.kind == Step::Kind::PrintFight;
  // Success is judged by the number of failures, not by what DoStep returns, so an error the game
  // logs during a step that was otherwise carried out counts against it too.
  const std::size_t before = failures_.size();
  // An exception becomes a failure of this step, and the play goes on to the next one.
  try {
    DoStep(s);
  } catch (const std::exception& e) {
    Fail(std::string("the step failed: ") + e.what());
  }
  Flush();
  return failures_.size() == before;
}

// Carries out one step; a case that cannot be done returns through Fail or through a helper that
// has called it. Cases that send an event or change a value run one frame afterwards, so that what
// they set off can take effect before the next step looks.
bool PlayRunner::DoStep(const Step& s) {
  auto& events = engine::EventSystem::Of(*engine_);
  float x = 0, y = 0;
  switch (s.kind) {
    case Step::Kind::UntilScene: {
      // Checked before waiting, so a mistyped name fails at once instead of after the full
      // timeout.
      if (!engine_->scenes().Exists(s.name)) return Fail("no scene '" + s.name + "'");
      const double end = engine_->time().time + kSceneTimeout;
      // The scene is looked at before a frame is run, so one that is already active costs no game
      // time.
      while (engine_->time().time < end) {
        engine::Scene* active = engine_->scenes().activeScene();
        if (active && active->name() == s.name) return true;
        Frame();
      }
      return Fail("scene '" + s.name + "' did not become active within " +
                  std::to_string(static_cast<int>(kSceneTimeout)) + " s");
    }
    case Step::Kind::Wait: Frames(s.seconds); return true;
    case Step::Kind::Tap:
      if (!Point(s.target, x, y)) return false;
      events.Tap({x, y});
      DrainInput();
      return true;
    case Step::Kind::DoubleTap:
      if (!Point(s.target, x, y)) return false;
      events.Tap({x, y});
      DrainInput();
      // This gap comes on top of the frames DrainInput has run, so the two taps lie at least 0.25
      // seconds of game time apart.
      Frames(kDoubleTapGap);
      if (!Point(s.target, x, y)) return false;  // the icon may have moved after the first tap
      events.Tap({x, y});
      DrainInput();
      return true;
    case Step::Kind::Hold:
      if (!Point(s.target, x, y)) return false;
      // The pointer stays down because nothing releases it until the frames have run. The release
      // is at the same spot, even if the object has moved meanwhile.
      events.PointerDown({x, y});
      Frames(s.seconds);
      events.PointerUp({x, y});
      DrainInput();
      return true;
    case Step::Kind::Drag: {
      float tx = 0, ty = 0;
      // Both ends are found before the press, so a bad destination cannot leave the pointer down.
      if (!Point(s.target, x, y) || !Point(s.to, tx, ty)) return false;
      events.PointerDown({x, y});
      Frames(kDragHold);
      for (int i = 1; i <= kDragSteps; ++i) {
        // From x 100 to x 180 the moves go to 110, 120 and so on up to 180, so the last one
        // already lies on the destination before the release.
        const float f = static_cast<float>(i) / kDragSteps;
        events.PointerMove({x + (tx - x) * f, y + (ty - y) * f});
        Frame();
      }
      events.PointerUp({tx, ty});
      DrainInput();
      return true;
    }
    case Step::Kind::Search: {
      engine::GameObject* searched = engine_->Find(s.target);
      if (!searched) return Fail("no object '" + s.target + "' to search");
      if (!G::O || !G::O->EventsServer) return Fail("no event bus");
      auto ev = std::make_shared<SearchCorpseEvent>();
      ev->status = SearchCorpseEvent::Status::ShowWindow;
      ev->gameObject = searched;
      ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>();
      for (const LootEntry& e : s.loot) {
        auto row = std::make_shared<MetricsTypes::Inventory>();
        row->item_id = e.itemId;
        // Item id 0 stands for money, whose amount travels in the placement field: an amount of 50
        // becomes count "1" and placement 50. Print reads it back the same way.
        row->count = e.itemId == 0 ? "1" : e.count;
        row->placement = e.itemId == 0 ? e.amount : 0;
        ev->lootItems->push_back(std::move(row));
      }
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
    case Step::Kind::Zone: {
      if (!G::O || !G::O->EventsServer) return Fail("no event bus");
      auto ev = std::make_shared<ZoneEvent>();
      ev->status = ZoneEvent::Status::Reached;
      ev->zonePointType = 1;
      ev->zonePointID = s.id;
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
    case Step::Kind::Load: {
      if (!G::O || !G::O->SceneLoader) return Fail("no scene loader");
      SceneLoader& loader = *G::O->SceneLoader;
      if (!engine_->scenes().Exists(s.name)) return Fail("no scene '" + s.name + "'; not switching");
      // A switch under way is not disturbed by a second one. The step itself runs one frame after
      // asking for the load; a play that needs the new scene active follows it with until-scene.
      if (loader.busy())
        return Fail("the scene loader is still switching to '" + loader.nextSceneName + "'; '" + s.name + "' not loaded");
      loader.Load(s.name);
      Frame();
      return true;
    }
    case Step::Kind::Print: Print(); return true;
    case Step::Kind::Stick: {
      engine::Input& input = engine::Input::Of(*engine_);
      input.SetAxis("Horizontal", s.x);
      input.SetAxis("Vertical", s.y);
      Frames(s.seconds);
      // The axes hold their values from frame to frame, so the stick has to be centred again or
      // the survivor would walk on into the next steps.
      input.SetAxis("Horizontal", 0.0f);
      input.SetAxis("Vertical", 0.0f);
      return true;
    }
    case Step::Kind::WalkTo: return WalkTo(s);
    case Step::Kind::PrintFight: PrintFight(); return true;
    case Step::Kind::PrintWorld: PrintWorld(*engine_, report_); return true;
    case Step::Kind::Rows: return Rows(s.name);
    case Step::Kind::Show: return Show(s.target);
    case Step::Kind::Gone: {
      // FindShown also finds inactive objects, so a hidden object still counts as there; only one
      // that is destroyed or was never made passes.
      if (FindShown(s.target)) return Fail("'" + s.target + "' is still there");
      report_ << "  " << s.target << ": gone\n";
      return true;
    }
    case Step::Kind::Set: {
      PlayerData* player = G::O ? G::O->PlayerData.Get() : nullptr;
      if (!player) return Fail("no player state to set " + s.name + " on");
      if (s.name == "food") {
        // The change calls take a difference, not a new value: to reach 80 from 30, the step asks
        // for a change of 50.
        player->changeFood(static_cast<float>(s.amount) - player->food);
      } else if (s.name == "energy") {
        // The difference is worked out in double and then clamped to an int, so a far-off target
        // cannot overflow.
        player->changeEnergy(Utils::SaturatingInt(static_cast<double>(s.amount) - player->energy));
      } else {
        DataManager* metrics = G::O->Metrics.Get();
        if (!metrics || !metrics->usable()) return Fail("no progress store to read the gold balance from");
        // The present balance comes from the store's gold_rubles variable, and the step is refused
        // without a usable store, since there would be nothing to take the difference from.
        const double gold = metrics->GetVariable("gold_rubles").number;
        if (!player->changeGold(Utils::SaturatingInt(static_cast<double>(s.amount) - gold)))
          return Fail("the gold balance was not changed to " + std::to_string(s.amount));
      }
      Frame();
      return true;
    }
    case Step::Kind::Prize: {
      if (!G::O || !G::O->EventsServer) return Fail("no event bus");
      DataManager* metrics = G::O->Metrics.Get();
      if (!metrics || !metrics->usable()) return Fail("no progress store to find task row " + std::to_string(s.row) + " in");
      // The event carries both the row's own id and the id of its dictionary entry, so the row has
      // to be read from the store first.
      auto task = metrics->Find<MetricsTypes::Targets>([&](const MetricsTypes::Targets& r) { return r.id == s.row; });
      if (!task) return Fail("no task row " + std::to_string(s.row) + " to claim a prize of");
      auto ev = std::make_shared<PrizeEvent>();
      ev->phase = PrizeEvent::Phase::Received;
      ev->targetID = task->id;
      ev->dictTargetID = task->target_dict_id;
      PrizeEvent::Prize prize;
      prize.prizeType = static_cast<PrizeEvent::PrizeType>(s.prizeType);
      prize.prizeID = s.id;
      prize.prizeNumber = s.amount;
      ev->prizes = std::make_shared<std::vector<PrizeEvent::Prize>>(1, prize);
      // For prize type 1 the id goes before the amount, as in "12*3"; for the other types the
      // amount stands alone.
      report_ << "  PrizeEvent Received target " << ev->dictTargetID << " " << EnumName(prize.prizeType) << " "
              << (s.prizeType == 1 ? std::to_string(s.id) + "*" : std::string()) << s.amount << "\n";
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
    case Step::Kind::Clock: return SetClock(s);
    case Step::Kind::Progress: return CopyProgress(s);
    case Step::Kind::Restart: return Restart();
    case Step::Kind::ServerTime: {
      if (!service_) return Fail("no play server to answer the server time");
      // The value kept is a distance from the play's clock, of either sign, so the server's time
      // moves along with the clock and keeps its lead or lag.
      if (s.off) serverOffset_.reset();
      else serverOffset_ = s.wallSeconds;
      // Published at once as well as before each frame, so the service does not hold the old
      // answer until the next tick.
      PublishServerTime();
      if (s.off) report_ << "  server time: off\n";
      else report_ << "  server time: clock " << (s.wallSeconds < 0 ? "-" : "+") << (s.wallSeconds < 0 ? -s.wallSeconds : s.wallSeconds) << " s\n";
      return true;
    }
    case Step::Kind::Requests: {
      if (!service_) return Fail("no play server to list the requests of");
      Requests();
      return true;
    }
    case Step::Kind::GameOver: {
      if (!G::O || !G::O->EventsServer) return Fail("no event bus");
      auto ev = std::make_shared<GameOverEvent>();
      // The step only sends the choice; what restarts the game is up to the listeners on the bus.
      ev->status = s.withAmmo ? GameOverEvent::Status::RestartWithAmmo : GameOverEvent::Status::Restart;
      report_ << "  GameOverEvent " << EnumName(ev->status) << "\n";
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
  }
  // Reached only by a kind that has no case above.
  return false;
}

bool PlayRunner::SetClock(const Step& s) {
  if (!clock_) return Fail("no play clock to set");
  const std::int64_t now = clock_->NowUnix();
  // The new time is worked out before the clock is touched, so a refused step leaves it as it was.
  const std::int64_t target = s.advance ? now + s.wallSeconds : s.wallSeconds;
  if (target > kLastSecond) return Fail("the clock would pass 9999-12-31T23:59:59 UTC");
  // Advancing keeps the UTC offset in force; setting a date replaces the offset along with the
  // time.
  if (s.advance) clock_->Advance(s.wallSeconds);
  else clock_->SetNow(target, s.utcOffset);
  // The server's time is derived from the clock, so it has to be published again when the clock
  // jumps.
  PublishServerTime();
  report_ << "  clock: " << ClockText(clock_->NowUnix(), clock_->LocalOffset(clock_->NowUnix())) << "\n";
  return true;
}

// Puts a copy of a database where the game will open it, and so has to come before the boot. A
// relative name is looked up in the play's folder; an absolute one replaces that folder when the
// paths are joined. The file is read whole before anything in the data folder is changed.
bool PlayRunner::CopyProgress(const Step& s) {
  if (!boot_) return Fail("the game is running already: 'progress' goes before the boot");
  namespace fs = std::filesystem;
  // With an error code the filesystem calls report a problem by value, so it becomes a failure
  // with a clear text instead of an exception.
  std::error_code ec;
  // The source resolved (links followed) and a regular file; the destination is fixed.
  const fs::path from = fs::weakly_canonical(playFolder_ / s.name, ec);
  if (ec || !fs::is_regular_file(from, ec)) return Fail("no progress database '" + s.name + "' (a regular file) to start from");
  std::ifstream in(from, std::ios::binary);
  if (!in) return Fail("cannot read the progress database '" + s.name + "'");
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return Fail("cannot read the progress database '" + s.name + "'");
  const fs::path folder = engine::UserDataDir();
  const fs::path to = folder / kProgressFile;
  // A journal left beside an older store would be replayed onto the copy.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) fs::remove(folder / (std::string(kProgressFile) + suffix), ec);
  // Written under a second name and renamed at the end, so that a write that breaks off never
  // leaves half a database under the real name.
  const fs::path copying = folder / (std::string(kProgressFile) + ".copying");
  {
    std::ofstream out(copying, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may only fail to reach the disk when they are
    // flushed.
    out.close();
    if (!out) {
      fs::remove(copying, ec);
      return Fail("cannot write the progress database into the data folder");
    }
  }
  fs::rename(copying, to, ec);
  if (ec) {
    fs::remove(copying, ec);
    return Fail("cannot put the progress database into the data folder: " + ec.message());
  }
  report_ << "  progress: " << s.name << " as " << kProgressFile << "\n";
  return true;
}

// Takes the play from one engine to the next. The clock is frozen and the listeners removed while
// the old engine still exists, since both reach into it; the quit comes before the engine goes, so
// that the game can save.
bool PlayRunner::Restart() {
  if (!restart_) return Fail("no way to boot the game again here");
  if (clock_) clock_->Freeze();  // its second is kept while one engine goes and the next comes
  engine_->Quit();  // the saves at quit
  Flush();
  StopListening();
  // What refers to the old game's objects goes with it.
  ended_.clear();
  // The recorded event, damage and toast texts refer to no object and stay for the next fight
  // report.
  labelled_.clear();
  // The old engine may be destroyed inside this call, so nothing taken from it can be used
  // afterwards.
  engine_ = &restart_();
  if (clock_) clock_->Follow(*engine_);
  if (service_) engine_->http().RestrictTo(service_->Url("/"));
  report_ << "  restart: quit and booted again";
  if (clock_) report_ << ", clock " << ClockText(clock_->NowUnix(), clock_->LocalOffset(clock_->NowUnix()));
  report_ << "\n";
  return true;
}

// Reads service_ without a test, so the caller has to have checked it, as DoStep does.
void PlayRunner::Requests() {
  std::size_t refused = 0;
  const auto got = service_->TakeRequests(&refused);
  report_ << "  requests: ";
  if (got.empty()) report_ << "none\n";
  else report_ << got.size() << "\n";
  for (const auto& r : got) {
    report_ << "    " << r.method << " " << r.target;
    if (!r.body.empty()) report_ << " " << Quoted(r.body);
    report_ << " -> " << r.status << "\n";
  }
  if (refused > 0) report_ << "    (" << refused << " more refused past the bound of " << service_->maxRequests() << ")\n";
}

// An empty table is a valid answer and is reported as "no rows"; the step fails when there is no
// usable store.
bool PlayRunner::Rows(const std::string& table) {
  DataManager* metrics = G::O ? G::O->Metrics.Get() : nullptr;
  if (!metrics || !metrics->usable()) return Fail("no progress store to read '" + table + "' from");
  const auto lines = ProgressRows(*metrics, table);
  report_ << "  " << table << ": ";
  if (lines.empty()) report_ << "no rows\n";
  else report_ << lines.size() << (lines.size() == 1 ? " row\n" : " rows\n");
  for (const auto& line : lines) report_ << "    " << line << "\n";
  return true;
}

engine::GameObject* PlayRunner::FindShown(const std::string& path) {
  // Lookups by path see active objects only; an inactive one is found below its nearest active
  // ancestor on the path.
  engine::GameObject* go = engine_->Find(path);
  // Cuts the path from its end. For "Canvas/Window/Title" with Window inactive, "Canvas/Window" is
  // not found either, then "Canvas" is, and "Window/Title" is looked up below it. The loop stops
  // at a cut of 0, because cut - 1 would wrap around and start the search from the end again.
  for (auto cut = path.rfind('/'); !go && cut != std::string::npos && cut > 0; cut = path.rfind('/', cut - 1))
    if (engine::GameObject* above = engine_->Find(path.substr(0, cut))) go = above->Find(path.substr(cut + 1));
  // A destroyed object that a lookup still returns counts as absent, which the gone step depends
  // on.
  return go && go->IsAlive() ? go : nullptr;
}

bool PlayRunner::Show(const std::string& path) {
  engine::GameObject* go = FindShown(path);
  if (!go) return Fail("no object '" + path + "' to show");
  const glm::vec3 at = go->transform().localPosition();
  report_ << "  " << path << ": " << (go->activeInHierarchy() ? "active" : "inactive") << ", at (" << Figure(at.x) << ", "
          << Figure(at.y) << ", " << Figure(at.z) << "), world x " << Figure(go->transform().position().x);
  const glm::vec3 scale = go->transform().localScale();
  // Scale is left out when it is 1 on each axis, and written as one figure when the axes agree, so
  // (2, 2, 2) appears as 2.
  if (scale != glm::vec3(1.0f)) {
    report_ << ", scale ";
    if (scale.x == scale.y && scale.y == scale.z) report_ << Figure(scale.x);
    else report_ << "(" << Figure(scale.x) << ", " << Figure(scale.y) << ", " << Figure(scale.z) << ")";
  }
  // The text may come from a label below the object, even an inactive one, while the sprite is
  // read from the object itself.
  if (const auto* label = go->GetComponentInChildren<engine::TextMesh>(true)) report_ << ", text " << Quoted(label->text);
  if (const auto* image = go->GetComponent<engine::Image>())
    report_ << ", sprite " << Quoted(image->sprite) << ", fill " << Figure(image->fillAmount);
  report_ << "\n";
  return true;
}

void PlayRunner::Print() {
  engine::Scene* active = engine_->scenes().activeScene();
  report_ << "  scene: " << (active ? active->name() : std::string("none")) << "\n";
  DataManager* metrics = G::O ? G::O->Metrics.Get() : nullptr;
  // Without a usable store the report ends after the scene line, and the step counts as failed.
  if (!metrics || !metrics->usable()) {
    Fail("no progress store to print");
    return;
  }
  // The bag's cells as the game counts them (PlayerData::getPlayerEquipment), read without the
  // weapon moves that call makes: a print changes nothing.
  const auto rows = metrics->GetTableData<MetricsTypes::Inventory>();
  // Each row placed in the backpack takes one cell, whatever its count. The total starts at the
  // default for no bag and changes only when a bag item with a known dictionary entry is found.
  int used = 0;
  int total = gearData{}.backpackSlotsTotal;
  DataManager* dictionary = G::O->Dictionary.Get();
  for (const auto& row : rows) {
    if (row->placement == Placement::Backpack) ++used;
    if (row->placement != Placement::BackpackItem || !dictionary || !dictionary->usable()) continue;
    bool found = false;
    auto bag = dictionary->GetRowData<DictTypes::Equipment>(row->item_id, found);
    // The fraction of the bag's influence is cut off, so 4.9 adds four cells to the default. Zero
    // or less adds none, and the sum is clamped to an int.
    if (found && bag)
      total = bag->influence_common > 0
                  ? Utils::SaturatingInt(gearData{}.backpackSlotsTotal + std::trunc(static_cast<double>(bag->influence_common)))
                  : gearData{}.backpackSlotsTotal;
  }
  report_ << "  inventory (#row item name xcount @placement):\n";
  for (const auto& row : rows)
    report_ << "    #" << row->id << " " << row->item_id << " " << ItemName(row->item_id) << " x"
            << row->count.value_or("(none)") << " @" << row->placement << "\n";
  // A stream of its own gives plain number formatting, whatever flags the report stream carries.
  auto number = [&](const char* name) {
    std::ostringstream out;
    out << metrics->GetVariable(name).number;
    return out.str();
  };
  report_ << "  balances: wood_rubles " << number("wood_rubles") << ", gold_rubles " << number("gold_rubles") << "\n";
  PlayerData* player = G::O->PlayerData.Get();
  if (player) {
    std::ostringstream vitals;
    vitals << "food " << player->food << ", health " << player->health << ", energy " << player->energy << "/"
           << player->energyMax;
    report_ << "  vitals: " << vitals.str() << "\n";
  }
  report_ << "  bag: " << used << " of " << total << " cells used\n";
  // Ended searches add up over the play and are not cleared by printing; a restart empties the
  // list.
  report_ << "  ended searches: " << ended_.size() << "\n";
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    const auto& e = ended_[i];
    // The searched object may have been destroyed since the search ended, so its handle is checked
    // before the name is read.
    engine::GameObject* searched = e->gameObject.Get();
    report_ << "    " << (i + 1) << ". " << (searched ? searched->name() : "(gone)") << " keeps:";
    if (!e->lootItems || e->lootItems->empty()) report_ << " nothing";
    else
      for (const auto& row : *e->lootItems) {
        if (row->item_id == 0) report_ << " $" << row->placement;
        else report_ << " " << row->item_id << "*" << row->count.value_or("?");
      }
    report_ << "\n";
  }
}

}  // namespace play

namespace play {

// Steers anew before each frame, since the survivor, the goal and the camera can all move. Each
// way out releases the stick first. Arriving and losing the goal both count as done; a missing
// survivor or the timeout is a failure.
bool PlayRunner::WalkTo(const Step& s) {
  engine::Input& input = engine::Input::Of(*engine_);
  auto release = [&input] {
    input.SetAxis("Horizontal", 0.0f);
    input.SetAxis("Vertical", 0.0f);
  };
  // A handle, because a frame of the walk may destroy the goal and a plain pointer would not show
  // it.
  const engine::Handle<engine::GameObject> target(Resolve(s.target));
  if (!target.Get()) return Fail("no object '" + s.target + "' to walk to");
  // Unscaled: a paused game would otherwise keep the walk going for ever.
  const double end = engine_->time().unscaledTime + kWalkTimeout;
  while (true) {
    // Looked up again each time round, since the tick may have removed or replaced the body.
    engine::GameObject* body = Survivor(*engine_);
    if (!body) {
      release();
      return Fail("no survivor (an object tagged \"Player\") to walk");
    }
    engine::GameObject* goal = target.Get();
    if (!goal) {
      // Taken on the way (a pickup collected as the survivor touches it): the walk ends there,
      // said in the report so that a target lost for another reason shows too.
      release();
      report_ << "  walk ended: '" << s.target << "' is gone\n";
      return true;
    }
    glm::vec3 toward = goal->transform().position() - body->transform().position();
    // Height is left out of the distance, so a goal straight above the survivor counts as reached.
    toward.y = 0.0f;
    const double distance = glm::length(toward);
    // Tested before the timeout, so arriving on the last frame still counts, and a survivor who
    // starts within range takes no step.
    if (distance <= s.within) {
      release();
      return true;
    }
    if (engine_->time().unscaledTime + 1e-9 >= end) {
      release();
      return Fail("the survivor did not come within " + Figure(s.within) + " of '" + s.target + "' in " +
                  std::to_string(static_cast<int>(kWalkTimeout)) + " s (" + Figure(distance) + " away)");
    }
    const glm::vec2 stick = StickToward(*body, toward);
    input.SetAxis("Horizontal", stick.x);
    input.SetAxis("Vertical", stick.y);
    Frame();
  }
}

// Reports the present state of the fight together with the events, damage, toasts and sounds
// gathered since the last such report, then empties those records. Two reports in a row therefore
// show each hit once.
void PlayRunner::PrintFight() {
  report_ << "  fight:\n";
  engine::GameObject* body = Survivor(*engine_);
  auto* survivor = body ? body->GetComponent<PlayerManager>() : nullptr;
  PlayerData* data = Services::Peek(&Global::PlayerData);
  report_ << "    survivor:";
  // The hp here belongs to the body in the scene; the health further on is PlayerData's own value.
  // Either source can be missing without the other, so they are tested apart.
  if (survivor) report_ << " hp " << Figure(survivor->hp) << ",";
  else report_ << " none,";
  if (data)
    report_ << " health " << Figure(data->health) << ", food " << Figure(data->food) << ", slot " << data->currentWeaponSlot
            << ", weapon " << (survivor && !survivor->currentWeapon.empty() ? survivor->currentWeapon : "-") << ", ammo "
            << data->getTotalAmmo() << ", clip " << data->getClipAmmo() << "\n";
  else
    report_ << " no PlayerData\n";

  // Every character of the active scene, by name, then tag, then world order.
  std::vector<CharacterManager*> characters;
  if (engine::Scene* active = engine_->scenes().activeScene())
    for (engine::GameObject* root : active->GetRootGameObjects())
      for (CharacterManager* c : root->GetComponentsInChildren<CharacterManager>(false)) characters.push_back(c);
  // The sort is stable because characters that share a name and a tag have only their scene order
  // to tell them apart, and that order must not shift between reports.
  std::stable_sort(characters.begin(), characters.end(), [](CharacterManager* a, CharacterManager* b) {
    const auto& ga = a->gameObject();
    const auto& gb = b->gameObject();
    return std::tie(ga.name(), ga.tag()) < std::tie(gb.name(), gb.tag());
  });
  report_ << "    characters (name [tag] actionType hp):" << (characters.empty() ? " none" : "") << "\n";
  // Panic is shown for animals alone, even if the flag is set on another character.
  for (CharacterManager* c : characters)
    report_ << "      " << c->gameObject().name() << " [" << c->gameObject().tag() << "] "
            << (c->actionType.empty() ? "-" : c->actionType) << " " << Figure(c->hp)
            << (c->isAnimal && c->inPanicMode ? " in panic" : "") << "\n";

  if (Variables* run = Services::Peek(&Global::Variables))
    report_ << "    raid: " << (run->playerOnRaid ? "on" : "off") << ", money " << run->raidMoney << ", exp " << run->raidExp
            << ", kills " << run->raidKilledEnemies << ", wasted hp " << run->raidWastedHP << "\n";
  else
    report_ << "    raid: no Variables\n";

  if (heroEvents_.empty()) report_ << "    events: none\n";
  for (const auto& e : heroEvents_) report_ << "    events: " << e << "\n";
  // Each text is quoted, so that one with spaces in it still reads as a single entry.
  auto quoted = [this](const char* what, const std::vector<std::string>& texts) {
    report_ << "    " << what << ":";
    if (texts.empty()) report_ << " none";
    for (const auto& t : texts) report_ << " " << Quoted(t);
    report_ << "\n";
  };
  quoted("damage", damageLabels_);
  quoted("toasts", toasts_);
  // The sound log is not emptied here; soundsPrinted_ marks how far it has been reported. With
  // five printed and eight entries, the sounds at index 5 to 7 are listed.
  const auto& sounds = engine::PlayedSounds::Get().entries();
  if (soundsPrinted_ > sounds.size()) soundsPrinted_ = 0;  // the log was cleared
  report_ << "    sounds:";
  if (soundsPrinted_ == sounds.size()) report_ << " none";
  for (std::size_t i = soundsPrinted_; i < sounds.size(); ++i) report_ << (i == soundsPrinted_ ? " " : ", ") << sounds[i].clip;
  report_ << "\n";
  // Moves the mark to the end, so the next report starts with the first sound played after this
  // one.
  soundsPrinted_ = sounds.size();
  heroEvents_.clear();
  damageLabels_.clear();
  toasts_.clear();
}

}  // namespace play
