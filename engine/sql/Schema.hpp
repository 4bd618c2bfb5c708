#pragma once
// How a record class maps to its SQLite table: described once, columns in declared order.
//
//   struct Equipment : DataType { std::optional<std::string> name; int gun_type = 0; };
//   const engine::sql::Schema& EquipmentSchema() {
//     static const auto s = engine::sql::SchemaOf<Equipment>("Equipment")
//         .Column("id", &Equipment::id).Column("name", &Equipment::name)
//         .Column("gun_type", &Equipment::gun_type).Build();
//     return s;
//   }
//
// A column named "id" is the integer primary key (the SQLite row id).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine::sql {

// Base of every mapped row; the ORM handles rows through it.
struct Record {
  virtual ~Record() = default;
};

enum class ColumnKind { Int32, Int64, Float, Double, Bool, Text };

// A column value as it crosses the ORM boundary. Text without a value is SQL NULL.
struct Value {
  ColumnKind kind = ColumnKind::Int32;
  std::int64_t integer = 0;
  double real = 0.0;
  std::optional<std::string> text;
};

struct ColumnDesc {
  std::string name;
  ColumnKind kind;
  std::function<Value(const Record&)> get;
  std::function<void(Record&, const Value&)> set;  // a NULL read sets 0 or an absent text
};

// The type-erased description of one record class.
struct Schema {
  std::string table;
  std::vector<ColumnDesc> columns;
  std::function<std::shared_ptr<Record>()> make;

  const ColumnDesc* Find(const std::string& column) const;
  const ColumnDesc* Key() const { return Find("id"); }
};

template <class M> constexpr ColumnKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return ColumnKind::Bool;
  else if constexpr (std::is_same_v<M, std::int64_t>) return ColumnKind::Int64;
  else if constexpr (std::is_same_v<M, int>) return ColumnKind::Int32;
  else if constexpr (std::is_same_v<M, float>) return ColumnKind::Float;
  else if constexpr (std::is_same_v<M, double>) return ColumnKind::Double;
  else if constexpr (std::is_same_v<M, std::optional<std::string>> || std::is_same_v<M, std::string>) return ColumnKind::Text;
  else static_assert(sizeof(M) == 0, "unsupported column type");
}

template <class T> class SchemaOf {
  static_assert(std::is_base_of_v<Record, T>);

 public:
  explicit SchemaOf(std::string table) {
    schema_.table = std::move(table);
    schema_.make = [] { return std::make_shared<T>(); };
  }

  // C may be a base of T (for `id` declared on a shared base).
  template <class M, class C>
  SchemaOf& Column(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    M T::*p = static_cast<M T::*>(member);
    constexpr ColumnKind kind = KindOf<M>();
    ColumnDesc c{std::move(name), kind, nullptr, nullptr};
    c.get = [p](const Record& r) {
      const M& v = static_cast<const T&>(r).*p;
      Value out;
      out.kind = kind;
      if constexpr (kind == ColumnKind::Text) {
        if constexpr (std::is_same_v<M, std::string>) out.text = v; else out.text = v;
      } else if constexpr (kind == ColumnKind::Float || kind == ColumnKind::Double) {
        out.real = static_cast<double>(v);
      } else {
        out.integer = static_cast<std::int64_t>(v);
      }
      return out;
    };
    c.set = [p](Record& r, const Value& v) {
      M& dst = static_cast<T&>(r).*p;
      if constexpr (kind == ColumnKind::Text) {
        if constexpr (std::is_same_v<M, std::string>) dst = v.text.value_or(""); else dst = v.text;
      } else if constexpr (kind == ColumnKind::Float || kind == ColumnKind::Double) {
        dst = static_cast<M>(v.real);
      } else {
        dst = static_cast<M>(v.integer);
      }
    };
    schema_.columns.push_back(std::move(c));
    return *this;
  }

  Schema Build() { return std::move(schema_); }

 private:
  Schema schema_;
};

}  // namespace engine::sql
