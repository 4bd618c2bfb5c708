#pragma once
// A stand-alone check of a database: when its scene starts it logs every row of the file's
// "Location" table ("LOCATION ID: " and "LOCATION NAME: " per row). Nothing in the game uses
// it. A missing database or table is logged, never thrown.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"
#include "engine/sql/SqliteConnection.hpp"

class SQLManager : public engine::Behaviour {
 public:
  engine::Handle<engine::sql::SqliteConnection> dbManager;

 protected:
  void Start() override;
};
