#pragma once
namespace engine {
class TypeRegistry;
}

// The table store's and the building seeding's content fields.
void RegisterDataStoreTypes(engine::TypeRegistry& types);
