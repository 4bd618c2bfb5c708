/*
 * Exercises the view components on a bare engine: which camera and listener count as current, how
 * screen points map to rays and back, and how bounds, outlines, trails and timed effects behave.
 * Most tests build objects directly and compare with hand-worked numbers, while the last one sets
 * fields through the type registry, as content does. The camera tests rely on the screen size that
 * the fixture sets, since Screen is static and not part of the engine.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/EngineTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/view/AudioListener.hpp"
#include "engine/view/Camera.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/ParticleEffect.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/view/TrailRenderer.hpp"
#include "tests/support/engine/ExpectNear.hpp"

namespace engine {
namespace {

using test::ExpectNear;

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1920, 1080); }
  // Restored here as well, so a test that changes the size cannot alter the pixel arithmetic of
  // tests that run later in the same process.
  void TearDown() override { Screen::SetSize(1920, 1080); }
  Engine engine;
};

TEST_F(ViewTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(engine), nullptr);
  auto* untagged = engine.CreateObject("Other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(engine), nullptr);
  auto* a = engine.CreateObject("A");
  a->SetTag("MainCamera");
  auto* camA = a->AddComponent<Camera>();
  auto* b = engine.CreateObject("B");
  b->SetTag("MainCamera");
  auto* camB = b->AddComponent<Camera>();
  // Both tagged cameras qualify, so the one created earlier wins. The untagged camera is older
  // still and must be passed over.
  EXPECT_EQ(Camera::main(engine), camA);
  camA->SetEnabled(false);
  EXPECT_EQ(Camera::main(engine), camB);
  // Deactivating the object rules its camera out just as disabling the component does, even though
  // camB itself is still enabled.
  b->SetActive(false);
  EXPECT_EQ(Camera::main(engine), nullptr);
  (void)untagged;
}

// An effect goes in the first frame at which it has played its duration, whatever the frame
// time; its copies play their own time from their making.
TEST_F(ViewTest, AnEffectIsDestroyedOnceItHasPlayedItsDuration) {
  RegisterEngineTypes(engine.types());
  for (float dt : {1.0f / 60.0f, 0.25f}) {
    SCOPED_TRACE(dt);
    GameObject* go = engine.CreateObject("Impact");
    go->AddComponent<ParticleEffect>()->duration = 0.5f;
    // The handle yields null once the object is destroyed, which a raw pointer could not show. The
    // limit of 1000 frames keeps the loop from hanging if the effect never ends.
    Handle<GameObject> effect(go);
    int frames = 0;
    while (effect.Get() && frames < 1000) {
      engine.Tick(dt);
      ++frames;
    }
    // At 1/60 s the quotient is 30 and at 0.25 s it is 2. Subtracting 1e-3 before rounding up
    // absorbs float error: a quotient of 30.000002 would otherwise give 31.
    EXPECT_EQ(frames, static_cast<int>(std::ceil(0.5f / dt - 1e-3f)));
  }
  GameObject* original = engine.CreateObject("Flash");
  original->AddComponent<ParticleEffect>()->duration = 1.0f;
  original->SetActive(false);  // a template: plays nothing
  // 90 frames are 1.5 s, longer than the 1 s duration, so the template survives only because
  // inactive time does not count.
  for (int i = 0; i < 90; ++i) engine.Tick(1.0f / 60.0f);
  ASSERT_NE(original->GetComponent<ParticleEffect>(), nullptr);
  Handle<GameObject> copy(engine.Instantiate(*original));
  copy->SetActive(true);
  // 59 frames leave the copy just short of 1 s. Two more follow, not one, so that rounding in the
  // summed frame times cannot decide the result.
  for (int i = 0; i < 59; ++i) engine.Tick(1.0f / 60.0f);
  EXPECT_TRUE(copy.Get());
  engine.Tick(1.0f / 60.0f);
  engine.Tick(1.0f / 60.0f);
  EXPECT_FALSE(copy.Get());
}

TEST_F(ViewTest, ScreenPointToRayTable) {
  auto* go = engine.CreateObject("Cam");
  go->transform().SetPosition({0, 10, 0});
  go->transform().SetRotation(LookRotation({0, 0, 1}));
  auto* cam = go->AddComponent<Camera>();
  cam->fieldOfView = 90.0f;  // tan(45) = 1: the screen's top edge is 45 degrees up
  // The field of view is vertical, so the horizontal reach is wider by the aspect: the right edge
  // lies 1920/1080 = 1.778 units sideways for each unit forward. Screen y grows upwards, with {0,
  // 0} at the lower left. A point that is not finite falls back to the view direction.
  const float aspect = 1920.0f / 1080.0f;
  struct Case {
    const char* what;
    glm::vec2 screen;
    glm::vec3 direction;
  } cases[] = {
      {"centre", {960, 540}, {0, 0, 1}},
      {"top centre", {960, 1080}, glm::normalize(glm::vec3(0, 1, 1))},
      {"bottom centre", {960, 0}, glm::normalize(glm::vec3(0, -1, 1))},
      {"right centre", {1920, 540}, glm::normalize(glm::vec3(aspect, 0, 1))},
      {"lower left corner", {0, 0}, glm::normalize(glm::vec3(-aspect, -1, 1))},
      {"not finite", {std::numeric_limits<float>::quiet_NaN(), 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Ray r = cam->ScreenPointToRay(c.screen);
    ExpectNear(r.direction, c.direction);
    EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
    // Starts on the near plane.
    EXPECT_NEAR(glm::dot(r.origin - glm::vec3(0, 10, 0), glm::vec3(0, 0, 1)), cam->nearClipPlane, 1e-4f);
  }
}

TEST_F(ViewTest, ScreenRayAndWorldToScreenAgreeUnderRotation) {
  auto* go = engine.CreateObject("Cam");
  go->transform().SetPosition({3, 8, -6});
  go->transform().SetRotation(LookRotation({0.3f, -1.0f, 1.0f}));
  auto* cam = go->AddComponent<Camera>();
  // An off-centre tap with a tilted camera makes swapped axes or a missed rotation show up. The
  // point 12 units along the ray must project back to the same pixel, and a positive z puts it in
  // front of the camera.
  const glm::vec2 tap(400, 700);
  Ray r = cam->ScreenPointToRay(tap);
  glm::vec3 screen = cam->WorldToScreenPoint(r.GetPoint(12.0f));
  EXPECT_NEAR(screen.x, tap.x, 0.05f);
  EXPECT_NEAR(screen.y, tap.y, 0.05f);
  EXPECT_GT(screen.z, 0.0f);
}

TEST_F(ViewTest, RendererBoundsFollowPlacementRotationAndScale) {
  auto* parent = engine.CreateObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  auto* go = engine.CreateObject("Waypoint5", parent);
  go->transform().SetLocalPosition({1, 0, 0});
  auto* r = go->AddComponent<Renderer>();
  r->size = {4, 1, 2};
  // The parent's scale of 2 applies to the local offset and to the size: the centre is 10 + 2 * 1
  // = 12, and {4, 1, 2} becomes {8, 2, 4}.
  Bounds b = r->bounds();
  ExpectNear(b.center, {12, 0, 0});
  ExpectNear(b.size(), {8, 2, 4});
  // A quarter turn about up swaps x and z.
  go->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), kUp));
  b = r->bounds();
  ExpectNear(b.size(), {4, 2, 8});
  // The box now reaches 4 either side of the centre in z and 1 in y, so z = 3.9 is inside and 4.1
  // is outside.
  EXPECT_TRUE(b.Contains({12, 0.9f, 3.9f}));
  EXPECT_FALSE(b.Contains({12, 0, 4.1f}));
  // The centre offset is local, so the parent's scale doubles it to 2 in y. The turn about up
  // leaves it alone.
  r->center = {0, 1, 0};
  ExpectNear(r->bounds().center, {12, 2, 0});
  // The enable switch hides it.
  EXPECT_TRUE(r->isVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->isVisible());
}

TEST_F(ViewTest, OutlineClampsStrengthsAndShowsOnlyWhenOnAndActive) {
  auto* go = engine.CreateObject("Body");
  auto* o = go->AddComponent<Outline>();
  EXPECT_FALSE(o->isShowing());
  o->SetHighlighted(true);
  EXPECT_TRUE(o->isShowing());
  struct Case {
    float in, out;
  } cases[] = {{0.4f, 0.4f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  // The same inputs go through all three setters. NaN needs its own case because comparisons with
  // it are false, so a plain clamp can let it through; here it must become 0.
  for (const auto& c : cases) {
    o->SetGlowStrength(c.in);
    o->SetOverlayStrength(c.in);
    o->SetOverlayMinIntensity(c.in);
    EXPECT_EQ(o->glowStrength, c.out);
    EXPECT_EQ(o->overlayStrength, c.out);
    EXPECT_EQ(o->overlayMinIntensity, c.out);
  }
  // The highlight is still switched on at this point; the inactive object alone hides the outline.
  go->SetActive(false);
  EXPECT_FALSE(o->isShowing());
}

TEST_F(ViewTest, TrailMaterialOutlivesItsRendererForWhoeverCachedIt) {
  auto* go = engine.CreateObject("Bullet");
  auto* trail = go->AddComponent<TrailRenderer>();
  std::shared_ptr<Material> cached = trail->material();
  cached->color.a = 0.5f;
  // Reading the change back through the renderer proves that material() hands out the shared
  // material itself and not a copy.
  EXPECT_EQ(trail->material()->color.a, 0.5f);
  engine.DestroyImmediate(go);
  cached->color.a -= 0.03f;  // no use after free
  EXPECT_FLOAT_EQ(cached->color.a, 0.47f);
}

TEST_F(ViewTest, AudioListenerInUseIsTheFirstEnabledOne) {
  EXPECT_EQ(AudioListener::active(engine), nullptr);
  auto* a = engine.CreateObject("A")->AddComponent<AudioListener>();
  auto* b = engine.CreateObject("B")->AddComponent<AudioListener>();
  EXPECT_EQ(AudioListener::active(engine), a);
  a->SetEnabled(false);
  EXPECT_EQ(AudioListener::active(engine), b);
}

TEST_F(ViewTest, ContentSetsTheViewFieldsAndRejectsBadOnes) {
  RegisterEngineTypes(engine.types());
  const TypeInfo* outline = engine.types().Find("Outline");
  ASSERT_NE(outline, nullptr);
  for (const char* t : {"Camera", "AudioListener", "Renderer", "TrailRenderer", "ThirdPersonController", "ThirdPersonInput",
                        "FollowCamera"})
    EXPECT_TRUE(engine.types().Has(t)) << t;
  auto* go = engine.CreateObject("Body");
  auto* o = go->AddComponent<Outline>();
  LoadContext ctx("test.json", nullptr);
  // The registered setter applies the same limit as SetGlowStrength, so 3.0 is stored as 1. A
  // value of the wrong JSON type throws ContentError instead of being converted.
  outline->fields.at("glowStrength")(*o, nlohmann::json(3.0), ctx);
  EXPECT_EQ(o->glowStrength, 1.0f);
  EXPECT_THROW(outline->fields.at("overlayStrength")(*o, nlohmann::json("strong"), ctx), ContentError);
  auto* t = go->AddComponent<TrailRenderer>();
  // The colour lands in the trail's material, with the fourth array element as alpha.
  engine.types().Find("TrailRenderer")->fields.at("color")(*t, nlohmann::json::array({1, 0, 0, 0.8}), ctx);
  EXPECT_FLOAT_EQ(t->material()->color.a, 0.8f);
  // Inherited from Renderer.
  EXPECT_TRUE(engine.types().Find("TrailRenderer")->fields.count("size"));
}

}  // namespace
}  // namespace engine
