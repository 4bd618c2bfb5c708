#pragma once
// A scoped transaction: rolls back unless committed. Opened inside another one it is a
// savepoint, so a part can fail and be undone while the whole goes on.
#include "engine/sql/Database.hpp"

namespace engine::sql {

class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void Commit();

 private:
  void Rollback();

  Database& db_;
  bool nested_;
  bool done_ = false;
};

}  // namespace engine::sql
