// The eat effect: a copy of the router's template at the eaten icon, under "Windows", showing
// "+ " and the item's restored amount with the food or the medicine picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "player/views/ConsumeAnimUpdate.hpp"
#include "tests/support/ui/RouterWorld.hpp"

namespace {

// Writes a small effect template into the world's content folder and points the router at it.
// Tests then ask the router for an effect and look for the copy among the children of the windows
// object.
class ConsumeAnimationTest : public ::testing::Test {
 protected:
  ui_test::RouterWorld r;
  void SetUp() override {
    const auto dir = r.w.world.dir.path() / "content/resources/UI/Effects";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "EatEffect.json") << R"({"name": "EatEffect", "components": [
        {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image"},
        {"type": "ConsumeAnimUpdate", "foodSprite": "other/food", "healthSprite": "other/health",
         "damage": {"ref": "EatEffect/Damage", "component": "TextMesh"}}],
      "children": [{"name": "Damage", "components": [{"type": "RectTransform"}, {"type": "TextMesh"}]}]})";
    r.Boot();
    // The path is relative to content/resources and has no .json ending, matching the file written
    // above.
    r.router->consumeAnimTemplate = "UI/Effects/EatEffect";
  }
  // Recognises an effect by its ConsumeAnimUpdate component and looks at direct children only, so
  // other windows are skipped. The result keeps child order.
  std::vector<engine::GameObject*> Effects() {
    std::vector<engine::GameObject*> out;
    for (std::size_t i = 0; i < r.windows->childCount(); ++i)
      if (r.windows->GetChild(i)->GetComponent<ConsumeAnimUpdate>()) out.push_back(r.windows->GetChild(i));
    return out;
  }
};

TEST_F(ConsumeAnimationTest, FoodAndMedicineShowTheirAmountAndPicture) {
  struct Case {
    int item;
    const char* text;
    const char* sprite;
  };
  // Item 21 gives the food picture, 16 and 9 the medicine one; the amounts 30, 50 and 8 differ, so
  // a text left from another item would fail.
  for (const Case& c : {Case{21, "+ 30", "other/food"}, Case{16, "+ 50", "other/health"}, Case{9, "+ 8", "other/health"}}) {
    // Effects from earlier cases may still be there, so each call is checked to add exactly one
    // and the last child is taken as the new one.
    const auto before = Effects().size();
    r.router->showConsumeAnimation(c.item, 640, 300);
    const auto effects = Effects();
    ASSERT_EQ(effects.size(), before + 1) << c.item;
    engine::GameObject* effect = effects.back();
    EXPECT_EQ(effect->GetComponent<ConsumeAnimUpdate>()->damage.Get()->text, c.text);
    EXPECT_EQ(effect->GetComponent<engine::Image>()->sprite, c.sprite);
    EXPECT_FLOAT_EQ(effect->transform().position().x, 640);
    EXPECT_FLOAT_EQ(effect->transform().position().y, 300);
  }
}

TEST_F(ConsumeAnimationTest, AnUnknownItemOrAMissingTemplateShowsNothing) {
  engine::LogCapture log;
  // The template is still valid here, so it is the unknown item that stops the effect; the second
  // call swaps this round, with the known item 21 and a template that has no file.
  r.router->showConsumeAnimation(404, 1, 1);
  EXPECT_TRUE(log.Contains("showConsumeAnimation: no item 404"));
  r.router->consumeAnimTemplate = "UI/Effects/Missing";
  EXPECT_NO_THROW(r.router->showConsumeAnimation(21, 1, 1));
  // Checked once at the end, which covers both calls.
  EXPECT_TRUE(Effects().empty());
}

}  // namespace
