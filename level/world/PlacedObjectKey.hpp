#pragma once
// The progress key of a placed object that has no id of its own (a bridge, a resource chest):
// the scene's name followed by the squared length of the object's world position, summed in
// single precision and written like "%.7g" in the C locale ("Location125", "Base1.4e+07"),
// whatever the process's locale. Objects of one scene at the same squared distance from its
// origin share a key.
#include <string>

#include <glm/vec3.hpp>

std::string PlacedObjectKey(const std::string& sceneName, const glm::vec3& worldPosition);
