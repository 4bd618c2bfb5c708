#pragma once
// The component that owns one database file of the game. Static data and texts live in the
// content database folder and are opened read-only; the progress file lives in the user data
// folder and is created on first run.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/sql/Database.hpp"

namespace engine::sql {

enum class DatabaseLocation { Content, UserData };

class SqliteConnection : public Behaviour {
 public:
  std::string databaseFile;  // file name inside its folder
  bool readOnly = false;
  DatabaseLocation location = DatabaseLocation::Content;

  std::filesystem::path FilePath() const;
  // Opens on first use, so a component on the same object may ask before this one woke.
  const std::shared_ptr<Database>& database();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Database> db_;
};

}  // namespace engine::sql
