/*
 * Start settles the language and empties both caches; the lookups then read a cache first and the
 * table store second. Lookups by key and by id keep separate caches, and both take their text from
 * ColumnText, which picks the column by loclang. Neither cache records the language, so changing
 * loclang after a text has been read would keep returning the old one.
 */
#include "foundation/l10n/LocalizationManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "foundation/l10n/LocaleLanguage.hpp"
#include "foundation/utils/JSONRead.hpp"

LocalizationManager::LocalizationManager() : deviceLanguage(&LocaleSystemLanguage) {}

void LocalizationManager::Start() {
  dataManager = engine::Handle<DataManager>(gameObject().GetComponent<DataManager>());
  localeText.clear();
  genericKeyText.clear();

  syslang = deviceLanguage ? deviceLanguage() : LocaleSystemLanguage();
  systemLanguage = LanguageName(syslang);

  if (useDefaultLanguage) {
    loclang = defaultLanguage;
  } else {
    loclang = syslang;
    // With a pair Ukrainian to Russian, a Ukrainian device gets Russian. The break keeps a later
    // pair Russian to English from replacing it again.
    for (const LangSubstitute& substitute : invalidLanguages) {
      if (substitute.invalidLanguage == loclang) {
        loclang = substitute.validLanguage;
        break;
      }
    }
    // Checked after the substitution, so a replacement must be supported too. An empty list sends
    // every device to defaultLanguage, which is not itself checked against the list.
    if (std::find(supportedLanguages.begin(), supportedLanguages.end(), loclang) == supportedLanguages.end())
      loclang = defaultLanguage;
  }
  localizationLanguage = LanguageName(loclang);
}

LocalizationManager::Text LocalizationManager::GetText(const std::string& rowTextKey) {
  // A hit may hold an absent text, so the test is on the entry and not on its value. A key with no
  // row throws below and is not cached, so it is searched again next time.
  if (auto it = genericKeyText.find(rowTextKey); it != genericKeyText.end()) return it->second;
  auto row = Store().Find<L10nTypes::Generic>([&](const L10nTypes::Generic& r) { return r.key == rowTextKey; });
  if (!row) throw LocalizationManagerException("No Generic row with key '" + rowTextKey + "'!");
  return genericKeyText[rowTextKey] = ColumnText(*row, "Generic");
}

std::vector<std::string> LocalizationManager::GetText(const std::string& rowTextKey, bool) {
  return TextArray(GetText(rowTextKey));
}

LocalizationManager::Text LocalizationManager::GetText(int rowTextID) {
  return GetText<L10nTypes::Generic>(rowTextID);
}

std::vector<std::string> LocalizationManager::GetText(int rowTextID, bool) {
  return TextArray(GetText<L10nTypes::Generic>(rowTextID));
}

DataManager& LocalizationManager::Store() {
  DataManager* store = dataManager.Get();
  if (!store) throw LocalizationManagerException("No localization table store: LocalizationManager has not started beside one");
  return *store;
}

LocalizationManager::Text LocalizationManager::ColumnText(const LocalizedType& row, const std::string& table) const {
  // The enum value is the column index: English is 10, so it reads the eleventh entry of
  // Languages().
  const int value = static_cast<int>(loclang);
  const auto& languages = LocalizedType::Languages();
  if (value < 0 || static_cast<std::size_t>(value) >= languages.size())
    throw LocalizationManagerException("No localization for " + LanguageName(loclang) + " in " + table + "!");
  return row.*(languages[static_cast<std::size_t>(value)].text);
}

std::vector<std::string> LocalizationManager::TextArray(const Text& text) {
  const auto parsed = Utils::JSONRead::Parse(text);
  if (!parsed.is_array() && !parsed.is_object()) throw LocalizationManagerException("Failed to generate an array of strings.");
  std::vector<std::string> out;
  out.reserve(parsed.size());
  // Iterating a JSON object yields its values, so {"a":"x","b":5} gives "x" and "5", the names
  // dropped.
  for (const auto& element : parsed)
    out.push_back(element.is_string() ? element.get<std::string>() : Utils::JSONRead::Dump(element));
  return out;
}
