#include "engine/sql/Transaction.hpp"

#include <exception>

#include "engine/core/Log.hpp"

namespace engine::sql {

namespace {
// One name serves every level: SQLite releases and rolls back to the innermost of that name.
constexpr const char* kSavepoint = "SAVEPOINT valdra";
}  // namespace

Transaction::Transaction(Database& db) : db_(db), nested_(db.InTransaction()) {
  db_.Execute(nested_ ? kSavepoint : "BEGIN");
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    Rollback();
  } catch (const std::exception& e) {
    Log::Error(std::string("Transaction rollback failed: ") + e.what());
  }
}

void Transaction::Commit() {
  if (done_) throw Error("Transaction in '" + db_.file() + "' is already finished");
  db_.Execute(nested_ ? "RELEASE valdra" : "COMMIT");
  done_ = true;
}

void Transaction::Rollback() {
  if (done_) return;
  done_ = true;
  // Some errors (a full disk, a lost lock) make SQLite roll back the whole transaction itself.
  if (!db_.InTransaction()) return;
  if (nested_) {
    db_.Execute("ROLLBACK TO valdra");
    db_.Execute("RELEASE valdra");
  } else {
    db_.Execute("ROLLBACK");
  }
}

}  // namespace engine::sql
