#pragma once
namespace engine {
class TypeRegistry;
// The database component's content fields.
void RegisterSqlTypes(TypeRegistry& types);
}  // namespace engine
