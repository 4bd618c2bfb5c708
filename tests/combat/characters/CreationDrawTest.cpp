// What a character's creation takes from the game's one random source: a character with an
// animator one draw (its playback-speed unsync), a chest with its lid animator none, so chests
// placed in a level leave every later draw of the level as it was.
#include <gtest/gtest.h>

#include "combat/characters/CharacterManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Random.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace {

using combat_test::CombatWorld;

TEST(CreationDraw, AChestTakesNoDrawACharacterOne) {
  struct Case {
    const char* name;
    bool chest;
    bool draws;
  };
  for (const Case& c : {Case{"character", false, true}, Case{"chest", true, false}}) {
    SCOPED_TRACE(c.name);
    CombatWorld w;
    w.Boot();
    engine::GameObject* model = w.engine().CreateObject(c.name);
    model->SetActive(false);  // set up as content is, before it wakes
    model->AddComponent<engine::Animator>()->SetController(w.Controller("Animators/Chest"));
    model->AddComponent<CharacterManager>()->isChest = c.chest;
    engine::Random untouched = w.engine().random();
    engine::GameObject* made = w.engine().Instantiate(*model);
    ASSERT_NE(made, nullptr);
    made->SetActive(true);
    EXPECT_EQ(w.engine().random().Range(0, 1 << 30) != untouched.Range(0, 1 << 30), c.draws);
  }
}

}  // namespace
