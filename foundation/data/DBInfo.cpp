/*
 * Reads and rewrites the version table through the database of the owning store, which is fetched
 * anew for each call. Nothing is kept here, so a read shows what the file holds at that moment.
 * The guard in the owner's accessor throws when the store is closed or its opening failed.
 */
#include "foundation/data/DBInfo.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/sql/Arg.hpp"
#include "foundation/data/DataManager.hpp"

using engine::sql::Arg;

namespace {

}  // namespace

engine::sql::Database& DBInfo::Db() const { return dbmanager->Db(); }

const engine::sql::Schema& DBInfo::Row::Schema() {
  static const engine::sql::Schema s = engine::sql::SchemaOf<Row>("_db_info")
      .Column("name", &Row::name).Column("number", &Row::number).Column("text", &Row::text).Build();
  return s;
}

std::shared_ptr<DBInfo::Row> DBInfo::Get(const std::string& name) const {
  engine::sql::Database& db = Db();
  // A read-only store never creates the table.
  if (!db.First<DataManager::Table>("SELECT * FROM sqlite_master WHERE type = 'table' AND name = ?", {Arg("_db_info")}))
    return nullptr;
  // Names are compared here rather than in SQL; a row whose name is null equals no string and is
  // passed over.
  for (auto& row : db.Query<Row>("SELECT * FROM _db_info"))
    if (row->name == name) return row;
  return nullptr;
}

void DBInfo::Set(const std::string& name, double number) {
  Db().Execute("UPDATE _db_info SET number = ? WHERE name = ?", {Arg(number), Arg(name)});
}

void DBInfo::Set(const std::string& name, const std::string& text) {
  Db().Execute("UPDATE _db_info SET text = ? WHERE name = ?", {Arg(text), Arg(name)});
}

int DBInfo::Version() const {
  const auto row = Get("db_version");
  // NaN would pass through the clamp below unchanged, and converting it to int is undefined.
  if (!row || std::isnan(row->number)) return 0;
  // Clamped so that a damaged value still compares as very old or very new.
  const double limit = std::numeric_limits<int>::max();
  // Clamping comes before the cast because an out-of-range conversion is undefined: 3.9 gives 3,
  // -0.5 gives 0 and 1e12 gives 2147483647.
  return static_cast<int>(std::trunc(std::clamp(row->number, -limit, limit)));
}
