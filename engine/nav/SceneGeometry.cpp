/*
 * Walks the scene from each root object down and lets every collider that passes the filter append
 * its own triangles to the end of the caller's two arrays.
 */
#include "engine/nav/SceneGeometry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider.hpp"

namespace engine {

void CollectNavigationGeometry(Scene& scene, std::vector<glm::vec3>& vertices, std::vector<int>& indices) {
  for (GameObject* root : scene.GetRootGameObjects())
    for (Collider* c : root->GetComponentsInChildren<Collider>(true))
      if (c->navigationStatic && !c->isTrigger && c->enabled() && c->gameObject().activeInHierarchy())
        c->AppendWorldTriangles(vertices, indices);
}

}  // namespace engine
