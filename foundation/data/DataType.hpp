#pragma once
// Base of every record class of the three stores: the integer key `id`.
#include "engine/sql/Schema.hpp"

struct DataType : engine::sql::Record {
  int id = 0;
};
