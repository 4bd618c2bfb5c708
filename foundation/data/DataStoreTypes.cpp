/*
 * Ties the data components to the names and fields that scene content uses for them. The codec
 * turns each declared variable's JSON object into an initializer, and the registration function
 * lists the settings a loader may fill.
 */
#include "foundation/data/DataStoreTypes.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/data/BuildingsTableUpdater.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/SQLManager.hpp"

// {"name": "exp", "number": 0, "text": null}; number and text may be left out.
template <>
struct engine::FieldCodec<DataVariableInitializer> {
  // Keys may come in any order, and one that is left out leaves its field in out as it was, so a
  // fresh initializer keeps number 0 and no text.
  static void Read(const nlohmann::json& j, DataVariableInitializer& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object");
    const std::string base = ctx.where;
    for (const auto& [key, value] : j.items()) {
      // Built from the saved base each time, so that paths don't pile up: after "x.name" comes
      // "x.number", not "x.name.number".
      ctx.where = base + "." + key;
      if (key == "name") FieldCodec<std::string>::Read(value, out.name, ctx);
      else if (key == "number") FieldCodec<double>::Read(value, out.number, ctx);
      else if (key == "text") FieldCodec<std::optional<std::string>>::Read(value, out.text, ctx);
      else ctx.Fail("unknown field");
    }
    // The caller goes on using ctx, so its path must not end in the last key read here.
    ctx.where = base;
  }
};

void RegisterDataStoreTypes(engine::TypeRegistry& types) {
  // The database handle, the record type list and the migration hook are not registered, so they
  // are set from code alone.
  types.Register<DataManager>("DataManager")
      .Field("dataTypesNamespace", &DataManager::dataTypesNamespace)
      .Field("dataBaseVersion", &DataManager::dataBaseVersion)
      .Field("isReadOnly", &DataManager::isReadOnly)
      .Field("enableDataCaching", &DataManager::enableDataCaching)
      .Field("dataVariablesDeclaration", &DataManager::dataVariablesDeclaration);
  types.Register<BuildingsTableUpdater>("BuildingsTableUpdater");
  types.Register<SQLManager>("SQLManager").Field("dbManager", &SQLManager::dbManager);
}
