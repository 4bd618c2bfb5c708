#pragma once
// What the game asks of the device: system language, a stable device identifier, platform,
// application identifier, screen size, and opening a URL (recorded headless, not opened).
// Every answer can be replaced for tests; Reset() forgets replacements and cached answers.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Device {
 public:
  // The locale the language comes from: LC_ALL, else LC_MESSAGES, else LANG (the first set
  // and not empty), unless one was set with SetLocale.
  static std::string locale();
  static void SetLocale(std::optional<std::string> locale);
  // ISO 639-1 code of the system language, lower case: "ru_RU.UTF-8" -> "ru"; "" for the
  // C and POSIX locales or none.
  static std::string systemLanguageCode();
  // English name of the system language, as the text tables name their columns: "Russian",
  // "ChineseSimplified" for zh_CN, zh_SG; "ChineseTraditional" for zh_TW, zh_HK; else "Unknown".
  static std::string systemLanguage();
  static std::string LanguageCodeOf(std::string_view locale);
  static std::string LanguageNameOf(std::string_view locale);

  // 32 lower-case hex digits, made once from random bits and kept in the user data folder
  // (file "device_id"); when the folder cannot be written the id holds for this run only.
  static std::string deviceUniqueIdentifier();
  static void SetDeviceUniqueIdentifier(std::optional<std::string> id);

  static std::string platform();  // "Linux"
  static void SetPlatform(std::optional<std::string> platform);
  static std::string applicationIdentifier();  // "com.valdra.game" unless set
  static void SetApplicationIdentifier(std::string id);

  static glm::ivec2 screenSize();  // engine::Screen's

  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& openedUrls();

  static void Reset();
};

}  // namespace engine
