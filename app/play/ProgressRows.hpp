#pragma once
// A progress-store table as report lines, for the play's `rows TABLE`. A record table of the
// store's group gives its rows in the order the store hands them out, one a line, each column
// as name=value in the record's column order:
//   id=7 open_time=1798761630 item_id=45
//   id=2 open_time=0 item_id=0 chest_id="(1.5, 0, 2)"
// "Variables" gives the store's declared named variables in declared order, each name=NUMBER,
// then its text in quotes when it has one:
//   wood_rubles=100
//   player_corpse_scene=0 "Location1"
// Integers print whole, floats as Figure, texts as Quoted, a NULL text as null (ReportText.hpp).
// The table is chosen among the record classes by name: no SQL is made from a play's text.
#include <string>
#include <string_view>
#include <vector>

class DataManager;

namespace play {

// The tables `rows` prints: the progress group's record tables in their declared order, then
// "Variables".
const std::vector<std::string>& ProgressTableNames();
bool IsProgressTable(std::string_view name);

// The lines of that table (none for an empty one). Throws DataManagerException as the store's
// reads do (a store that is not open, a declared variable it cannot read), and
// std::invalid_argument for a name IsProgressTable refuses.
std::vector<std::string> ProgressRows(DataManager& store, const std::string& table);

}  // namespace play
