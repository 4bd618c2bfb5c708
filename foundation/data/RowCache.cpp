#include "foundation/data/RowCache.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/sql/Arg.hpp"
#include "foundation/data/DataManagerException.hpp"

using engine::sql::Arg;
using engine::sql::Quote;
using engine::sql::Schema;

namespace {

std::string SelectAll(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " ORDER BY \"id\""; }
std::string SelectById(const Schema& schema) { return "SELECT * FROM " + Quote(schema.table) + " WHERE \"id\" = ?"; }

std::shared_ptr<DataType> AsRow(std::shared_ptr<engine::sql::Record> record, const Schema& schema) {
  auto row = std::dynamic_pointer_cast<DataType>(std::move(record));
  if (!row) throw DataManagerException("Record class of table '" + schema.table + "' does not derive from DataType");
  return row;
}

}  // namespace

std::vector<std::shared_ptr<DataType>> RowCache::Read(engine::sql::Database& db, const Schema& schema,
                                                      const std::string& sql, const std::vector<engine::sql::Value>& args,
                                                      std::vector<engine::sql::UnreadableRow>* skipped) {
  std::vector<engine::sql::UnreadableRow> unreadable;
  std::vector<std::shared_ptr<DataType>> rows;
  for (auto& record : db.Query(schema, sql, args, unreadable)) rows.push_back(AsRow(std::move(record), schema));
  for (const auto& bad : unreadable) {
    const std::string what = bad.Describe();
    if (warned_.insert(what).second)
      engine::Log::Warning("DataManager: in '" + db.file() + "', " + what + "; the row is skipped and left as it is");
  }
  if (skipped) skipped->insert(skipped->end(), unreadable.begin(), unreadable.end());
  return rows;
}

std::shared_ptr<DataType> RowCache::ReadById(engine::sql::Database& db, const Schema& schema, int id) {
  auto rows = Read(db, schema, SelectById(schema), {Arg(id)});
  return rows.empty() ? nullptr : std::move(rows.front());
}

void RowCache::Reset(bool enabled) {
  enabled_ = enabled;
  tables_.clear();
}

void RowCache::Table::Unindex(int id, const DataType* row) {
  auto it = byId.find(id);
  if (it != byId.end() && it->second.get() == row) byId.erase(it);
}

void RowCache::ResetDataTableCache(engine::sql::Database& db, const Schema& schema) {
  std::vector<engine::sql::UnreadableRow> skipped;
  Table loaded{&schema, Read(db, schema, SelectAll(schema), {}, &skipped), 0, {}};
  loaded.byId.reserve(loaded.rows.size());
  for (const auto& r : loaded.rows) {
    loaded.lastId = std::max(loaded.lastId, r->id);
    loaded.byId.try_emplace(r->id, r);  // the first of an id, as a walk of the list finds it
  }
  // A skipped row keeps its id: a new row must not take it. Ids beyond the int range cannot meet one.
  for (const auto& bad : skipped)
    if (bad.id && *bad.id > loaded.lastId && *bad.id <= INT_MAX) loaded.lastId = static_cast<int>(*bad.id);
  for (Table& t : tables_)
    if (t.schema->table == schema.table) {
      t = std::move(loaded);
      return;
    }
  tables_.push_back(std::move(loaded));
}

std::size_t RowCache::size() const {
  std::size_t rows = 0;
  for (const auto& t : tables_) rows += t.rows.size();
  return rows;
}

RowCache::Table* RowCache::Cached(const Schema& schema) {
  if (!enabled_) return nullptr;
  for (Table& t : tables_)
    if (t.schema == &schema) return &t;
  return nullptr;
}

std::vector<std::shared_ptr<DataType>> RowCache::TableRows(engine::sql::Database& db, const Schema& schema) {
  if (Table* t = Cached(schema)) return t->rows;
  return Read(db, schema, SelectAll(schema), {});
}

const std::vector<std::shared_ptr<DataType>>* RowCache::CachedRows(const Schema& schema) {
  Table* t = Cached(schema);
  return t ? &t->rows : nullptr;
}

std::shared_ptr<DataType> RowCache::FindRow(engine::sql::Database& db, const Schema& schema, int rowID) {
  if (Table* t = Cached(schema)) {
    if (auto it = t->byId.find(rowID); it != t->byId.end() && it->second->id == rowID) return it->second;
    // Not indexed under that id (or its id changed since): the list decides.
    for (const auto& row : t->rows)
      if (row->id == rowID) return row;
    return nullptr;
  }
  return ReadById(db, schema, rowID);
}

int RowCache::GetLastID(engine::sql::Database& db, const Schema& schema) {
  // A stored id beyond the int range (a row that does not read) cannot meet a new one.
  auto last = db.First(schema, "SELECT \"id\" FROM " + Quote(schema.table) +
                                   " WHERE \"id\" <= 2147483647 ORDER BY \"id\" DESC LIMIT 1");
  return last ? AsRow(std::move(last), schema)->id : 0;
}

// The cache knows the file's largest id, so a cached table needs no query for it. One process
// writes the file, so nothing can slip in between the id and the insert.
int RowCache::AddRow(engine::sql::Database& db, const Schema& schema, const std::shared_ptr<DataType>& row) {
  Table* t = Cached(schema);
  int result = t ? t->lastId : GetLastID(db, schema);
  if (row->id == 0) row->id = ++result;
  db.Insert(schema, *row);
  if (t) {
    const int previousLast = t->lastId;
    t->rows.push_back(row);
    t->Index(row);
    t->lastId = std::max(t->lastId, row->id);
    if (journal_.recording())
      journal_.Record([t, previousLast] {
        t->Unindex(t->rows.back()->id, t->rows.back().get());
        t->rows.pop_back();
        t->lastId = previousLast;
      });
  }
  return result;
}

int RowCache::AddRows(engine::sql::Database& db, const Schema& schema, const std::vector<std::shared_ptr<DataType>>& rows) {
  Table* t = Cached(schema);
  int largest = t ? t->lastId : GetLastID(db, schema);
  std::vector<const engine::sql::Record*> raw;
  raw.reserve(rows.size());
  for (const auto& row : rows) {
    // An explicit id counts too, so a later row without id cannot collide with it.
    if (row->id == 0) row->id = ++largest; else largest = std::max(largest, row->id);
    raw.push_back(row.get());
  }
  db.InsertAll(schema, raw);
  if (t) {
    const int previousLast = t->lastId;
    for (const auto& row : rows) {
      t->rows.push_back(row);
      t->Index(row);
    }
    t->lastId = std::max(t->lastId, largest);
    const std::size_t added = rows.size();
    if (journal_.recording())
      journal_.Record([t, added, previousLast] {
        for (std::size_t i = t->rows.size() - added; i < t->rows.size(); ++i) t->Unindex(t->rows[i]->id, t->rows[i].get());
        t->rows.resize(t->rows.size() - added);
        t->lastId = previousLast;
      });
  }
  return largest;
}

bool RowCache::UpdateRow(engine::sql::Database& db, const Schema& schema, const std::shared_ptr<DataType>& row) {
  if (row->id == 0) throw DataManagerException("Row data must have ID for updating");
  if (db.Update(schema, *row) == 0) {
    // Caching it anyway would show a row that is gone at the next start.
    engine::Log::Warning("UpdateRowData: no row with ID " + std::to_string(row->id) + " in table " + schema.table +
                         "; nothing written");
    return false;
  }
  if (Table* t = Cached(schema)) {
    auto& rows = t->rows;
    auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->id == row->id; });
    if (it != rows.end()) {
      const std::size_t at = static_cast<std::size_t>(it - rows.begin());
      std::shared_ptr<DataType> previous = std::move(*it);
      *it = row;
      t->Index(row);
      if (journal_.recording())
        journal_.Record(
            [t, at, previous] {
              t->Unindex(t->rows[at]->id, t->rows[at].get());
              t->rows[at] = previous;
              t->Index(previous);
            },
            [this, &db, t, id = row->id] { Refresh(db, *t, id); });
    } else {
      rows.insert(rows.begin(), row);
      t->Index(row);
      if (journal_.recording())
        journal_.Record([t] {
          t->Unindex(t->rows.front()->id, t->rows.front().get());
          t->rows.erase(t->rows.begin());
        });
    }
  }
  return true;
}

void RowCache::DeleteRow(engine::sql::Database& db, const Schema& schema, int rowID) {
  db.Delete(schema, rowID);
  Table* t = Cached(schema);
  if (!t) return;
  auto& rows = t->rows;
  auto it = std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r->id == rowID; });
  if (it == rows.end()) return;
  const std::size_t at = static_cast<std::size_t>(it - rows.begin());
  std::shared_ptr<DataType> removed = std::move(*it);
  rows.erase(it);
  t->Unindex(rowID, removed.get());
  const int previousLast = t->lastId;
  // The largest id gone: the next one below it is the largest now, and its id comes free.
  if (rowID == t->lastId) {
    t->lastId = 0;
    for (const auto& r : rows) t->lastId = std::max(t->lastId, r->id);
  }
  if (journal_.recording())
    journal_.Record(
        [t, at, removed, previousLast] {
          t->rows.insert(t->rows.begin() + static_cast<std::ptrdiff_t>(at), removed);
          t->Index(removed);
          t->lastId = previousLast;
        },
        [this, &db, t, rowID] { Refresh(db, *t, rowID); });
}

// A row put back may have had its fields changed by its caller before the write: give it the
// values the file holds again.
void RowCache::Refresh(engine::sql::Database& db, Table& table, int id) {
  auto it = std::find_if(table.rows.begin(), table.rows.end(), [id](const auto& r) { return r->id == id; });
  if (it == table.rows.end()) return;
  auto stored = ReadById(db, *table.schema, id);
  if (!stored) return;
  for (const auto& c : table.schema->columns) c.set(**it, c.get(*stored));
  table.Index(*it);  // its id may have been changed by its caller: the file's again
}
