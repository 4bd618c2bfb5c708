#pragma once
// The HUD's minimap pin rescan after a death (IPinnedObjects, implemented by the HUD's component
// on "GUI Layer"). A scene without "GUI Layer", or whose "GUI Layer" has no such component,
// skips the rescan with one log line per scene.
namespace engine {
class Engine;
}

// Rescans the pins of the active scene; false when it was skipped.
bool RescanPinnedObjects(engine::Engine& engine);
