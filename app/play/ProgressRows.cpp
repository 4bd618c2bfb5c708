/*
 * Turns one progress table, picked by name at run time, into text lines through record classes
 * fixed at compile time. The type list ProgressRecords drives both the known names and the
 * dispatch, so a class added there becomes listed and printable together. ProgressRows handles the
 * variables table itself and hands other names to RowsOf, which compares them with each class's
 * schema and has Lines read the match.
 */
#include "app/play/ProgressRows.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/play/ReportText.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"

namespace play {

namespace {

constexpr std::string_view kVariables = "Variables";

// The progress group's record classes, in their declared order (RecordTypesIn("MetricsTypes")
// lists the same; a test holds the two together).
template <class... T>
struct Group {};
using ProgressRecords =
    Group<MetricsTypes::Buildings, MetricsTypes::CharactersPermanentHP, MetricsTypes::ChestsOpenTime,
          MetricsTypes::Equipment, MetricsTypes::GenericChestsOpenTime, MetricsTypes::Inventory,
          MetricsTypes::SceneOpeningNumber, MetricsTypes::Targets, MetricsTypes::Production, MetricsTypes::Popups,
          MetricsTypes::SpecialOfferLog, MetricsTypes::EquipmentUnlock, MetricsTypes::DailyRewards>;

template <class... T>
std::vector<std::string> Names(Group<T...>) {
  std::vector<std::string> names{T::Schema().table...};
  names.emplace_back(kVariables);
  return names;
}

std::string Shown(const engine::sql::Value& v) {
  switch (v.kind) {
    // A missing text prints bare, which keeps it apart from a stored text "null", since Quoted
    // puts that in quotes.
    case engine::sql::ColumnKind::Text: return v.text ? Quoted(*v.text) : "null";
    case engine::sql::ColumnKind::Float:
    case engine::sql::ColumnKind::Double: return Figure(v.real);
    case engine::sql::ColumnKind::Int32:
    case engine::sql::ColumnKind::Int64:
    // The whole-number kinds share the integer field, so a Bool prints as a number too.
    case engine::sql::ColumnKind::Bool: break;
  }
  return std::to_string(v.integer);
}

template <class T>
std::vector<std::string> Lines(DataManager& store) {
  const engine::sql::Schema& schema = T::Schema();
  std::vector<std::string> lines;
  for (const auto& row : store.GetTableData<T>()) {
    std::string line;
    for (const auto& column : schema.columns) {
      // A column adds at least its "=", so the line is empty only before the first column.
      if (!line.empty()) line += ' ';
      line += column.name + "=" + Shown(column.get(*row));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

template <class... T>
bool RowsOf(Group<T...>, DataManager& store, const std::string& table, std::vector<std::string>& lines) {
  // The fold stops at the first class whose table matches. The comma operator makes that arm true
  // even when Lines returns nothing, so false means an unknown name, not an empty table.
  return (... || (T::Schema().table == table && (lines = Lines<T>(store), true)));
}

}  // namespace

const std::vector<std::string>& ProgressTableNames() {
  static const std::vector<std::string> names = Names(ProgressRecords{});
  return names;
}

bool IsProgressTable(std::string_view name) {
  const auto& names = ProgressTableNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<std::string> ProgressRows(DataManager& store, const std::string& table) {
  std::vector<std::string> lines;
  if (table == kVariables) {
    for (const auto& declared : store.dataVariablesDeclaration) {
      // The declaration supplies the name and the order; the number and text come from the store,
      // not from the declared defaults.
      const DataVariable v = store.GetVariable(declared.name);
      lines.push_back(declared.name + "=" + Figure(v.number) + (v.text ? " " + Quoted(*v.text) : ""));
    }
    return lines;
  }
  if (!RowsOf(ProgressRecords{}, store, table, lines)) throw std::invalid_argument("no progress table '" + table + "'");
  return lines;
}

}  // namespace play
