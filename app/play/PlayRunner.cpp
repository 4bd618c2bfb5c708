#include "app/play/PlayRunner.hpp"

#include <algorithm>
#include <functional>
#include <sstream>

#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/ZoneEvent.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/state/PlayerData.hpp"

namespace play {

namespace {

constexpr double kSceneTimeout = 60.0;    // game seconds an until-scene step waits at most
constexpr double kDoubleTapGap = 0.25;    // between the two taps of a double tap
constexpr double kDragHold = 0.25;        // the press before a drag moves: the icon lifts first
constexpr int kDragSteps = 8;

// Pre-order over an object's active descendants, the object itself first.
engine::GameObject* FirstActive(engine::GameObject* root, const std::function<bool(engine::GameObject&)>& match) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (match(*root)) return root;
  for (std::size_t i = 0; i < root->childCount(); ++i)
    if (engine::GameObject* hit = FirstActive(root->GetChild(i), match)) return hit;
  return nullptr;
}

std::string Quoted(const std::optional<std::string>& s) { return s ? "\"" + *s + "\"" : "null"; }

}  // namespace

struct PlayRunner::Listener {};

PlayRunner::PlayRunner(engine::Engine& engine, std::ostream& report, float dt)
    : engine_(engine), report_(report), dt_(dt), listener_(std::make_unique<Listener>()) {}

PlayRunner::~PlayRunner() {
  if (listening_ && G::O && G::O->EventsServer)
    G::O->EventsServer->RemoveListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), listener_.get());
}

void PlayRunner::NoteError(const std::string& text) { errors_.push_back(text); }

void PlayRunner::Listen() {
  if (listening_ || !G::O || !G::O->EventsServer) return;
  listening_ = true;
  G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), listener_.get(),
                                                     [this](const std::shared_ptr<SearchCorpseEvent>& e) {
                                                       if (e->status == SearchCorpseEvent::Status::EndSearch)
                                                         ended_.push_back(e);
                                                     });
}

void PlayRunner::Frame() {
  engine_.Tick(dt_);
  Listen();
  for (const auto& e : errors_) report_ << "  ! error: " << e << "\n";
  errors_.clear();
}

void PlayRunner::Frames(double seconds) {
  const double end = engine_.time().time + seconds;
  while (engine_.time().time + 1e-9 < end) Frame();
}

void PlayRunner::DrainInput() {
  auto& events = engine::EventSystem::Of(engine_);
  while (events.hasQueuedInput()) Frame();
  Frame();  // what the input started (delayed calls, redraws) settles one frame later
}

engine::GameObject* PlayRunner::Resolve(const std::string& target) {
  if (target == "money" || target.rfind("item:", 0) == 0) {
    std::string scope;
    std::string what = target;
    if (const auto in = target.find(" in "); in != std::string::npos) {
      what = target.substr(0, in);
      scope = target.substr(in + 4);
    }
    const bool money = what == "money";
    const int id = money ? 0 : std::atoi(what.c_str() + 5);
    auto match = [&](engine::GameObject& go) {
      auto* icon = go.GetComponent<DragHandler>();
      if (!icon) return false;
      if (money) return icon->isMoneyItem;
      return icon->dictData && icon->dictData->id == id && !icon->isMoneyItem;
    };
    if (!scope.empty()) return FirstActive(engine_.Find(scope), match);
    for (engine::Scene* scene : engine_.scenes().loadedScenes())
      for (engine::GameObject* root : scene->GetRootGameObjects())
        if (engine::GameObject* hit = FirstActive(root, match)) return hit;
    return nullptr;
  }
  if (const auto hash = target.rfind('#'); hash != std::string::npos) {
    engine::GameObject* parent = engine_.Find(target.substr(0, hash));
    const int index = std::atoi(target.c_str() + hash + 1);
    if (!parent || index < 0 || static_cast<std::size_t>(index) >= parent->childCount()) return nullptr;
    return parent->GetChild(static_cast<std::size_t>(index));
  }
  return engine_.Find(target);
}

bool PlayRunner::Point(const std::string& target, float& x, float& y) {
  engine::GameObject* go = Resolve(target);
  auto* rt = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (!go || !go->activeInHierarchy() || !rt) {
    report_ << "  ! no shown object '" << target << "'\n";
    return false;
  }
  const auto centre = rt->GetWorldRect().center();
  x = centre.x;
  y = centre.y;
  // A finger on the object's centre presses what is drawn there: refuse when that is something
  // else lying over it (a scrolled list under a button), so a step does what it says.
  engine::GameObject* hit = engine::EventSystem::Of(engine_).Raycast(centre);
  for (engine::GameObject* up = hit; up; up = up->parent())
    if (up == go) return true;
  report_ << "  ! '" << target << "' is covered by '" << (hit ? hit->name() : std::string("nothing")) << "'\n";
  return false;
}

bool PlayRunner::Run(const std::vector<Step>& steps) {
  bool ok = true;
  for (const Step& s : steps) ok = RunStep(s) && ok;
  return ok;
}

bool PlayRunner::RunStep(const Step& s) {
  report_ << "> " << s.text << "\n";
  auto& events = engine::EventSystem::Of(engine_);
  float x = 0, y = 0;
  switch (s.kind) {
    case Step::Kind::UntilScene: {
      const double end = engine_.time().time + kSceneTimeout;
      while (engine_.time().time < end) {
        engine::Scene* active = engine_.scenes().activeScene();
        if (active && active->name() == s.name) return true;
        Frame();
      }
      report_ << "  ! scene '" << s.name << "' never became active\n";
      return false;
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
      Frames(kDoubleTapGap);
      if (!Point(s.target, x, y)) return false;  // the icon may have moved after the first tap
      events.Tap({x, y});
      DrainInput();
      return true;
    case Step::Kind::Hold:
      if (!Point(s.target, x, y)) return false;
      events.PointerDown({x, y});
      Frames(s.seconds);
      events.PointerUp({x, y});
      DrainInput();
      return true;
    case Step::Kind::Drag: {
      float tx = 0, ty = 0;
      if (!Point(s.target, x, y) || !Point(s.to, tx, ty)) return false;
      events.PointerDown({x, y});
      Frames(kDragHold);
      for (int i = 1; i <= kDragSteps; ++i) {
        const float f = static_cast<float>(i) / kDragSteps;
        events.PointerMove({x + (tx - x) * f, y + (ty - y) * f});
        Frame();
      }
      events.PointerUp({tx, ty});
      DrainInput();
      return true;
    }
    case Step::Kind::Search: {
      engine::GameObject* searched = engine_.Find(s.target);
      if (!searched) {
        report_ << "  ! no object '" << s.target << "' to search\n";
        return false;
      }
      if (!G::O || !G::O->EventsServer) {
        report_ << "  ! no event bus\n";
        return false;
      }
      auto ev = std::make_shared<SearchCorpseEvent>();
      ev->status = SearchCorpseEvent::Status::ShowWindow;
      ev->gameObject = searched;
      ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>();
      for (const LootEntry& e : s.loot) {
        auto row = std::make_shared<MetricsTypes::Inventory>();
        row->item_id = e.itemId;
        row->count = e.itemId == 0 ? "1" : e.count;
        row->placement = e.itemId == 0 ? e.amount : 0;
        ev->lootItems->push_back(std::move(row));
      }
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
    case Step::Kind::Zone: {
      if (!G::O || !G::O->EventsServer) {
        report_ << "  ! no event bus\n";
        return false;
      }
      auto ev = std::make_shared<ZoneEvent>();
      ev->status = ZoneEvent::Status::Reached;
      ev->zonePointType = 1;
      ev->zonePointID = s.id;
      G::O->EventsServer->Invoke(ev);
      Frame();
      return true;
    }
    case Step::Kind::Load:
      if (!G::O || !G::O->SceneLoader) {
        report_ << "  ! no scene loader\n";
        return false;
      }
      G::O->SceneLoader->Load(s.name);
      Frame();
      return true;
    case Step::Kind::Print: Print(); return true;
  }
  return false;
}

void PlayRunner::Print() {
  DataManager* metrics = G::O ? G::O->Metrics.Get() : nullptr;
  if (!metrics) {
    report_ << "  ! no progress store\n";
    return;
  }
  report_ << "  inventory:\n";
  for (const auto& row : metrics->GetTableData<MetricsTypes::Inventory>())
    report_ << "    #" << row->id << " item " << row->item_id << " count " << Quoted(row->count) << " placement "
            << row->placement << "\n";
  auto number = [&](const char* name) {
    std::ostringstream out;
    out << metrics->GetVariable(name).number;
    return out.str();
  };
  report_ << "  balances: wood_rubles " << number("wood_rubles") << ", gold_rubles " << number("gold_rubles") << "\n";
  if (PlayerData* player = G::O->PlayerData.Get()) {
    std::ostringstream vitals;
    vitals << "food " << player->food << ", health " << player->health;
    report_ << "  vitals: " << vitals.str() << "\n";
  }
  report_ << "  ended searches: " << ended_.size() << "\n";
  for (std::size_t i = 0; i < ended_.size(); ++i) {
    const auto& e = ended_[i];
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
