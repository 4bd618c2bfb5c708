#pragma once
// Texts in the chosen language. When it starts it chooses the language once, from the scene
// settings and the device language; then it answers lookups by table and row id, or by key from
// the general texts, through the read-only localization store on its own object. Every text
// read is cached for the rest of the game, an absent (NULL) text included.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/l10n/LangSubstitute.hpp"
#include "foundation/l10n/LocalizationManagerException.hpp"
#include "foundation/l10n/SystemLanguage.hpp"

class LocalizationManager : public MegaBehavior {
 public:
  using Text = std::optional<std::string>;  // absent for a NULL column

  // Set at start.
  std::string systemLanguage;
  std::string localizationLanguage;
  // Scene settings.
  SystemLanguage defaultLanguage = SystemLanguage::English;
  bool useDefaultLanguage = false;
  std::vector<SystemLanguage> supportedLanguages;
  std::vector<LangSubstitute> invalidLanguages;  // tried in order, one replacement at most
  // Set at start.
  SystemLanguage syslang = SystemLanguage::Unknown;
  SystemLanguage loclang = SystemLanguage::Unknown;
  engine::Handle<DataManager> dataManager;
  std::unordered_map<std::string, std::unordered_map<int, Text>> localeText;
  std::unordered_map<std::string, Text> genericKeyText;

  // Where start reads the device language; the locale environment unless replaced.
  std::function<SystemLanguage()> deviceLanguage;

  LocalizationManager();

  SystemLanguage lang() const { return loclang; }

  // The general text with that key.
  Text GetText(const std::string& rowTextKey);
  // The general text with that key read as a JSON array (or object: its members' values).
  std::vector<std::string> GetText(const std::string& rowTextKey, bool asArray);
  // The general text with that row id, and its array form.
  Text GetText(int rowTextID);
  std::vector<std::string> GetText(int rowTextID, bool asArray);

  // The text of row rowTextID of text table T. A missing row fails in the store
  // ("No row with ID <id>").
  template <class T>
  Text GetText(int rowTextID) {
    return TableText<T>(rowTextID, nullptr);
  }
  // The same; isExist is false, and the text absent, when the row is missing or the lookup
  // fails with a LocalizationManagerException. Other failures pass through.
  template <class T>
  Text GetText(int rowTextID, bool& isExist) {
    isExist = true;
    try {
      return TableText<T>(rowTextID, &isExist);
    } catch (const LocalizationManagerException&) {
      isExist = false;
      return std::nullopt;
    }
  }

 protected:
  void Start() override;

 private:
  // With rowFound a missing row clears it instead of failing.
  template <class T>
  Text TableText(int rowTextID, bool* rowFound) {
    static_assert(std::is_base_of_v<LocalizedType, T>, "a text table");
    const std::string& table = T::Schema().table;
    auto& texts = localeText[table];
    if (auto it = texts.find(rowTextID); it != texts.end()) return it->second;
    std::shared_ptr<T> row;
    if (rowFound) {
      bool exists = false;
      row = Store().template GetRowData<T>(rowTextID, exists);
      if (!exists || !row) {
        *rowFound = false;
        return std::nullopt;
      }
    } else {
      row = Store().template GetRowData<T>(rowTextID);
    }
    return texts[rowTextID] = ColumnText(*row, table);
  }

  DataManager& Store();
  // The chosen language's column of the row, or the "No localization" failure naming the table.
  Text ColumnText(const LocalizedType& row, const std::string& table) const;
  static std::vector<std::string> TextArray(const Text& text);
};
