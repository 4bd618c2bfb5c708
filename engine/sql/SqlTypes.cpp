/*
 * Binds the database component's content keys to its members, so loaded content decides which file
 * is opened, from which folder and whether for writing.
 */
#include "engine/sql/SqlTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "engine/sql/SqliteConnection.hpp"

namespace engine {

void RegisterSqlTypes(TypeRegistry& types) {
  // "location": "Content" (the built databases) or "UserData" (the player's own files).
  types.Register<sql::SqliteConnection>("SqliteConnection")
      .Field("databaseFile", &sql::SqliteConnection::databaseFile)
      .Field("readOnly", &sql::SqliteConnection::readOnly)
      .FieldWith("location", &sql::SqliteConnection::location, [](sql::SqliteConnection& c, const nlohmann::json& j, LoadContext& ctx) {
        // The match is exact: "content" or a non-string value compares unequal to both and ends in
        // ctx.Fail.
        if (j == "Content") c.location = sql::DatabaseLocation::Content;
        else if (j == "UserData") c.location = sql::DatabaseLocation::UserData;
        else ctx.Fail("expected \"Content\" or \"UserData\"");
      });
}

}  // namespace engine
