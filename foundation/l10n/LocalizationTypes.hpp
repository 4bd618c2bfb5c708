#pragma once
// Content registration of the localization components.
namespace engine {
class TypeRegistry;
}

void RegisterLocalizationTypes(engine::TypeRegistry& types);
