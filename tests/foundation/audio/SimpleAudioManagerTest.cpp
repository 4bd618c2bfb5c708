/*
 * Drives the audio manager frame by frame and checks what it played through the PlayedSounds log.
 * That log is shared by the whole process, so both fixtures clear it first. One fixture builds the
 * Globals object by hand and leaves it inactive until Wake(), after the test has set its tracks;
 * the other writes JSON content to a temporary folder and loads it as a scene.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayedSound;
using engine::SoundKind;

// The playlist test replays the picks from a second generator with this seed, which works only
// while the manager's picks are the sole draws from the engine's generator.
constexpr std::uint64_t kSeed = 20261226;

class SimpleAudioManagerTest : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::GameObject* globals = nullptr;
  SimpleAudioManager* manager = nullptr;
  // Bound by reference, so it also shows sounds logged after the fixture was built.
  const std::vector<PlayedSound>& played = engine::PlayedSounds::Get().entries();

  void SetUp() override {
    engine::PlayedSounds::Get().Clear();
    e.random().Seed(kSeed);
    globals = e.CreateObject("Globals");
    globals->SetActive(false);  // the content's fields are set before it wakes
    globals->AddComponent<AudioSource>();
    manager = globals->AddComponent<SimpleAudioManager>();
    manager->audioClips = {AudioClip::Make("button-press", 0.25f), AudioClip::Make("assault-rifle-loop", 0.5f)};
  }
  void Wake() { globals->SetActive(true); }
  void Ticks(int n) {
    // A quarter second is exact in binary, as are the clip lengths used here, so start times can
    // be compared without a tolerance.
    for (int i = 0; i < n; ++i) e.Tick(0.25f);
  }
  std::vector<PlayedSound> Of(SoundKind kind) const {
    std::vector<PlayedSound> out;
    for (const auto& p : played)
      if (p.kind == kind) out.push_back(p);
    return out;
  }
};

TEST_F(SimpleAudioManagerTest, MusicIsAnEndlessRandomPlaylistWithoutPauses) {
  manager->musicTracks = {AudioClip::Make("theme-a", 1.0f), AudioClip::Make("theme-b", 0.5f),
                          AudioClip::Make("theme-c", 0.75f)};
  Wake();
  EXPECT_FLOAT_EQ(manager->musicChannel->volume, 0.5f);
  EXPECT_FALSE(manager->musicChannel->isPlaying());
  // 40 frames reach 10 s. Even if the 1 s track were picked each time, starts at 0.25, 1.25 and so
  // on up to 9.25 give the 10 entries required below.
  for (int i = 0; i < 40; ++i) {
    e.Tick(0.25f);
    EXPECT_TRUE(manager->musicChannel->isPlaying()) << "frame " << i;
  }
  engine::Random expected(kSeed);
  auto music = Of(SoundKind::Music);
  ASSERT_GE(music.size(), 10u);
  double start = 0.25;  // the scene starts at the first frame
  for (const auto& track : music) {
    // The bound of 3 has to match the number of tracks, or the replayed sequence drifts from the
    // manager's.
    const auto& pick = manager->musicTracks[expected.Range(0, 3)];
    EXPECT_EQ(track.clip, pick->name);
    EXPECT_DOUBLE_EQ(track.time, start);
    EXPECT_FLOAT_EQ(track.volume, 0.5f);
    // The next track must start exactly when this one ends, so a single silent frame would fail
    // the time check.
    start += pick->length;
  }
}

TEST_F(SimpleAudioManagerTest, OneTrackRepeatsBackToBack) {
  manager->musicTracks = {AudioClip::Make("theme", 0.75f)};
  Wake();
  // 12 frames reach 3 s, with starts at 0.25, 1.0, 1.75 and 2.5. The next would fall at 3.25,
  // hence four entries.
  Ticks(12);
  auto music = Of(SoundKind::Music);
  ASSERT_EQ(music.size(), 4u);
  for (std::size_t i = 0; i < music.size(); ++i) {
    EXPECT_EQ(music[i].clip, "theme");
    EXPECT_DOUBLE_EQ(music[i].time, 0.25 + 0.75 * static_cast<double>(i));
  }
}

TEST_F(SimpleAudioManagerTest, NoTracksNoMusic) {
  Wake();
  Ticks(8);
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(manager->musicChannel->isPlaying());
  EXPECT_FALSE(manager->IsRoutineRunning(manager->nextTrack));
}

TEST_F(SimpleAudioManagerTest, StopMusicEndsTheChannelAndThePlaylist) {
  manager->musicTracks = {AudioClip::Make("theme", 0.5f)};
  Wake();
  Ticks(3);
  manager->StopMusic();
  EXPECT_FALSE(manager->musicChannel->isPlaying());
  std::size_t before = played.size();
  // Two more seconds would hold four further plays of the 0.5 s track, so silencing the channel
  // without ending the playlist routine would show up here.
  Ticks(8);
  EXPECT_EQ(played.size(), before);
}

TEST_F(SimpleAudioManagerTest, OneShotPlaysOnTheObjectsSourceAtFullScale) {
  Wake();
  globals->GetComponent<AudioSource>()->volume = 0.6f;
  manager->PlayOneShot("button-press");
  manager->PlayOneShot("button-press");
  // One-shots overlap on the one source: the second neither cuts off nor replaces the first.
  EXPECT_EQ(manager->audioSource->oneShotsPlaying(), 2u);
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1].clip, "button-press");
  EXPECT_EQ(played[1].kind, SoundKind::OneShot);
  EXPECT_FLOAT_EQ(played[1].volume, 0.6f);
}

TEST_F(SimpleAudioManagerTest, UnknownNameIsLoggedAndIgnored) {
  Wake();
  // The capture has to exist before the calls whose messages it checks.
  engine::LogCapture log;
  manager->PlayOneShot("footstep7");
  manager->PlayLoopSound("engine-hum");
  EXPECT_TRUE(log.Contains("No such sound: footstep7"));
  EXPECT_TRUE(log.Contains("No such sound: engine-hum"));
  EXPECT_TRUE(played.empty());
  EXPECT_TRUE(manager->loopSounds.empty());
}

TEST_F(SimpleAudioManagerTest, OneLoopPerNameStoppedOnce) {
  Wake();
  const std::size_t sources = globals->GetComponents<AudioSource>().size();
  manager->TestSound();
  // The second start finds the name already looping and adds neither a source nor a log entry.
  manager->TestSound();
  ASSERT_EQ(manager->loopSounds.size(), 1u);
  AudioSource* loop = manager->loopSounds.at("assault-rifle-loop").Get();
  EXPECT_TRUE(loop->loop);
  EXPECT_EQ(globals->GetComponents<AudioSource>().size(), sources + 1);
  // 1.25 s is well past the 0.5 s clip, so the source is still playing only because it loops.
  Ticks(5);
  EXPECT_TRUE(loop->isPlaying());
  ASSERT_EQ(Of(SoundKind::Loop).size(), 1u);

  manager->TestSound2();
  EXPECT_TRUE(manager->loopSounds.empty());
  // The name is free at once, but the removal of the added source is checked only after a frame
  // has passed.
  Ticks(1);
  EXPECT_EQ(globals->GetComponents<AudioSource>().size(), sources);
  manager->TestSound2();  // nothing plays: nothing happens
  manager->PlayLoopSound("assault-rifle-loop");
  EXPECT_EQ(Of(SoundKind::Loop).size(), 2u);

  // A loop whose source went some other way can play again.
  e.Destroy(manager->loopSounds.at("assault-rifle-loop").Get());
  Ticks(1);
  // The map holds handles, and this one's source is gone. A leftover entry must not count as a
  // running loop, or the name would stay silent.
  manager->PlayLoopSound("assault-rifle-loop");
  EXPECT_EQ(Of(SoundKind::Loop).size(), 3u);
}

class SimpleAudioManagerContentTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  engine::Engine e;

  void SetUp() override {
    engine::PlayedSounds::Get().Clear();
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/valdra-sounds-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources/Audio/ui");
    std::filesystem::create_directories(root / "resources/Audio/world");
    e.scenes().SetContentRoot(root.string());
    // The scene names its components by type, so registration has to come before LoadScene.
    RegisterFoundationTypes(e.types());
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // reads it. It creates no folders, which is why SetUp does.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
};

// Two clip files of one name: the first stays, the load goes on.
TEST_F(SimpleAudioManagerContentTest, DuplicateClipNameKeepsTheFirstAndGoesOn) {
  Write("resources/Audio/ui/door.json", R"({"clip": {"length": 1.0}})");
  Write("resources/Audio/world/door.json", R"({"clip": {"length": 2.0}})");
  Write("resources/Audio/ui/popup.json", R"({"clip": {"length": 0.5}})");
  Write("scenes/Globals.json", R"({"objects": [{"name": "Globals", "components": [
    {"type": "AudioSource", "volume": 0.9},
    {"type": "SimpleAudioManager", "musicVolume": 0.25,
     "audioClips": ["Audio/ui/door", "Audio/world/door", "Audio/ui/popup"], "musicTracks": []}]}]})");
  engine::LogCapture log;
  e.scenes().LoadScene("Globals");
  auto* manager = e.Find("Globals")->GetComponent<SimpleAudioManager>();
  EXPECT_TRUE(log.Contains("Duplicate sound: door"));
  // Clips are keyed by file name without the folder, so three files give two entries, and the
  // length of 1.0 shows that the ui door was kept.
  ASSERT_EQ(manager->clipLinks.size(), 2u);
  EXPECT_FLOAT_EQ(manager->clipLinks.at("door")->length, 1.0f);
  EXPECT_FLOAT_EQ(manager->musicChannel->volume, 0.25f);
  EXPECT_FLOAT_EQ(manager->audioSource->volume, 0.9f);
  // The popup is listed after the duplicate, so playing it proves that loading continued. With no
  // music tracks it is the only entry logged.
  manager->PlayOneShot("popup");
  ASSERT_EQ(engine::PlayedSounds::Get().entries().size(), 1u);
  EXPECT_EQ(engine::PlayedSounds::Get().entries()[0].clip, "popup");
}

}  // namespace
