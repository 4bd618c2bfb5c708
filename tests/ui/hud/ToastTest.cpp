// The HUD's toast list: each toast made from the template with its text, picture and life, and
// at most two staying.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "foundation/ui/InfoItem.hpp"
#include "tests/ui/hud/OdinEquipmentWorld.hpp"

namespace {

using hud_test::EquipmentHud;

std::shared_ptr<InfoShowEvent> Toast(const std::string& text, const std::string& image = "", float duration = 3.0f) {
  auto ev = std::make_shared<InfoShowEvent>();
  ev->text = text;
  ev->image = image;
  ev->duration = duration;
  return ev;
}

class ToastTest : public testing::Test {
 protected:
  void SetUp() override { h.Boot(); }

  // The texts of the toasts in the list that are not on their way out, in order.
  std::vector<std::string> Live() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < h.infoBlock->childCount(); ++i) {
      engine::GameObject* toast = h.infoBlock->GetChild(i);
      if (toast->IsAlive()) out.push_back(toast->Find("Label")->GetComponent<engine::TextMesh>()->text);
    }
    return out;
  }
  InfoItem* Last() const {
    return h.infoBlock->GetChild(h.infoBlock->childCount() - 1)->GetComponent<InfoItem>();
  }

  EquipmentHud h;
};

TEST_F(ToastTest, AToastShowsItsTextPictureAndLife) {
  h.infoBlock->transform().SetLocalScale(glm::vec3(2.0f));
  h.odin->showInfoBlock(Toast("You are <color=#FF9A00>hungry</color>", "Equipment/Bread", 3.0f));
  ASSERT_EQ(h.infoBlock->childCount(), 1u);
  InfoItem* item = Last();
  EXPECT_EQ(item->infoText.Get()->GetComponent<engine::TextMesh>()->text, "You are <color=#FF9A00>hungry</color>");
  EXPECT_EQ(item->infoImage.Get()->GetComponent<engine::Image>()->sprite, "Equipment/Bread");
  EXPECT_FLOAT_EQ(item->lifeTime, 3.0f);
  EXPECT_EQ(item->gameObject().transform().localScale(), glm::vec3(1.0f));
  h.Frames(11);  // 2.75 s
  EXPECT_EQ(h.infoBlock->childCount(), 1u);
  h.Frames(1);
  EXPECT_EQ(h.infoBlock->childCount(), 0u);
}

TEST_F(ToastTest, WithoutAPictureTheTemplatesStays) {
  h.odin->showInfoBlock(Toast("plain"));
  EXPECT_EQ(Last()->infoImage.Get()->GetComponent<engine::Image>()->sprite, "other/toast-default");
}

// A third toast pushes out the oldest, also when several come in one frame: toasts already on
// their way out are not counted.
struct BurstCase {
  int perFrame;
  std::vector<std::string> stay;
  friend void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.perFrame << " in a frame"; }
};

class ToastBursts : public ToastTest, public testing::WithParamInterface<BurstCase> {};

TEST_P(ToastBursts, TwoStay) {
  for (int i = 1; i <= GetParam().perFrame; ++i) h.odin->showInfoBlock(Toast("t" + std::to_string(i)));
  EXPECT_EQ(Live(), GetParam().stay);
  h.Frames(1);  // the pushed-out ones are gone at the frame's end
  EXPECT_EQ(h.infoBlock->childCount(), GetParam().stay.size());
  EXPECT_EQ(Live(), GetParam().stay);
}

INSTANTIATE_TEST_SUITE_P(Toasts, ToastBursts,
                         testing::Values(BurstCase{1, {"t1"}}, BurstCase{2, {"t1", "t2"}}, BurstCase{3, {"t2", "t3"}},
                                         BurstCase{5, {"t4", "t5"}}),
                         [](const testing::TestParamInfo<BurstCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(ToastTest, AThirdInALaterFramePushesOutTheOldest) {
  h.odin->showInfoBlock(Toast("a"));
  h.Frames(1);
  h.odin->showInfoBlock(Toast("b"));
  h.Frames(1);
  h.odin->showInfoBlock(Toast("c"));
  h.Frames(1);
  EXPECT_EQ(Live(), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(h.infoBlock->childCount(), 2u);
}

TEST(ToastTemplate, AMissingTemplateIsLoggedOnceAndShowsNothing) {
  EquipmentHud h;
  h.Boot();
  h.odin->infoPrefab = "UI/NoSuchToast";
  engine::LogCapture log;
  EXPECT_NO_THROW(h.odin->showInfoBlock(Toast("a")));
  EXPECT_NO_THROW(h.odin->showInfoBlock(Toast("b")));
  EXPECT_EQ(h.infoBlock->childCount(), 0u);
  EXPECT_EQ(log.Count("UI/NoSuchToast"), 1u);
}

}  // namespace
