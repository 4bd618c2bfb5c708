/*
 * Wraps C++ values as SQL statement arguments, each setting the kind that decides how it is bound
 * and the one field that kind uses.
 */
#pragma once
// Positional statement arguments:  db.Execute("UPDATE t SET a = ? WHERE b = ?", {Arg(1.5), Arg("x")});
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/sql/Schema.hpp"

namespace engine::sql {

inline Value Arg(std::int64_t v) { return Value{ColumnKind::Int64, v, 0.0, std::nullopt}; }
inline Value Arg(int v) { return Arg(static_cast<std::int64_t>(v)); }
inline Value Arg(bool v) { return Value{ColumnKind::Bool, v ? 1 : 0, 0.0, std::nullopt}; }
inline Value Arg(double v) { return Value{ColumnKind::Double, 0, v, std::nullopt}; }
inline Value Arg(float v) { return Arg(static_cast<double>(v)); }
inline Value Arg(std::string_view v) { return Value{ColumnKind::Text, 0, 0.0, std::string(v)}; }
// Needed for string literals: without it a pointer would convert to bool in preference to
// string_view, and the text would be bound as a truth value.
inline Value Arg(const char* v) { return Arg(std::string_view(v)); }
inline Value Arg(const std::string& v) { return Arg(std::string_view(v)); }
// An absent text binds SQL NULL.
inline Value Arg(const std::optional<std::string>& v) { return Value{ColumnKind::Text, 0, 0.0, v}; }
inline Value Null() { return Value{ColumnKind::Text, 0, 0.0, std::nullopt}; }

}  // namespace engine::sql
