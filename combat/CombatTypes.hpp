#pragma once
namespace engine { class TypeRegistry; }

// The characters' components that content can attach (the character base, the player's
// character, loot holders).
void RegisterCombatTypes(engine::TypeRegistry& types);
