#pragma once
// The world of the survivor's death and restart: the survivor's world (SurvivorWorld) in the
// scene "Location1", with weapons in their slot place types, test items of place type 7, a
// scene loader with "Base" and "Base2" to load, and every event the death and the restart send
// recorded in order, with what the survivor looked like as each one arrived. The progress file
// can be made to refuse a write (an SQLite trigger), as a full disk or a kill would.
#include <SQLiteCpp/SQLiteCpp.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "combat/player/PlayerManager.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/events/GameOverEvent.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "tests/support/combat/SurvivorWorld.hpp"

namespace combat_test {

namespace death_items {
// Backpack kinds of the sample content: food, medicine, materials; 84 cannot be thrown away.
inline constexpr int Meat = 21, Bandage = 22, Planks = 83, OldMap = 84;
// Test items: a place-type-7 item, one of them permanent, and an id without a static row.
inline constexpr int Tarp = 9107, Charm = 9175, Unknown = 9999;
}  // namespace death_items

// One event as it arrived: its name ("Died", "DressingEvent", a status type, ...) and the
// survivor then.
struct Heard {
  std::string event;
  bool active = false;
  float hp = 0.0f;
  std::size_t rows = 0;  // inventory rows the store held
  std::string tag;
  bool locked = false;  // the controller's movement lock set and the controller off
};

class DeathWorld {
 public:
  SurvivorWorld s;
  SceneLoader* loader = nullptr;
  PlayerManager* survivor = nullptr;  // set by Survivor()
  std::vector<Heard> heard;           // from the first Survivor() on

  // `dictionarySql` edits the static data before it is read (start zones, say).
  void Boot(const std::string& dictionarySql = "") {
    // Weapons in their slot place types, as the content gives them; the test items.
    s.w.pw.world.EditDictionary(
        "UPDATE Equipment SET place_type = 9 WHERE gun_type = 4;"
        "UPDATE Equipment SET place_type = 10 WHERE gun_type IN (3, 7, 8);"
        "UPDATE Equipment SET place_type = 11 WHERE gun_type IN (1, 2);"
        "UPDATE Equipment SET place_type = 12 WHERE gun_type IN (5, 6);"
        "INSERT INTO Equipment (id, pic, strength_type, place_type) VALUES (9107, 'Tarp', 0, 7), (9175, 'Charm', 5, 7);"
        "INSERT INTO StartZones (id, main_scenario_min, main_scenario_max, StartZone, Scene_name, BaseId) VALUES"
        " (2, 0, 100, 'BaseSpawn', 'Base2', 2);" +
        dictionarySql);
    for (const char* scene : {"LoadingScene", "Base", "Base2"}) s.w.pw.world.WriteScene(scene, R"({"objects": []})");
    s.Boot("Location1");
    loader = s.w.pw.world.globals->AddComponent<SceneLoader>();
    G::O->SceneLoader = loader;
    s.w.Frames(1, 0.01f);  // the loader wakes
  }

  // A started survivor at `at`, recorded from now on; with a controller found on "Player".
  PlayerManager* Survivor(glm::vec3 at = glm::vec3(1.0f, 0.0f, 2.0f)) {
    survivor = s.AddSurvivor(at);
    if (!recording_) Record();
    recording_ = true;
    s.Start();
    heard.clear();
    return survivor;
  }

  // Down to 0 hit points, as a hit or the gas leaves the survivor: the player state's health
  // too. The next frame judges it.
  void Kill() {
    survivor->hp = 0.0f;
    s.Data().health = 0.0f;
  }
  void Die() {
    Kill();
    s.Frames(1, 0.01f);
  }

  void Choose(GameOverEvent::Status status) {
    auto ev = std::make_shared<GameOverEvent>();
    ev->status = status;
    s.w.Bus().Invoke(ev);
  }

  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& h : heard) out.push_back(h.event);
    return out;
  }
  std::string Loading() const { return loader->busy() ? loader->nextSceneName : ""; }

  // The file's rows: (item, count, placement), in id order.
  std::vector<std::tuple<int, std::string, int>> StoredRows() { return s.w.pw.StoredRows(); }
  // The file's variable, as (number, text).
  std::pair<double, std::string> Stored(const std::string& name) {
    SQLite::Database db(s.w.pw.world.ProgressFile(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT number, text FROM Variables WHERE name = ?");
    q.bind(1, name);
    if (!q.executeStep()) return {-1.0, "(none)"};
    return {q.getColumn(0).getDouble(), q.getColumn(1).isNull() ? "(null)" : q.getColumn(1).getString()};
  }
  // The taken list as (item, count, placement).
  std::vector<std::tuple<int, std::string, int>> Taken() const {
    std::vector<std::tuple<int, std::string, int>> out;
    for (const auto& r : *survivor->lootDropWithPlacementForOrlend)
      out.emplace_back(r->item_id, r->count.value_or(""), r->placement);
    return out;
  }

  // The progress file refuses the writes `when` names (a trigger clause) until Allow().
  void Refuse(const std::string& when) {
    SQLite::Database db(s.w.pw.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  void Allow() {
    SQLite::Database db(s.w.pw.world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("DROP TRIGGER IF EXISTS refuse;");
  }

 private:
  bool recording_ = false;

  void Note(const std::string& event) {
    Heard h;
    h.event = event;
    if (PlayerManager* p = survivor) {
      h.active = p->isActive;
      h.hp = p->hp;
      h.tag = p->gameObject().tag();
      if (engine::ThirdPersonController* c = p->playerController.Get()) h.locked = c->lockMovement && !c->enabled();
    }
    h.rows = s.w.Progress().GetTableData<MetricsTypes::Inventory>().size();
    heard.push_back(h);
  }
  // Registered before the survivor's own listeners: each event is seen before the survivor acts on it.
  void Record() {
    EventsServer& bus = s.w.Bus();
    engine::Handle<engine::Object> owner(G::O);
    bus.AddListener<HeroEvent>(owner, &heard, [this](const auto& e) { Note(EnumName(e->status)); });
    bus.AddListener<DressingEvent>(owner, &heard, [this](const auto&) { Note("DressingEvent"); });
    bus.AddListener<UpdateStatusEvent>(owner, &heard, [this](const auto& e) { Note(e->type); });
    bus.AddListener<GameOverEvent>(owner, &heard, [this](const auto& e) { Note(EnumName(e->status)); });
  }
};

}  // namespace combat_test
