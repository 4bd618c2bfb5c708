/*
 * Reads the whole Location table through the connection's database in one query and writes the
 * rows to the log.
 */
#include "foundation/data/SQLManager.hpp"

#include <exception>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/SQLData.hpp"

void SQLManager::Start() {
  // An unset handle gives null here, so it is logged before anything dereferences it.
  engine::sql::SqliteConnection* connection = dbManager.Get();
  if (!connection) {
    engine::Log::Error("SQLManager on '" + gameObject().name() + "': dbManager is not set");
    return;
  }
  try {
    for (const auto& row : connection->database()->Query<SQLData>("SELECT * FROM Location")) {
      engine::Log::Info("LOCATION ID: " + std::to_string(row->LocationID));
      // A NULL name is logged as empty text.
      engine::Log::Info("LOCATION NAME: " + row->LocationName.value_or(""));
    }
  } catch (const std::exception& e) {
    engine::Log::Error("SQLManager on '" + gameObject().name() + "': " + e.what());
  }
}
