// Language choice and text lookups over a small text database made in a temporary folder.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "engine/sql/Database.hpp"
#include "foundation/data/records/RecordTypes.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/l10n/LocalizationTypes.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

using L = SystemLanguage;
using Text = std::optional<std::string>;

// Works for each text table because their row types share these three members; the other language
// columns keep their defaults.
template <class T>
std::shared_ptr<T> Row(int id, Text english, Text russian = std::nullopt) {
  auto row = std::make_shared<T>();
  row->id = id;
  row->English = std::move(english);
  row->Russian = std::move(russian);
  return row;
}

// Generic rows also carry a key, which the other text tables used here do not set.
std::shared_ptr<L10nTypes::Generic> General(int id, std::string key, Text english, Text russian = std::nullopt) {
  auto row = Row<L10nTypes::Generic>(id, std::move(english), std::move(russian));
  row->key = std::move(key);
  return row;
}

// Every text table, a few rows in English and Russian; the writer stays open so a test can
// change the file behind the manager's back.
struct TextDatabase {
  // The order of these members matters: the file path needs the folder, and the writer needs the
  // path. Destruction runs backwards, so the database is closed before the folder object goes.
  engine::test::TempDir dir;
  std::string file = dir.File("localization.db");
  engine::sql::Database writer{file, engine::sql::OpenMode::ReadWrite};

  TextDatabase() {
    // Tables are created from the registered record types, so they exist before the inserts below
    // and match the schemas the manager reads through.
    for (const RecordType& type : RecordTypesIn("L10nTypes")) writer.CreateTable(*type.schema);
    // Rows 1 and 10 share the key "buy" to show which one wins. Row 5 has a NULL English text,
    // unlike the empty string in row 4. Rows 2, 6 and 7 can be read as lists of texts, while rows
    // 3, 4, 5, 8 and 9 cannot.
    writer.InsertAll<L10nTypes::Generic>({
        General(1, "buy", "Buy", "Купить"),
        General(2, "months", R"(["Jan", "Feb"])"),
        General(3, "word", "hello"),
        General(4, "empty", ""),
        General(5, "none", std::nullopt, "Нет"),
        General(6, "list", "[]"),
        General(7, "object", R"({"a": "x", "b": 2})"),
        General(8, "null", "null"),
        General(9, "number", "5"),
        General(10, "buy", "Buy again"),
    });
    writer.InsertAll<L10nTypes::Targets>({Row<L10nTypes::Targets>(1, "Reach the forest", "Дойти до леса")});
    writer.InsertAll<L10nTypes::TargetsComplite>({Row<L10nTypes::TargetsComplite>(1, "You reached the forest")});
  }
};

// The defaults describe an English device with English and Russian supported and Ukrainian
// replaced by Russian. A test case names only what differs from that.
struct Choice {
  L device = L::English;
  bool useDefaultLanguage = false;
  L defaultLanguage = L::English;
  std::vector<L> supported{L::English, L::Russian};
  std::vector<LangSubstitute> substitutes{{"uk", L::Ukrainian, L::Russian}};
};

// The manager beside a read-only, non-caching store over `file`, started by one frame.
struct TextWorld {
  engine::Engine e;
  engine::GameObject* go = e.CreateObject("Localization");
  LocalizationManager* l10n = nullptr;

  // With `withStore` false the manager has no text store beside it, which is how the test of a
  // missing store is set up.
  TextWorld(const std::string& file, const Choice& s, bool withStore = true) {
    // Keeps both components asleep until the store and the language settings are filled in, since
    // the manager works out its language from them when it starts.
    go->SetActive(false);
    if (withStore) {
      auto* store = go->AddComponent<DataManager>();
      store->dataTypesNamespace = "L10nTypes";
      store->isReadOnly = true;
      store->sqlite = std::make_shared<engine::sql::Database>(file, engine::sql::OpenMode::ReadOnly);
    }
    l10n = go->AddComponent<LocalizationManager>();
    // Replaces the device's real language, so results do not depend on the machine. The value is
    // copied, so the function does not refer to `s` after the constructor returns.
    l10n->deviceLanguage = [device = s.device] { return device; };
    l10n->useDefaultLanguage = s.useDefaultLanguage;
    l10n->defaultLanguage = s.defaultLanguage;
    l10n->supportedLanguages = s.supported;
    l10n->invalidLanguages = s.substitutes;
    go->SetActive(true);
    e.Tick(0.0f);
  }
};

// Returns the message of an exception of type E. If nothing is thrown it returns a marker that
// names E, so the comparison fails with readable text. An exception of another type is not caught
// and fails the test itself.
template <class E, class F>
std::string MessageOf(F&& f) {
  try {
    f();
  } catch (const E& err) {
    return err.what();
  }
  return "(no " + std::string(typeid(E).name()) + ")";
}

class LocalizationManagerTest : public ::testing::Test {
 protected:
  TextDatabase db;
};

// The cases fix the order of the choice. A forced default beats the device; otherwise the first
// matching substitute is applied once, and the result must be supported or the default is used.
// With Ukrainian to Belarusian and Belarusian to Russian, the choice stops at Belarusian, which is
// unsupported, and ends at English.
TEST_F(LocalizationManagerTest, LanguageTable) {
  struct Case {
    const char* what;
    Choice settings;
    L chosen;
    const char* buy;
  };
  const std::vector<Case> cases{
      {"substituted", {.device = L::Ukrainian}, L::Russian, "Купить"},
      {"unsupported falls back", {.device = L::French}, L::English, "Buy"},
      {"supported as is", {.device = L::Russian}, L::Russian, "Купить"},
      {"unknown device", {.device = L::Unknown}, L::English, "Buy"},
      {"replacement not supported", {.device = L::Belarusian, .substitutes = {{"", L::Belarusian, L::French}}}, L::English, "Buy"},
      {"one replacement at most",
       {.device = L::Ukrainian, .substitutes = {{"", L::Ukrainian, L::Belarusian}, {"", L::Belarusian, L::Russian}}},
       L::English, "Buy"},
      {"first matching entry wins",
       {.device = L::Ukrainian, .substitutes = {{"", L::Ukrainian, L::Russian}, {"", L::Ukrainian, L::English}}},
       L::Russian, "Купить"},
      {"default forced", {.device = L::Russian, .useDefaultLanguage = true}, L::English, "Buy"},
      {"default Russian", {.device = L::French, .defaultLanguage = L::Russian}, L::Russian, "Купить"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The language is chosen at the start, so each case needs a world of its own.
    TextWorld w(db.file, c.settings);
    EXPECT_EQ(w.l10n->loclang, c.chosen);
    EXPECT_EQ(w.l10n->lang(), c.chosen);
    // The device's own language is kept beside the chosen one: a Ukrainian device still reports
    // Ukrainian here while its texts are Russian.
    EXPECT_EQ(w.l10n->syslang, c.settings.device);
    EXPECT_EQ(w.l10n->systemLanguage, LanguageName(c.settings.device));
    EXPECT_EQ(w.l10n->localizationLanguage, LanguageName(c.chosen));
    EXPECT_EQ(w.l10n->GetText("buy"), c.buy);
  }
}

TEST_F(LocalizationManagerTest, LooksUpByKeyAndByTableAndId) {
  TextWorld w(db.file, {});
  auto& l10n = *w.l10n;
  EXPECT_EQ(l10n.GetText("buy"), "Buy");  // the first row with the key, in table order
  EXPECT_EQ(l10n.GetText("none"), std::nullopt);
  // An id without a table type means the Generic table.
  EXPECT_EQ(l10n.GetText(3), "hello");
  EXPECT_EQ(l10n.GetText<L10nTypes::Generic>(10), "Buy again");
  EXPECT_EQ(l10n.GetText<L10nTypes::Targets>(1), "Reach the forest");
  EXPECT_EQ(l10n.GetText<L10nTypes::TargetsComplite>(1), "You reached the forest");
}

// Texts are read once, then changed in the file through the second connection. An old text in the
// second round therefore comes from the manager's cache, and "changed" from a new read. Row 1 of
// Generic shows both: "Buy" under its key, "changed" under its id, which was not asked for before.
TEST_F(LocalizationManagerTest, EveryTextIsReadOncePerKeyAndPerTable) {
  TextWorld w(db.file, {});
  auto& l10n = *w.l10n;
  EXPECT_EQ(l10n.GetText("buy"), "Buy");
  EXPECT_EQ(l10n.GetText("none"), std::nullopt);
  EXPECT_EQ(l10n.GetText<L10nTypes::Targets>(1), "Reach the forest");
  db.writer.Execute("UPDATE Generic SET English = 'changed'");
  db.writer.Execute("UPDATE Targets SET English = 'changed'");
  db.writer.Execute("UPDATE TargetsComplite SET English = 'changed'");

  EXPECT_EQ(l10n.GetText("buy"), "Buy");
  EXPECT_EQ(l10n.GetText("none"), std::nullopt);  // an absent text is kept too
  EXPECT_EQ(l10n.GetText<L10nTypes::Targets>(1), "Reach the forest");
  // Same id, other table: its own cache, read now.
  EXPECT_EQ(l10n.GetText<L10nTypes::TargetsComplite>(1), "changed");
  // Key and id caches are apart.
  EXPECT_EQ(l10n.GetText(1), "changed");
}

TEST_F(LocalizationManagerTest, FailuresCarryTheirMessages) {
  TextWorld w(db.file, {});
  // An unknown key is the manager's own failure, unlike the unknown ids below, so the two carry
  // different exception types.
  EXPECT_EQ(MessageOf<LocalizationManagerException>([&] { w.l10n->GetText("abc"); }), "No Generic row with key 'abc'!");
  // A missing row fails in the store, not as a localization failure.
  EXPECT_EQ(MessageOf<DataManagerException>([&] { w.l10n->GetText<L10nTypes::Targets>(7); }), "No row with ID 7");
  EXPECT_EQ(MessageOf<DataManagerException>([&] { w.l10n->GetText(77); }), "No row with ID 77");

  // A language value outside the enumeration has no column.
  TextWorld odd(db.file, {.useDefaultLanguage = true, .defaultLanguage = static_cast<L>(99)});
  // The forced default is taken without a check against the supported list, so the manager starts
  // normally with the name "99". The failure comes only with the first lookup, which needs a
  // column of that name.
  EXPECT_EQ(odd.l10n->localizationLanguage, "99");
  EXPECT_EQ(MessageOf<LocalizationManagerException>([&] { odd.l10n->GetText("buy"); }), "No localization for 99 in Generic!");
  EXPECT_EQ(MessageOf<LocalizationManagerException>([&] { odd.l10n->GetText<L10nTypes::Targets>(1); }),
            "No localization for 99 in Targets!");

  // Starting without a store does not throw; the first lookup does.
  TextWorld storeless(db.file, {}, false);
  EXPECT_THROW(storeless.l10n->GetText("buy"), LocalizationManagerException);
}

// With the flag, the failures that throw in the plain form give an empty result and false instead.
TEST_F(LocalizationManagerTest, ExistenceFlagIsFalseForMissingRowsAndMissingColumns) {
  TextWorld w(db.file, {});
  TextWorld odd(db.file, {.useDefaultLanguage = true, .defaultLanguage = static_cast<L>(99)});
  struct Case {
    const char* what;
    LocalizationManager* l10n;
    int id;
    bool exists;
    Text text;
  };
  const std::vector<Case> cases{
      {"found", w.l10n, 1, true, "Reach the forest"},
      {"missing row", w.l10n, 7, false, std::nullopt},
      {"no column", odd.l10n, 1, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts as the opposite of the expected value, so the check passes only if the call really
    // writes the flag.
    bool exists = !c.exists;
    EXPECT_EQ(c.l10n->GetText<L10nTypes::Targets>(c.id, exists), c.text);
    EXPECT_EQ(exists, c.exists);
  }
  // Reset so that the true checked below must come from this call: the row and the column are
  // there, and only the text is NULL.
  bool exists = false;
  EXPECT_EQ(w.l10n->GetText<L10nTypes::Generic>(5, exists), std::nullopt);  // a NULL text exists
  EXPECT_TRUE(exists);
  // A row added later is found: a miss is not cached.
  db.writer.InsertAll<L10nTypes::Targets>({Row<L10nTypes::Targets>(7, "Late")});
  // The same manager missed id 7 in the table above, so this must be a new read of the store.
  EXPECT_EQ(w.l10n->GetText<L10nTypes::Targets>(7, exists), "Late");
  EXPECT_TRUE(exists);
}

// The stored text is parsed as JSON and its elements become the list. An object gives its values
// without their names, with the number 2 turned into "2". An empty list is a valid result, not a
// failure.
TEST_F(LocalizationManagerTest, ArrayForm) {
  TextWorld w(db.file, {});
  using Texts = std::vector<std::string>;
  EXPECT_EQ(w.l10n->GetText("months", true), (Texts{"Jan", "Feb"}));
  EXPECT_EQ(w.l10n->GetText("months", false), (Texts{"Jan", "Feb"}));  // the flag only selects the form
  EXPECT_EQ(w.l10n->GetText("list", true), Texts{});
  EXPECT_EQ(w.l10n->GetText("object", true), (Texts{"x", "2"}));
  EXPECT_EQ(w.l10n->GetText(2, true), (Texts{"Jan", "Feb"}));
  // "hello" and the empty string are not JSON, the NULL text gives nothing to parse, and `null`
  // and `5` are JSON but hold no elements. All five end in the same message.
  for (const char* key : {"word", "empty", "none", "null", "number"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(MessageOf<LocalizationManagerException>([&] { w.l10n->GetText(key, true); }),
              "Failed to generate an array of strings.");
  }
}

// Runs against the sample database instead of the small one. The Ukrainian device reaches Russian
// through the default substitute, so this also covers the substitution on real content.
TEST(LocalizationSampleTest, SampleTextsInRussian) {
  TextWorld w(std::string(VALDRA_DB_DIR) + "/localization.db", {.device = L::Ukrainian});
  const auto months = w.l10n->GetText("months_2", true);
  // Stops the test here on a wrong size, because front and back must not be called on an empty
  // vector.
  ASSERT_EQ(months.size(), 12u);
  EXPECT_EQ(months.front(), "января");
  EXPECT_EQ(months.back(), "декабря");
  EXPECT_EQ(w.l10n->GetText<L10nTypes::Targets>(16), "Принести рацию торговцу");
}

TEST(LocalizationContentTest, SettingsReadFromContent) {
  engine::Engine e;
  RegisterLocalizationTypes(e.types());
  const engine::TypeInfo* info = e.types().Find("LocalizationManager");
  ASSERT_NE(info, nullptr);
  auto* l10n = e.CreateObject("L")->AddComponent<LocalizationManager>();
  std::vector<engine::GameObject*> roots;
  engine::LoadContext ctx("Globals.json", &roots);
  // Finds the setter registered under the field's name and gives it parsed JSON, so the test
  // covers the registered names as well as the conversion of the values.
  const auto set = [&](const std::string& field, const char* json) {
    info->fields.at(field)(*l10n, nlohmann::json::parse(json), ctx);
  };
  set("defaultLanguage", "30");
  set("useDefaultLanguage", "true");
  set("supportedLanguages", "[10, 30]");
  set("invalidLanguages", R"([{"name": "uk", "invalidLanguage": 38, "validLanguage": 30}])");
  // Content stores languages as numbers: 10 is English, 30 Russian and 38 Ukrainian.
  EXPECT_EQ(l10n->defaultLanguage, L::Russian);
  EXPECT_TRUE(l10n->useDefaultLanguage);
  EXPECT_EQ(l10n->supportedLanguages, (std::vector<L>{L::English, L::Russian}));
  ASSERT_EQ(l10n->invalidLanguages.size(), 1u);
  EXPECT_EQ(l10n->invalidLanguages[0].invalidLanguage, L::Ukrainian);
  EXPECT_EQ(l10n->invalidLanguages[0].validLanguage, L::Russian);
  // An entry without the expected field names is refused with an error instead of being read as a
  // pair of defaults.
  EXPECT_THROW(set("invalidLanguages", R"([{"invalid": 38}])"), engine::ContentError);
}

}  // namespace
