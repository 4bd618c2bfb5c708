/*
 * Checks how an AudioSource keeps time and what it reports to PlayedSounds, and how clips are
 * loaded from content. The first fixture plays clips made in code and steps the engine in quarter
 * seconds, comparing the source's state with the list of played sounds. The second writes scene
 * and resource JSON into a temporary directory, loads the scene and checks either the fields of
 * the source or the text of the ContentError.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/PlayedSounds.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/scene/SceneManager.hpp"

namespace engine::test {

class AudioSourceTest : public ::testing::Test {
 protected:
  Engine e;
  AudioSource* source = nullptr;
  // Bound once to the list inside a process-wide object, so sounds played later show up here
  // without fetching it again.
  const std::vector<PlayedSound>& played = PlayedSounds::Get().entries();

  void SetUp() override {
    // The list outlives the single test, and the size checks would otherwise count sounds of an
    // earlier one.
    PlayedSounds::Get().Clear();
    source = e.CreateObject("Speaker")->AddComponent<AudioSource>();
    // Also moves the clock, so a sound played straight after SetUp is recorded at 0.25 s.
    e.Tick(0.25f);  // started
  }
  // A quarter second is exact in binary floating point, so sums such as 4 * 0.25 hit a clip's end
  // exactly.
  void Ticks(int n, float dt = 0.25f) {
    for (int i = 0; i < n; ++i) e.Tick(dt);
  }
};

TEST_F(AudioSourceTest, ClipEndsOnceItsLengthHasElapsed) {
  source->clip = AudioClip::Make("door", 1.0f);
  source->volume = 0.8f;
  source->Play();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "door");
  EXPECT_EQ(played[0].kind, SoundKind::Music);
  EXPECT_FLOAT_EQ(played[0].volume, 0.8f);
  EXPECT_DOUBLE_EQ(played[0].time, 0.25);
  // 3 * 0.25 = 0.75 s of a 1 s clip; the tick after this reaches 1.0 s, which already counts as
  // ended.
  Ticks(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.75f);
  Ticks(1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopWrapsUntilStoppedAndIgnoresTimeScale) {
  source->clip = AudioClip::Make("assault-rifle-loop", 0.5f);
  source->loop = true;
  source->Play();
  e.time().timeScale = 0.0f;  // sound runs on real time, like a device
  // 0.75 s into a 0.5 s loop is one wrap and 0.25 s.
  Ticks(3);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // A wrap does not count as a new sound; one Play gives one entry.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].kind, SoundKind::Loop);
}

// One-shots are counted apart from the clip, so isPlaying() stays false. "reload" starts at 0.25 s
// and "popup" at 0.5 s, both 0.5 s long: two overlap, then one is left, then none.
TEST_F(AudioSourceTest, OneShotsOverlapWithoutTouchingTheClip) {
  source->volume = 0.5f;
  source->PlayOneShot(AudioClip::Make("reload", 0.5f), 1.0f);
  Ticks(1);
  source->PlayOneShot(AudioClip::Make("popup", 0.5f), 0.5f);
  EXPECT_EQ(source->oneShotsPlaying(), 2u);
  EXPECT_FALSE(source->isPlaying());
  Ticks(1);
  EXPECT_EQ(source->oneShotsPlaying(), 1u);
  Ticks(1);
  EXPECT_EQ(source->oneShotsPlaying(), 0u);
  source->mute = true;
  source->PlayOneShot(AudioClip::Make("get-coins", 0.5f));
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[1].kind, SoundKind::OneShot);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  // The source's volume times the call's own: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
  EXPECT_DOUBLE_EQ(played[1].time, 0.5);
  // A muted sound is still recorded, with a volume of 0.
  EXPECT_FLOAT_EQ(played[2].volume, 0.0f);
}

TEST_F(AudioSourceTest, InactiveSourceRefusesAndDeactivationSilences) {
  source->clip = AudioClip::Make("door", 5.0f);
  source->Play();
  // The clip lasts 5 s and no time has passed, so it is the deactivation that ends it.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("Cannot play a disabled audio source on 'Speaker'"));
  // The refused Play left no entry.
  EXPECT_EQ(played.size(), 1u);
}

class AudioClipContentTest : public ::testing::Test {
 protected:
  std::filesystem::path root;
  Engine e;

  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char tmpl[] = "/tmp/valdra-audio-XXXXXX";
    root = mkdtemp(tmpl);
    std::filesystem::create_directories(root / "scenes");
    std::filesystem::create_directories(root / "resources/Audio");
    e.scenes().SetContentRoot(root.string());
    RegisterEngineTypes(e.types());
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before a scene is loaded. The directories must exist already.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root / rel) << text; }
  // Takes raw JSON: a resource name brings its own quotes, and a test can pass a bare number.
  void WriteScene(const std::string& clipField) {
    Write("scenes/S.json", R"({"objects": [{"name": "Speaker", "components": [
      {"type": "AudioSource", "clip": )" + clipField + R"(, "loop": true, "volume": 0.3, "mute": true}]}]})");
  }
};

TEST_F(AudioClipContentTest, ClipIsNamedAfterItsResource) {
  Write("resources/Audio/door.json", R"({"clip": {"length": 1.25}})");
  WriteScene(R"("Audio/door")");
  e.scenes().LoadScene("S");
  auto* source = e.Find("Speaker")->GetComponent<AudioSource>();
  ASSERT_TRUE(source->clip);
  // The name is the last part of the resource path; the JSON holds just the length.
  EXPECT_EQ(source->clip->name, "door");
  EXPECT_FLOAT_EQ(source->clip->length, 1.25f);
  EXPECT_TRUE(source->loop);
  EXPECT_FLOAT_EQ(source->volume, 0.3f);
  EXPECT_TRUE(source->mute);
}

TEST_F(AudioClipContentTest, BadClipsFailTheLoadNamingTheResource) {
  struct Case {
    const char* field;
    const char* resource;  // written to resources/<field>.json when set
    const char* message;
  } cases[] = {
      {"Audio/none", nullptr, "resources/Audio/none.json: no such resource"},
      {"Audio/noclip", R"({"sound": {}})", "resources/Audio/noclip.json: expected a \"clip\" object"},
      {"Audio/negative", R"({"clip": {"length": -1}})", "negative.json: clip length must be a number of 0 or more"},
      {"Audio/text", R"({"clip": {"length": "long"}})", "text.json: clip length must be a number of 0 or more"},
  };
  // All cases rewrite the same scene S and differ in the clip it names; a null resource leaves the
  // file missing.
  for (const auto& c : cases) {
    if (c.resource) Write(std::string("resources/") + c.field + ".json", c.resource);
    WriteScene(std::string("\"") + c.field + "\"");
    try {
      e.scenes().LoadScene("S");
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.field << " loaded";
    } catch (const ContentError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // A number where a resource name belongs fails as well.
  WriteScene("3");
  EXPECT_THROW(e.scenes().LoadScene("S"), ContentError);
}

}  // namespace engine::test
