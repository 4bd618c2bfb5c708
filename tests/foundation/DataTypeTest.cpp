/*
 * Builds a schema for a record whose id is inherited and writes through its column setters: the
 * key column stores 7 in id, and a default-made Value leaves the optional text empty.
 */
#include "foundation/data/DataType.hpp"

#include <gtest/gtest.h>

TEST(DataType, SchemaMapsInheritedIdAndTextColumns) {
  struct Row : DataType {
    std::optional<std::string> name;
    float weight = 0;
  };
  auto schema = engine::sql::SchemaOf<Row>("Row").Column("id", &Row::id).Column("name", &Row::name)
                    .Column("weight", &Row::weight).Build();
  auto rec = schema.make();
  engine::sql::Value v;
  v.integer = 7;
  schema.Key()->set(*rec, v);
  engine::sql::Value nullText;
  schema.Find("name")->set(*rec, nullText);
  EXPECT_EQ(static_cast<Row&>(*rec).id, 7);
  EXPECT_FALSE(static_cast<Row&>(*rec).name.has_value());
  EXPECT_EQ(schema.columns.size(), 3u);
}
