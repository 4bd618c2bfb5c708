#pragma once
// The cells world with what the loot windows need: the search event's host, a record of every
// EndSearch heard (its rows as tuples), loot rows made from short descriptions, and a way to
// make the progress file refuse a write.
#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/events/SearchCorpseEvent.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {

using LootTuple = std::tuple<int, int, std::string>;  // item, placement (money amount), count

class LootWorld : public CellsWorld {
 public:
  std::vector<std::vector<LootTuple>> endSearches;  // the leftovers of each EndSearch, in order
  std::vector<engine::Handle<engine::GameObject>> endSearchObjects;
  int storedLeftovers = 0;  // leftover rows carrying an id: never expected
  bool countRowsAtEndSearch = false;          // reads the file at each EndSearch (slow)
  std::vector<std::size_t> rowsAtEndSearch;  // the file's inventory rows as each EndSearch is heard

  void BootLoot() {
    BootFactory();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<SearchCorpseEventHost>()->invoker = "events/SearchCorpseEvent";
    bus.SetActive(true);
    G::O->EventsServer->AddListener<SearchCorpseEvent>(
        engine::Handle<engine::Object>(G::O), &endSearches, [this](const std::shared_ptr<SearchCorpseEvent>& e) {
          if (e->status != SearchCorpseEvent::Status::EndSearch) return;
          std::vector<LootTuple> rows;
          if (e->lootItems)
            for (const auto& r : *e->lootItems) {
              storedLeftovers += r->id != 0;
              rows.emplace_back(r->item_id, r->placement, r->count.value_or(""));
            }
          endSearches.push_back(rows);
          if (countRowsAtEndSearch) rowsAtEndSearch.push_back(StoredRows().size());
          endSearchObjects.push_back(e->gameObject);
        });
  }

  static std::shared_ptr<MetricsTypes::Inventory> Loot(int item, const std::string& count, int placement = 0) {
    auto r = std::make_shared<MetricsTypes::Inventory>();
    r->item_id = item;
    r->count = count;
    r->placement = placement;
    return r;
  }
  // The count of a money row is what its icon shows: the amount.
  static std::shared_ptr<MetricsTypes::Inventory> Money(int amount) { return Loot(0, std::to_string(amount), amount); }

  // A ShowWindow search of `searched` carrying these rows.
  static std::shared_ptr<SearchCorpseEvent> Search(std::vector<std::shared_ptr<MetricsTypes::Inventory>> rows,
                                                   engine::GameObject* searched = nullptr, bool generic = false) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = SearchCorpseEvent::Status::ShowWindow;
    ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(std::move(rows));
    ev->gameObject = engine::Handle<engine::GameObject>(searched);
    ev->genericSearch = generic;
    return ev;
  }

  // The progress file refuses the writes `when` names (a trigger clause), until Allow().
  void Refuse(const std::string& when) {
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("CREATE TRIGGER refuse " + when + " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
  }
  void Allow() {
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READWRITE);
    db.exec("DROP TRIGGER IF EXISTS refuse;");
  }
  double StoredVariable(const std::string& name) {
    SQLite::Database db(world.ProgressFile(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT number FROM Variables WHERE name = ?");
    q.bind(1, name);
    return q.executeStep() ? q.getColumn(0).getDouble() : -1.0;
  }
};

}  // namespace player_test
