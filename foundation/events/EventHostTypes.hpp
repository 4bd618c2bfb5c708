#pragma once
// Makes the bus ("EventsServer") and the 24 hosts ("HeroEventHost", ...) known to content by
// type name, with their fields.
namespace engine {
class TypeRegistry;
}

void RegisterEventHostTypes(engine::TypeRegistry& types);
