/*
 * Turns a language into its column name by using the enum value as an index.
 */
#include "foundation/l10n/SystemLanguage.hpp"

#include "foundation/data/records/LocalizedType.hpp"

// Stops the build when a language is added without its column, which would shift or overrun the
// index.
static_assert(static_cast<std::size_t>(SystemLanguage::Unknown) + 1 == LocalizedType::kLanguageCount,
              "one text column per language");

std::string LanguageName(SystemLanguage language) {
  const int value = static_cast<int>(language);
  const auto& languages = LocalizedType::Languages();
  if (value < 0 || static_cast<std::size_t>(value) >= languages.size()) return std::to_string(value);
  return std::string(languages[static_cast<std::size_t>(value)].name);
}
