#pragma once
// The test world of the player state: the global object with its stores (GameWorld), an event
// bus with the hosts the player state sends on, texts from a copy of the sample localization,
// and a PlayerData that starts at the first frame. Everything sent on the bus is recorded.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/TypeRegistry.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "player/PlayerTypes.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/state/PlayerData.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/FakeWindowRouter.hpp"
#include "tests/support/foundation/GameWorld.hpp"

namespace player_test {

struct Sent {
  std::vector<std::string> statuses;  // UpdateStatusEvent types, in order
  int dressing = 0;
  int balance = 0;
  std::vector<std::pair<HeroEvent::Status, int>> hero;
  std::vector<std::shared_ptr<InfoShowEvent>> toasts;
  int Count(const std::string& status) const {
    int n = 0;
    for (const auto& s : statuses) n += s == status;
    return n;
  }
  void Clear() { *this = Sent{}; }
};

class PlayerWorld {
 public:
  game_test::GameWorld world;
  PlayerData* player = nullptr;
  Sent sent;

  PlayerWorld() {
    RegisterPlayerTypes(world.engine.types());
    // The texts may come with the base world already.
    if (!std::filesystem::exists(LocalizationFile()))
      std::filesystem::copy_file(std::string(VALDRA_DB_DIR) + "/localization.db", LocalizationFile());
  }

  std::string LocalizationFile() const { return world.dir.File("localization.db"); }
  void EditLocalization(const std::string& sql) {
    SQLite::Database db(LocalizationFile(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }

  // Wakes the global object; the player state starts at the next frame (Start()), so a test
  // can write rows and variables in between. A continued game skips the first-run seeding.
  void Boot(bool continuedGame = true) {
    world.Boot([&](engine::GameObject& go, Global& g) {
      g.EventsServer = AddBus(go);
      if (!g.L10n) g.L10n = AddTexts(go);
      player = go.AddComponent<PlayerData>();
      g.PlayerData = player;
    });
    Listen();
    if (continuedGame) Progress().SetVariable("game_initialized", 1);
  }
  void Start() { world.engine.Tick(0.0f); }
  void BootAndStart(bool continuedGame = true) {
    Boot(continuedGame);
    Start();
    sent.Clear();
  }

  DataManager& Progress() { return *G::O->Metrics; }
  double Variable(const std::string& name) { return Progress().GetVariable(name).number; }

  // A stored inventory row.
  std::shared_ptr<MetricsTypes::Inventory> AddRow(int itemId, const std::string& count, int placement = 0) {
    auto row = std::make_shared<MetricsTypes::Inventory>();
    row->item_id = itemId;
    row->count = count;
    row->placement = placement;
    Progress().AddRowData(row);
    return row;
  }
  std::vector<std::shared_ptr<MetricsTypes::Inventory>> Rows() {
    return Progress().GetTableData<MetricsTypes::Inventory>();
  }
  // The rows as the file holds them: (item, count, placement).
  std::vector<std::tuple<int, std::string, int>> StoredRows() {
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT item_id, count, placement FROM Inventory ORDER BY id");
    std::vector<std::tuple<int, std::string, int>> out;
    while (q.executeStep()) out.emplace_back(q.getColumn(0).getInt(), q.getColumn(1).getString(), q.getColumn(2).getInt());
    return out;
  }

  // A "Windows" root object with a router that reports a main window open or not.
  game_test::FakeWindowRouter* AddWindows(bool mainWindowOpen) {
    auto* windows = world.engine.CreateObject("Windows");
    auto* router = windows->AddComponent<game_test::FakeWindowRouter>();
    router->opened = mainWindowOpen;
    return router;
  }

 private:
  static EventsServer* AddBus(engine::GameObject& global) {
    return game_test::AddEventBus<DressingEventHost,
                                  UpdateStatusEventHost,
                                  HeroEventHost,
                                  InfoShowEventHost,
                                  UpdateBalanceEventHost>(global);
  }
  LocalizationManager* AddTexts(engine::GameObject& global) {
    auto* go = global.engine().CreateObject("L10n", &global);
    auto* store = go->AddComponent<DataManager>();
    store->dataTypesNamespace = "L10nTypes";
    store->isReadOnly = true;
    store->enableDataCaching = true;
    store->sqlite = std::make_shared<engine::sql::Database>(LocalizationFile(), engine::sql::OpenMode::ReadOnly);
    auto* texts = go->AddComponent<LocalizationManager>();
    texts->deviceLanguage = [] { return SystemLanguage::English; };
    texts->supportedLanguages = {SystemLanguage::English, SystemLanguage::Russian};
    return texts;
  }
  void Listen() {
    EventsServer& bus = *G::O->EventsServer;
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<UpdateStatusEvent>(owner, this, [this](const auto& e) { sent.statuses.push_back(e->type); });
    bus.AddListener<DressingEvent>(owner, this, [this](const auto&) { ++sent.dressing; });
    bus.AddListener<UpdateBalanceEvent>(owner, this, [this](const auto&) { ++sent.balance; });
    bus.AddListener<HeroEvent>(owner, this, [this](const auto& e) { sent.hero.emplace_back(e->status, e->value); });
    bus.AddListener<InfoShowEvent>(owner, this, [this](const auto& e) { sent.toasts.push_back(e); });
  }
};

// The count of each row, in table order.
inline std::vector<std::string> Counts(const std::vector<std::shared_ptr<MetricsTypes::Inventory>>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r->count.value_or("(null)"));
  return out;
}

}  // namespace player_test
