// Lookups by tag see active, living objects only, in the order of the world: loaded scenes in
// load order, then the persistent scene; within a scene its roots in order, each followed by
// its children depth first.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine::test {
namespace {

GameObject* Make(Engine& e, const char* name, const char* tag, GameObject* parent = nullptr) {
  GameObject* go = e.CreateObject(name, parent);
  go->SetTag(tag);
  return go;
}
// Places a root in a given scene, for the cases where the order between scenes matters.
GameObject* MakeIn(Engine& e, Scene& scene, const char* name, const char* tag) {
  GameObject* go = e.CreateObjectIn(scene, name);
  go->SetTag(tag);
  return go;
}

// Joins the names with single spaces, so a wrong order or a missing object reads plainly in the
// failure text.
std::string Names(const std::vector<GameObject*>& found) {
  std::string out;
  for (const GameObject* go : found) out += (out.empty() ? "" : " ") + go->name();
  return out;
}

// One row: build shapes a fresh engine, and the lookup is then made without a tick, so whatever
// build changed has to show at once.
struct TagCase {
  const char* name;
  std::function<void(Engine&)> build;
  const char* tagged;  // what FindGameObjectsWithTag("T") returns, by name
};

TEST(TagLookup, OrderFollowsScenesRootsAndChildrenDepthFirst) {
  const TagCase cases[] = {
      {"roots in making order, each with its children depth first",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "T");
         GameObject* a1 = Make(e, "A1", "T", a);
         Make(e, "A11", "T", a1);
         Make(e, "A2", "T", a);
         Make(e, "B", "T");
         Make(e, "B1", "T", e.Find("B"));
       },
       "A A1 A11 A2 B B1"},
      {"children found under an untagged parent, after the roots before it",
       [](Engine& e) {
         Make(e, "A", "X");
         Make(e, "B", "T");
         // Made last but found first: its parent A stands before B among the roots, and A itself
         // is left out for its tag.
         Make(e, "A1", "T", e.Find("A"));
       },
       "A1 B"},
      {"inactive objects and everything under them are skipped",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "T");
         Make(e, "A1", "T", a);
         a->SetActive(false);
         GameObject* b = Make(e, "B", "X");
         // Switches off just this child; its sibling B2 stays visible although their parent
         // carries another tag.
         Make(e, "B1", "T", b)->SetActive(false);
         Make(e, "B2", "T", b);
         Make(e, "C", "T");
       },
       "B2 C"},
      {"an object active again comes back in its place",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "T");
         Make(e, "B", "T");
         // Off and on again must not send A to the end: the answer stays A B, not B A.
         a->SetActive(false);
         a->SetActive(true);
       },
       "A B"},
      {"several scenes in load order, the persistent one last",
       [](Engine& e) {
         Scene& one = e.sceneList().Add("One");
         Scene& two = e.sceneList().Add("Two");
         // Moves the object out of scene One into the persistent scene, so it is listed after
         // scene Two's objects although it was made first.
         MakeIn(e, one, "Kept", "T")->DontDestroyOnLoad();
         MakeIn(e, two, "B", "T");
         MakeIn(e, one, "A", "T");
         // A child lives in its parent's scene, so it follows Kept into the persistent one.
         Make(e, "KeptChild", "T", e.Find("Kept"));
       },
       "A B Kept KeptChild"},
      {"an unloaded scene's objects are gone at once",
       [](Engine& e) {
         Scene& one = e.sceneList().Add("One");
         Scene& two = e.sceneList().Add("Two");
         MakeIn(e, one, "A", "T");
         MakeIn(e, two, "B", "T");
         // No tick follows, so B must vanish from lookups by the unload call itself.
         e.sceneList().Unload(two);
       },
       "A"},
      {"retagged in joins in its place; retagged away leaves",
       [](Engine& e) {
         Make(e, "A", "T");
         GameObject* b = Make(e, "B", "X");
         GameObject* c = Make(e, "C", "T");
         Make(e, "D", "T");
         // B takes its place between A and D by its position in the world, not by when it got the
         // tag.
         b->SetTag("T");
         c->SetTag("X");
         c->SetTag("T ");  // tags are exact
       },
       "A B D"},
      {"destruction pending hides the object and its children at once",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "T");
         Make(e, "A1", "T", a);
         Make(e, "B", "T");
         GameObject* c = Make(e, "C", "X");
         Make(e, "C1", "T", c);
         e.Destroy(a);
         // C does not carry the tag, but its child does, so hiding has to reach down from a parent
         // that the lookup would not list.
         e.Destroy(c);
       },
       "B"},
      {"after the flush the rest stay in order",
       [](Engine& e) {
         Make(e, "A", "T");
         GameObject* b = Make(e, "B", "T");
         Make(e, "C", "T");
         // Frees B here instead of at the next tick; A and C close up and the later D goes to the
         // end.
         e.DestroyImmediate(b);
         Make(e, "D", "T");
       },
       "A C D"},
      {"moved under another parent and reordered among siblings",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "T");
         GameObject* b = Make(e, "B", "T");
         GameObject* c = Make(e, "C", "T");
         Make(e, "A1", "T", a);
         // Without an index the newcomer goes last, so A's children are now A1 C.
         c->SetParent(a);
         // Roots become B A, C having left them.
         b->SetSiblingIndex(0);
         // A's children turn from A1 C into C A1, which gives B A C A1 in the depth-first walk.
         e.Find("A1")->SetSiblingIndex(1);
       },
       "B A C A1"},
      {"a root that becomes a child of an inactive object is hidden",
       [](Engine& e) {
         GameObject* a = Make(e, "A", "X");
         a->SetActive(false);
         // B is never switched off itself; it is hidden because its new parent is inactive.
         Make(e, "B", "T")->SetParent(a);
         Make(e, "C", "T");
       },
       "C"},
      {"nothing tagged",
       [](Engine& e) {
         Make(e, "A", "X");
         Make(e, "B", "Untagged");
       },
       ""},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row keeps one row's objects out of the next row's answer.
    Engine e(Engine::Bare{});
    c.build(e);
    const auto found = e.FindGameObjectsWithTag("T");
    EXPECT_EQ(Names(found), c.tagged);
    // The single lookup has to agree with the front of the list, and gives null when the list is
    // empty.
    GameObject* first = e.FindWithTag("T");
    if (found.empty()) {
      EXPECT_EQ(first, nullptr);
    } else {
      EXPECT_EQ(first, found.front());
    }
  }
}

TEST(TagLookup, UntaggedIsATagLikeAnyOther) {
  Engine e(Engine::Bare{});
  // No tag is set on A, A1 or C: a new object starts as "Untagged" and can be looked up by that
  // word.
  GameObject* a = e.CreateObject("A");
  Make(e, "B", "T");
  e.CreateObject("A1", a);
  e.CreateObject("C")->SetActive(false);
  // A1 was made after B but follows its parent; C is left out because it is inactive.
  EXPECT_EQ(Names(e.FindGameObjectsWithTag("Untagged")), "A A1");
  EXPECT_EQ(e.FindWithTag("Untagged"), a);
  EXPECT_EQ(e.FindWithTag(""), nullptr);
}

TEST(TagLookup, ObjectsFromContentAndLiveCopiesAreFoundByTheirTags) {
  TempDir dir;
  Engine e;
  std::filesystem::create_directories(dir.path() / "scenes");
  e.scenes().SetContentRoot(dir.path().string());
  // The temporary stream closes at the end of this statement, so the file is complete on disk
  // before the scene is loaded. B1 is inactive in the content and must stay out of the results.
  std::ofstream(dir.path() / "scenes/Yard.json") << R"({"objects": [
    {"name": "A", "tag": "T", "children": [{"name": "A1", "tag": "T"}, {"name": "A2", "tag": "X"}]},
    {"name": "B", "tag": "X", "children": [{"name": "B1", "tag": "T", "active": false}]},
    {"name": "C", "tag": "T"}]})";
  Make(e, "Before", "T");  // in the scene the load replaces
  e.scenes().LoadScene("Yard");
  EXPECT_EQ(Names(e.FindGameObjectsWithTag("T")), "A A1 C");
  EXPECT_EQ(Names(e.FindGameObjectsWithTag("X")), "A2 B");
  // Only the copied root is renamed, so the second A1 below is the copy's child. The copy joins as
  // the last root, after C.
  e.Instantiate(*e.Find("A"))->SetName("Copy");
  EXPECT_EQ(Names(e.FindGameObjectsWithTag("T")), "A A1 C Copy A1");
}

}  // namespace
}  // namespace engine::test
