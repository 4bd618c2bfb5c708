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

TEST(Animation, AClipsSpeedScalesItsPlayingTimeAlsoWhilePlaying) {
  Engine e;
  e.SetMaxFrameTime(10.0f);  // whole seconds of the clip in one frame
  auto* anim = e.CreateObject("Deer")->AddComponent<Animation>();
  anim->clips = {{"Arm_cock|Walk_fast", 1.0f, false}, {"Arm_cock|eat", 1.0f, false, -2.0f}};

  ASSERT_TRUE(anim->SetSpeed("Arm_cock|Walk_fast", 2.3f));
  EXPECT_TRUE(anim->Play("Arm_cock|Walk_fast"));
  e.Tick(0.4f);
  EXPECT_TRUE(anim->isPlaying());  // 0.92 of the clip
  e.Tick(0.05f);
  EXPECT_FALSE(anim->isPlaying());

  EXPECT_TRUE(anim->Play("Arm_cock|eat"));  // backward at twice the rate: half the time
  e.Tick(0.3f);
  anim->FindClip("Arm_cock|eat")->speed = 0.0f;  // held from now on
  e.Tick(5.0f);
  EXPECT_TRUE(anim->IsPlaying("Arm_cock|eat"));
  anim->SetSpeed("Arm_cock|eat", 1.0f);
  e.Tick(0.5f);
  EXPECT_FALSE(anim->isPlaying());

  LogCapture log;
  EXPECT_FALSE(anim->SetSpeed("nope", 2.0f));
  EXPECT_TRUE(log.Contains("cannot set the speed of animation clip 'nope'"));
}

}  // namespace engine
