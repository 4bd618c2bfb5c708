#include "engine/canvas/Animation.hpp"

#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace engine {

TEST(Animation, PlaysANamedClipForItsLengthAndKeepsWhatWasPlayed) {
  Engine e;
  auto* anim = e.CreateObject("Icon")->AddComponent<Animation>();
  anim->clips = {{"ItemBounce", 0.1f, false}, {"Glow", 0.0f, true}};
  anim->clip = "Glow";

  EXPECT_TRUE(anim->Play("ItemBounce"));
  EXPECT_TRUE(anim->IsPlaying("ItemBounce"));
  e.Tick(0.06f);
  EXPECT_TRUE(anim->isPlaying());
  e.Tick(0.06f);
  EXPECT_FALSE(anim->isPlaying());

  EXPECT_TRUE(anim->Play());  // the default clip loops until stopped
  e.Tick(1.0f);
  EXPECT_TRUE(anim->IsPlaying("Glow"));

  LogCapture log;
  EXPECT_FALSE(anim->Play("itembounce"));
  EXPECT_TRUE(log.Contains("no animation clip 'itembounce'"));
  EXPECT_TRUE(anim->IsPlaying("Glow"));  // a failed play changes nothing
  EXPECT_EQ(anim->played(), (std::vector<std::string>{"ItemBounce", "Glow"}));
}

}  // namespace engine
