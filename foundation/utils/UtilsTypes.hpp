#pragma once
namespace engine { class TypeRegistry; }

// The frame-rate readout and the test-scene agent for content.
void RegisterUtilsTypes(engine::TypeRegistry& types);
