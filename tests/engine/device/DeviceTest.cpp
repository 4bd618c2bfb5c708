/*
 * Tests what the engine reports about the device: language, a lasting id, platform, application
 * identifier and opened URLs. Values come from the environment, from a file in the user data
 * folder, or from setters that override them. The state is static and shared by the whole process,
 * so the fixture resets it around each test, and a reset inside a test stands for a new run of the
 * program.
 */
#include "engine/device/Device.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.hpp"
#include "tests/support/engine/ScopedEnv.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace engine {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::Reset(); }
  void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, LanguageFromTheLocale) {
  // The code is what stands before the first "_", "." or "@", so "pt_BR.UTF-8@euro" gives "pt".
  // Territory matters for Chinese: CN, TW and none give three names. An unlisted language such as
  // "xx" keeps its code but is named Unknown.
  struct Case {
    const char* locale;
    const char* code;
    const char* name;
  } cases[] = {
      {"ru_RU.UTF-8", "ru", "Russian"},
      {"en_US", "en", "English"},
      {"de", "de", "German"},
      {"pt_BR.UTF-8@euro", "pt", "Portuguese"},
      {"zh_CN.UTF-8", "zh", "ChineseSimplified"},
      {"zh_TW", "zh", "ChineseTraditional"},
      {"zh", "zh", "Chinese"},
      {"sr@latin", "sr", "SerboCroatian"},
      {"nb_NO", "nb", "Norwegian"},
      {"xx_YY", "xx", "Unknown"},
      {"C", "", "Unknown"},
      {"POSIX", "", "Unknown"},
      {"", "", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(Device::LanguageCodeOf(c.locale), c.code);
    EXPECT_EQ(Device::LanguageNameOf(c.locale), c.name);
  }
}

TEST_F(DeviceTest, SystemLanguageReadsLcAllThenLcMessagesThenLangUnlessSet) {
  test::ScopedEnv all("LC_ALL", "");
  test::ScopedEnv messages("LC_MESSAGES", "uk_UA.UTF-8");
  test::ScopedEnv lang("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Device::systemLanguage(), "Ukrainian");  // an empty LC_ALL counts as unset
  {
    // Lasts to the closing brace; while set, LC_ALL wins over both other variables.
    test::ScopedEnv set("LC_ALL", "ru_RU.UTF-8");
    EXPECT_EQ(Device::systemLanguageCode(), "ru");
  }
  // A locale set by hand wins over the environment, which still names Ukrainian.
  Device::SetLocale("ja_JP");
  EXPECT_EQ(Device::systemLanguage(), "Japanese");
}

TEST_F(DeviceTest, DeviceIdIsMadeOnceAndKeptInTheUserDataFolder) {
  test::TempDir dir;
  test::ScopedEnv data("VALDRA_DATA_DIR", (dir.path() / "data").string());
  const std::string id = Device::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Forgets the id held in memory, so the next read can match just by finding the saved one.
  Device::Reset();  // as a new run
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);

  std::ofstream(dir.path() / "data" / "device_id") << "half";
  Device::Reset();
  LogCapture log;
  const std::string fresh = Device::deviceUniqueIdentifier();
  EXPECT_NE(fresh, id);
  EXPECT_TRUE(log.Contains("not an id"));
  // Proves that the replacement was written over the damaged file, not merely kept in memory.
  Device::Reset();
  EXPECT_EQ(Device::deviceUniqueIdentifier(), fresh);

  // An injected id is taken as given, without the 32 hex digits that a stored one needs.
  Device::SetDeviceUniqueIdentifier("injected");
  EXPECT_EQ(Device::deviceUniqueIdentifier(), "injected");
}

TEST_F(DeviceTest, DeviceIdHoldsForTheRunWhenTheFolderCannotBeWritten) {
  test::TempDir dir;
  std::ofstream(dir.path() / "file") << "x";
  // A regular file stands where a folder is needed, so creating the path fails whatever rights the
  // test runs with.
  test::ScopedEnv data("VALDRA_DATA_DIR", (dir.path() / "file" / "below").string());
  LogCapture log;
  const std::string id = Device::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_TRUE(log.Contains("for this run only"));
  // No reset in between: the id is held in memory, since it could not be stored.
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
}

TEST_F(DeviceTest, PlatformApplicationAndOpenedUrls) {
  EXPECT_EQ(Device::platform(), "Linux");
  EXPECT_EQ(Device::applicationIdentifier(), "com.valdra.game");
  Device::SetPlatform("Android");
  Device::SetApplicationIdentifier("com.example.other");
  EXPECT_EQ(Device::platform(), "Android");
  EXPECT_EQ(Device::applicationIdentifier(), "com.example.other");

  Device::OpenURL("market://details?id=com.example.other");
  Device::OpenURL("https://example.com/");
  EXPECT_EQ(Device::openedUrls(), (std::vector<std::string>{"market://details?id=com.example.other", "https://example.com/"}));
}

}  // namespace engine
