#pragma once
// A small game world for tests: an engine over a temporary content folder, the global service
// object with a progress store (fresh file) and a static store (a copy of the built sample
// dictionary, which a test may change before opening), and a fake wall clock.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/ProgressVariables.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace game_test {

class GameWorld {
 public:
  engine::test::TempDir dir;
  std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(1'800'000'000, 0);
  engine::ScopedClock scopedClock{clock};
  engine::Engine engine;
  engine::GameObject* globals = nullptr;
  Global* global = nullptr;

  GameWorld() {
    std::filesystem::create_directories(dir.path() / "content/scenes");
    std::filesystem::create_directories(dir.path() / "content/resources");
    engine.scenes().SetContentRoot((dir.path() / "content").string());
    RegisterFoundationTypes(engine.types());
    std::filesystem::copy_file(std::string(VALDRA_DB_DIR) + "/dictionary.db", DictionaryFile());
    std::filesystem::copy_file(std::string(VALDRA_DB_DIR) + "/localization.db", LocalizationFile());
  }
  ~GameWorld() {
    if (globals) engine.DestroyImmediate(globals);
  }

  std::string DictionaryFile() const { return dir.File("dictionary.db"); }
  std::string ProgressFile() const { return dir.File("progress.db"); }
  std::string LocalizationFile() const { return dir.File("localization.db"); }
  // Plain SQL on the static data before Boot (it is read-only for the game).
  void EditDictionary(const std::string& sql) {
    SQLite::Database db(DictionaryFile(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }
  void EditTexts(const std::string& sql) {
    SQLite::Database db(LocalizationFile(), SQLite::OPEN_READWRITE);
    db.exec(sql);
  }
  void WriteScene(const std::string& name, const std::string& json) {
    std::ofstream(dir.path() / "content/scenes" / (name + ".json")) << json;
  }

  // The persistent service object with its stores; `extra` adds components before waking.
  template <class F>
  Global& Boot(F&& extra) {
    globals = engine.CreateObject("Global");
    globals->SetActive(false);  // wake everything together once wired
    global = globals->AddComponent<Global>();
    global->Settings = globals->AddComponent<Settings>();
    global->Variables = globals->AddComponent<Variables>();
    global->Dictionary = AddStore("Dictionary", "DictTypes", DictionaryFile(), true);
    global->Metrics = AddStore("Metrics", "MetricsTypes", ProgressFile(), false);
    DataManager* texts = AddStore("L10n", "L10nTypes", LocalizationFile(), true);
    auto* l10n = texts->gameObject().AddComponent<LocalizationManager>();
    l10n->defaultLanguage = SystemLanguage::English;
    l10n->supportedLanguages = {SystemLanguage::English, SystemLanguage::Russian};
    l10n->deviceLanguage = [] { return SystemLanguage::English; };
    global->L10n = l10n;
    extra(*globals, *global);
    globals->DontDestroyOnLoad();
    globals->SetActive(true);
    return *global;
  }
  Global& Boot() {
    return Boot([](engine::GameObject&, Global&) {});
  }

  void Frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.Tick(dt);
  }

 private:
  DataManager* AddStore(const char* name, const char* group, const std::string& file, bool readOnly) {
    auto* go = engine.CreateObject(name, globals);
    auto* store = go->AddComponent<DataManager>();
    store->dataTypesNamespace = group;
    store->isReadOnly = readOnly;
    store->enableDataCaching = true;
    store->sqlite = std::make_shared<engine::sql::Database>(
        file, readOnly ? engine::sql::OpenMode::ReadOnly : engine::sql::OpenMode::ReadWrite);
    if (!readOnly)
      for (const auto& v : kProgressVariables)
        store->dataVariablesDeclaration.push_back(
            {std::string(v.name), v.number, v.text ? std::optional<std::string>(std::string(*v.text)) : std::nullopt});
    return store;
  }
};

}  // namespace game_test
