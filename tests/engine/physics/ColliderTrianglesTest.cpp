// Colliders as world-space triangles (what the navigation mesh reads): placed by the object's
// transform, wound outwards also under a mirroring scale, and bad mesh content refused at load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/SceneList.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine::test {
namespace {

struct Triangles {
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
};

// Collects a collider's triangles behind one placeholder vertex at index 0. The helpers below rely
// on it: Min and Max start at vertex 1, and ExpectOutwards rejects any index under 1.
Triangles Of(const Collider& c) {
  Triangles t;
  t.vertices.push_back(glm::vec3(99.0f));  // indices must count from what was there
  c.AppendWorldTriangles(t.vertices, t.indices);
  return t;
}

// Every triangle's normal points away from `inside`.
void ExpectOutwards(const Triangles& t, const glm::vec3& inside, const char* what) {
  // A failed ASSERT leaves only this helper, not the calling test, which goes on with its next
  // check.
  ASSERT_EQ(t.indices.size() % 3, 0u) << what;
  ASSERT_FALSE(t.indices.empty()) << what;
  for (std::size_t i = 0; i < t.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_GE(t.indices[i + k], 1) << what;
    const glm::vec3 a = t.vertices.at(t.indices[i]), b = t.vertices.at(t.indices[i + 1]), c = t.vertices.at(t.indices[i + 2]);
    // The cross product is the normal given by the corner order, and the other vector runs from
    // the inner point to the triangle's centre; a positive dot product means they point the same
    // way. This holds for convex shapes with the point strictly inside. A triangle without area
    // gives 0 and fails as well.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside), 0.0f) << what << " triangle " << i / 3;
  }
}

// Smallest coordinate on each axis separately, so the result need not be one of the vertices. With
// no vertex after the placeholder it stays at 1e9.
glm::vec3 Min(const Triangles& t) {
  glm::vec3 m(1e9f);
  for (std::size_t i = 1; i < t.vertices.size(); ++i) m = glm::min(m, t.vertices[i]);
  return m;
}
glm::vec3 Max(const Triangles& t) {
  glm::vec3 m(-1e9f);
  for (std::size_t i = 1; i < t.vertices.size(); ++i) m = glm::max(m, t.vertices[i]);
  return m;
}

class ColliderTrianglesTest : public ::testing::Test {
 protected:
  Engine e;
  // Makes a root object, so the local values set here are its world placement as well. Angles are
  // in degrees.
  GameObject* At(const glm::vec3& position, const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f)) {
    GameObject* go = e.CreateObject("Shape");
    go->transform().SetLocalPosition(position);
    go->transform().SetLocalEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    return go;
  }
};

TEST_F(ColliderTrianglesTest, BoxIsPlacedScaledAndWoundOutwards) {
  auto* box = At({10, 0, 0}, {0, 90, 0}, {2, 1, 1})->AddComponent<BoxCollider>();
  box->center = {0, 0.5f, 0};
  box->size = {1, 1, 4};
  Triangles t = Of(*box);
  // Six faces of two triangles with three indices each.
  EXPECT_EQ(t.indices.size(), 36u);
  // Turned a quarter about y: local z (4 long) lies along world x, local x (2 scaled) along z.
  const glm::vec3 lo = Min(t), hi = Max(t);
  // The length of 4 is centred on x = 10, which gives 8 to 12. In height the local centre 0.5 and
  // the size 1 give 0 to 1, and the width of 1 doubled by the scale gives the 2 along z.
  EXPECT_NEAR(lo.x, 8.0f, 1e-4f);
  EXPECT_NEAR(hi.x, 12.0f, 1e-4f);
  EXPECT_NEAR(lo.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hi.z - lo.z, 2.0f, 1e-4f);
  ExpectOutwards(t, {10, 0.5f, 0}, "box");
}

TEST_F(ColliderTrianglesTest, MirroringScaleKeepsTopFacesUp) {
  // A floor flipped along x: without the corner swap its top would face down to the navmesh.
  auto* mesh = At({0, 0, 0}, {0, 0, 0}, {-1, 1, 1})->AddComponent<MeshCollider>();
  // Unflipped, the edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), which points
  // up. The scale turns the second edge into (-1, 0, 0) and the product into (0, -1, 0), so the
  // order of the corners has to be swapped to face up again.
  mesh->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  mesh->triangles = {0, 1, 2};
  Triangles t = Of(*mesh);
  ASSERT_EQ(t.indices.size(), 3u);
  const glm::vec3 a = t.vertices[t.indices[0]], b = t.vertices[t.indices[1]], c = t.vertices[t.indices[2]];
  EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f);
  // The flip itself must remain: the corner at x = 1 ends up at -1, so a collider that ignored the
  // negative scale would fail here.
  EXPECT_NEAR(Min(t).x, -1.0f, 1e-5f);
}

TEST_F(ColliderTrianglesTest, RoundShapesStayWithinTheirRadiusAndFaceOut) {
  // The uneven scale would make an ellipsoid, but a sphere has a single radius: 0.5 times the
  // largest factor, 3, gives 1.5 on all axes. Hence a top at 5 + 1.5 = 6.5 and a reach of 1.5
  // along x, where the scale is only 1.
  auto* sphere = At({0, 5, 0}, {0, 0, 0}, {1, 3, 1})->AddComponent<SphereCollider>();
  sphere->radius = 0.5f;
  Triangles s = Of(*sphere);
  ExpectOutwards(s, {0, 5, 0}, "sphere");
  EXPECT_NEAR(Max(s).y, 6.5f, 1e-4f);  // the largest axis scales the radius
  EXPECT_NEAR(Max(s).x, 1.5f, 1e-4f);

  auto* capsule = At({0, 0, 0}, {0, 0, 90})->AddComponent<CapsuleCollider>();
  capsule->center = {0, 1, 0};
  capsule->radius = 0.5f;
  capsule->height = 3.0f;
  Triangles c = Of(*capsule);
  const glm::vec3 centre{-1, 0, 0};  // local (0, 1, 0) turned a quarter about z
  ExpectOutwards(c, centre, "capsule");
  // The height of 3 includes both round ends; if they were added on top, the span would be 3 + 2 *
  // 0.5 = 4.
  EXPECT_NEAR(Max(c).x - Min(c).x, 3.0f, 1e-4f);  // the y axis now lies along x
  // Twice the radius. The tolerance is wider here because flat facets around the side may fall a
  // little short of the true circle.
  EXPECT_NEAR(Max(c).y - Min(c).y, 1.0f, 0.05f);
}

TEST_F(ColliderTrianglesTest, EmptyOrInvalidShapesGiveNoTriangles) {
  auto* sphere = At({0, 0, 0})->AddComponent<SphereCollider>();
  sphere->radius = 0.0f;
  EXPECT_TRUE(Of(*sphere).indices.empty());
  auto* mesh = At({0, 0, 0})->AddComponent<MeshCollider>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // With three vertices the valid indices are 0 to 2, so 3 is the first one past the end. The
  // collider must give no triangles at all for it, while Validate says why.
  mesh->triangles = {0, 1, 3};
  EXPECT_TRUE(Of(*mesh).indices.empty());
  EXPECT_NE(mesh->Validate().find("index 3 outside the 3 vertices"), std::string::npos);
  // Every index is valid this time; only the count is wrong, as two indices do not make a
  // triangle.
  mesh->triangles = {0, 1};
  EXPECT_NE(mesh->Validate().find("not a whole number of triangles"), std::string::npos);
}

class ColliderContentTest : public ::testing::Test {
 protected:
  Engine e;
  // The type names in the content are looked up in this registry, so it has to be filled before
  // Build runs.
  void SetUp() override { RegisterEngineTypes(e.types()); }
  // Wraps the given component text in a scene of one object named "Wall". Several components may
  // be passed, separated by commas. The object's name and the scene path return in the error
  // messages, as in "Wall.components[0].triangles".
  std::vector<GameObject*> Build(const std::string& components) {
    auto objects = nlohmann::json::parse(R"([{"name": "Wall", "components": [)" + components + "]}]");
    return e.scenes().Build(objects, "scenes/T.json", e.sceneList().EnsureActiveScene(), nullptr);
  }
};

TEST_F(ColliderContentTest, FieldsLoadFromContent) {
  // The mesh lists its triangles before its vertices on purpose: indices can be judged only once
  // both fields are read, so the order in the content must not matter.
  auto roots = Build(R"({"type": "BoxCollider", "size": [2, 3, 4], "center": [0, 1.5, 0], "isTrigger": true,
                         "navigationStatic": true},
                        {"type": "MeshCollider", "triangles": [0, 2, 1], "vertices": [[0,0,0],[1,0,0],[0,0,1]]})");
  ASSERT_EQ(roots.size(), 1u);
  auto* box = roots[0]->GetComponent<BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_TRUE(box->navigationStatic);
  EXPECT_EQ(box->size, glm::vec3(2, 3, 4));
  EXPECT_EQ(roots[0]->GetComponent<MeshCollider>()->triangles.size(), 3u);
}

TEST_F(ColliderContentTest, BadShapesFailNamingFileAndFieldTable) {
  struct Case {
    const char* what;
    std::string component;
    // Each of these fragments must occur in the message, in any order. Together they pin down the
    // file, the field and the cause, down to the element: in size [1, -1, 1] the bad value is
    // size[1].
    std::vector<std::string> mustName;
  };
  const std::vector<Case> cases{
      {"index past the vertices", R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [0, 1, 3]})",
       {"scenes/T.json", "Wall.components[0].triangles", "index 3 outside the 3 vertices"}},
      {"negative index", R"({"type": "MeshCollider", "triangles": [0, -1, 2], "vertices": [[0,0,0],[1,0,0],[0,0,1]]})",
       {"triangles", "index -1"}},
      {"part of a triangle", R"({"type": "MeshCollider", "vertices": [[0,0,0],[1,0,0]], "triangles": [0, 1]})",
       {"triangles", "not a whole number of triangles"}},
      {"negative radius", R"({"type": "SphereCollider", "radius": -1})", {"Wall.components[0].radius", "outside its limit [0, 10000]"}},
      {"negative size", R"({"type": "BoxCollider", "size": [1, -1, 1]})", {"Wall.components[0].size[1]", "outside its limit [0, 10000]"}},
      {"capsule direction 3", R"({"type": "CapsuleCollider", "direction": 3})", {"direction", "not 0 (x), 1 (y) or 2 (z)"}},
      {"unknown field", R"({"type": "BoxCollider", "sise": [1, 1, 1]})", {"unknown field 'sise'"}},
  };
  for (const Case& c : cases) {
    try {
      Build(c.component);
      // Reached only when Build did not throw, that is, when bad content was accepted. The loop
      // then goes on, so one run reports each case that fails.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const ContentError& err) {
      const std::string message = err.what();
      for (const std::string& part : c.mustName) EXPECT_NE(message.find(part), std::string::npos) << c.what << ": " << message;
    }
  }
}

}  // namespace
}  // namespace engine::test
