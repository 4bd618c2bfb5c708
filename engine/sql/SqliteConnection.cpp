#include "engine/sql/SqliteConnection.hpp"

#include <system_error>

#include "engine/core/Paths.hpp"

namespace engine::sql {

std::filesystem::path SqliteConnection::FilePath() const {
  if (databaseFile.empty()) throw Error("SqliteConnection on '" + name() + "' has no database file");
  return (location == DatabaseLocation::UserData ? UserDataDir() : DatabaseDir()) / databaseFile;
}

const std::shared_ptr<Database>& SqliteConnection::database() {
  if (db_) return db_;
  const std::filesystem::path path = FilePath();
  if (!readOnly) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) throw Error("Cannot create the folder of '" + path.string() + "': " + ec.message());
  }
  // Bundled content never changes while the game runs.
  const OpenMode mode = !readOnly ? OpenMode::ReadWrite
                        : location == DatabaseLocation::Content ? OpenMode::Immutable : OpenMode::ReadOnly;
  db_ = std::make_shared<Database>(path.string(), mode);
  return db_;
}

void SqliteConnection::Awake() { database(); }

// A store beside it may still hold the database; the file closes when the last holder lets go.
void SqliteConnection::OnDestroy() { db_.reset(); }

}  // namespace engine::sql
