/*
 * Reads and writes named variables in the file, with an optional cache keyed by name that fills as
 * variables are touched. Setting only a number or a text first fetches the current value, then
 * rewrites both columns. Each cache change made while the journal is recording leaves an undo step
 * there, so a rollback can restore the cache along with the file.
 */
#include "foundation/data/NamedVariables.hpp"

#include <vector>

#include "engine/sql/Arg.hpp"
#include "foundation/data/DataManagerException.hpp"

using engine::sql::Arg;

void NamedVariables::Clear() {
  variables_.clear();
  cached_ = false;
}

void NamedVariables::StartCaching() {
  cached_ = true;
  variables_.clear();
}

DataVariable NamedVariables::Get(engine::sql::Database& db, const std::string& name) {
  if (cached_) {
    auto it = variables_.find(name);
    if (it != variables_.end()) return it->second;
  }
  auto stored = db.First<DataVariable>("SELECT * FROM Variables WHERE name = ?", {Arg(name)});
  if (!stored) throw DataManagerException("Variable with name '" + name + "' is not exists");
  // Even a value that was merely read gets an undo step: inside a transaction it may come from a
  // write that is later rolled back.
  if (cached_) UpdateVariableCache(*stored);
  return *stored;
}

void NamedVariables::Set(engine::sql::Database& db, const DataVariable& var) { Write(db, var); }

// Same lookup as Get, but a missing variable is an empty result rather than an exception, and a
// value read from the file is not cached here.
std::optional<DataVariable> NamedVariables::Stored(engine::sql::Database& db, const std::string& name) {
  if (cached_) {
    auto it = variables_.find(name);
    if (it != variables_.end()) return it->second;
  }
  auto stored = db.First<DataVariable>("SELECT * FROM Variables WHERE name = ?", {Arg(name)});
  if (!stored) return std::nullopt;
  return *stored;
}

void NamedVariables::SetNumber(engine::sql::Database& db, const std::string& name, double number) {
  // Keeps the other half of the row: with 5 and "a" stored, setting 7 writes 7 and "a". A new name
  // starts with a null text.
  DataVariable var = Stored(db, name).value_or(DataVariable{});
  var.name = name;
  var.number = number;
  Write(db, var);
}

void NamedVariables::SetText(engine::sql::Database& db, const std::string& name, std::string_view text) {
  DataVariable var = Stored(db, name).value_or(DataVariable{});
  var.name = name;
  var.text = std::string(text);
  Write(db, var);
}

void NamedVariables::Write(engine::sql::Database& db, const DataVariable& var) {
  // The order number, text, name fits both statements below, so they can share one list.
  const std::vector<engine::sql::Value> args{Arg(var.number), Arg(var.text), Arg(var.name)};
  // Zero changed rows means the name is not in the table yet, so it is inserted.
  if (db.Execute("UPDATE Variables SET number = ?, text = ? WHERE name = ?", args) == 0)
    db.Execute("INSERT INTO Variables (number, text, name) VALUES (?, ?, ?)", args);
  // Comes after the file write, so a statement that throws leaves the cache untouched.
  if (cached_) UpdateVariableCache(var);
}

void NamedVariables::UpdateVariableCache(const DataVariable& var) {
  auto it = variables_.find(var.name);
  // Stays empty when the name was not cached; undoing then erases the entry, and the next read
  // goes to the file.
  std::optional<DataVariable> previous;
  if (it != variables_.end()) {
    previous = it->second;
    it->second = var;
  } else {
    variables_.emplace(var.name, var);
  }
  if (journal_.recording())
    journal_.Record([this, name = var.name, previous] {
      if (previous) variables_[name] = *previous; else variables_.erase(name);
    });
}
