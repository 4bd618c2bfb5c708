/*
 * Checks how a POSIX locale name becomes a SystemLanguage, which environment variable supplies
 * that name, and how a language is turned back into text.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "foundation/l10n/LocaleLanguage.hpp"

namespace {

using L = SystemLanguage;

// The codeset after the dot and the modifier after `@` do not affect the result. The region
// matters for Chinese: CN gives simplified, TW traditional, and no region plain Chinese.
TEST(LocaleLanguageTest, LocaleNamesToLanguages) {
  const struct {
    const char* locale;
    L language;
  } cases[] = {
      {"en_US.UTF-8", L::English}, {"ru_RU", L::Russian}, {"uk_UA.UTF-8", L::Ukrainian},
      {"de", L::German}, {"pt_BR.UTF-8@euro", L::Portuguese}, {"nb_NO", L::Norwegian},
      {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh_TW", L::ChineseTraditional}, {"zh", L::Chinese},
      {"sr_RS@latin", L::SerboCroatian}, {"C", L::Unknown}, {"C.UTF-8", L::Unknown},
      {"POSIX", L::Unknown}, {"", L::Unknown}, {"xx_YY", L::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets or clears environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the setenv below may invalidate the pointer getenv
    // returned.
    if (const char* old = getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocaleLanguageTest, LcAllOverridesLcMessagesOverridesLang) {
  // Clearing the two stronger variables keeps the machine's own settings out of the test. The
  // guards are undone in reverse order, so the original values come back last.
  ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(LocaleSystemLanguage(), L::French);
  ScopedEnv messages2("LC_MESSAGES", "it_IT");
  EXPECT_EQ(LocaleSystemLanguage(), L::Italian);
  ScopedEnv all2("LC_ALL", "ru_RU.UTF-8");
  EXPECT_EQ(LocaleSystemLanguage(), L::Russian);
}

TEST(LocaleLanguageTest, NamesAreTheTextColumns) {
  EXPECT_EQ(LanguageName(L::Afrikaans), "Afrikaans");
  EXPECT_EQ(LanguageName(L::SerboCroatian), "SerboCroatian");
  EXPECT_EQ(LanguageName(L::Unknown), "Unknown");
  // A value without a name gives its number as text.
  EXPECT_EQ(LanguageName(static_cast<L>(43)), "43");
}

}  // namespace
