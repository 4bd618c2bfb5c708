#pragma once
// The test world of the resource chests: a level scene ("Location1", loaded from a written
// content file, so a reload is a real scene change) with the director's countdown display
// (GameManager.chestTimer with its two labels) and the chests asked for, over the combat world's
// stores, bus and fake wall clock. Frames are 0.25 s, exact in binary, so a countdown's
// 1-second steps fall on every fourth frame.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/loot/GenericResourceHandler.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "tests/support/combat/CombatWorld.hpp"

namespace combat_test {

struct PlacedGenericChest {
  std::string name = "Chest";
  glm::vec3 at{3.0f, 0.0f, 4.0f};  // key "Location125"
  std::vector<int> prizes{1};
  int reloadTime = 30;
  int openTime = 5;
  bool collider = true;  // a box of height 2: the display stands 1 + 1.5 above the position
};

// What the director holds of the display.
struct GenericChestDisplay {
  bool director = true;
  bool timer = true;
  bool label1 = true;
  bool label2 = true;
};

class GenericChestWorld {
 public:
  using Row = MetricsTypes::GenericChestsOpenTime;
  static constexpr float kFrame = 0.25f;
  static constexpr const char* kScene = "Location1";

  CombatWorld w;

  void Boot() { w.Boot(); }
  engine::Engine& engine() { return w.engine(); }
  std::int64_t Now() const { return w.pw.world.clock->NowUnix(); }
  void SetNow(std::int64_t now) { w.pw.world.clock->SetNow(now); }
  void Frames(int n) { w.Frames(n, kFrame); }
  void Seconds(int s) { Frames(4 * s); }

  // Writes the scene and loads it; the chests start in the next frame (Start()).
  void Write(const std::vector<PlacedGenericChest>& chests, const GenericChestDisplay& display = {}) {
    nlohmann::json objects = nlohmann::json::array();
    if (display.director) {
      nlohmann::json director = {{"name", "GameManager"}, {"tag", "GameManager"}};
      nlohmann::json gm = {{"type", "GameManager"}, {"enabled", false}};
      if (display.timer) {
        nlohmann::json labels = nlohmann::json::array();
        if (display.label1) labels.push_back(Label(GenericResourceHandler::kLabel1));
        if (display.label2) labels.push_back(Label(GenericResourceHandler::kLabel2));
        gm["chestTimer"] = {{"ref", "GameManager/ChestTimer"}};
        director["children"] = nlohmann::json::array({{{"name", "ChestTimer"}, {"active", false}, {"children", labels}}});
      }
      director["components"] = nlohmann::json::array({gm});
      objects.push_back(director);
    }
    for (const PlacedGenericChest& c : chests) {
      nlohmann::json components = nlohmann::json::array();
      if (c.collider) components.push_back({{"type", "BoxCollider"}, {"size", {1, 2, 1}}});
      components.push_back({{"type", "Outline"}});
      components.push_back({{"type", "GenericResourceHandler"},
                            {"chestPrizes", c.prizes},
                            {"chestReloadTime", c.reloadTime},
                            {"chestOpenTime", c.openTime}});
      objects.push_back({{"name", c.name}, {"position", {c.at.x, c.at.y, c.at.z}}, {"components", components}});
    }
    w.pw.world.WriteScene(kScene, nlohmann::json{{"objects", objects}}.dump());
  }
  void Load() { engine().scenes().LoadScene(kScene); }
  void Load(const std::vector<PlacedGenericChest>& chests, const GenericChestDisplay& display = {}) {
    Write(chests, display);
    Load();
  }
  // The scene's start frame.
  void Start() { Frames(1); }

  GenericResourceHandler* Chest(const std::string& name = "Chest") {
    for (GenericResourceHandler* c : engine().FindObjectsOfType<GenericResourceHandler>())
      if (c->gameObject().name() == name) return c;
    return nullptr;
  }

  // The end of a search of `chest` with these items left.
  void End(GenericResourceHandler& chest, LootList left) {
    auto ev = std::make_shared<SearchCorpseEvent>();
    ev->status = SearchCorpseEvent::Status::EndSearch;
    ev->gameObject = &chest.gameObject();
    ev->lootItems = std::move(left);
    w.Bus().Invoke(ev);
  }

  std::vector<std::shared_ptr<Row>> Rows(const std::string& key) {
    return w.Progress().FindAll<Row>([&](const Row& r) { return r.chest_id.value_or("") == key; });
  }
  void Store(const std::string& key, std::int64_t openTime, int itemID) {
    auto row = std::make_shared<Row>();
    row->open_time = openTime;
    row->item_id = itemID;
    row->chest_id = key;
    w.Progress().AddRowData(row);
  }

  static std::vector<int> Items(const GenericResourceHandler& chest) {
    std::vector<int> ids;
    for (const auto& row : *chest.lootDrop) ids.push_back(row->item_id);
    return ids;
  }
  static std::string Text(const engine::Handle<engine::TextMesh>& label) {
    const engine::TextMesh* t = label.Get();
    return t ? t->text : "<none>";
  }
  static bool Shown(const GenericResourceHandler& chest) {
    const engine::GameObject* display = chest.chestTimer.Get();
    return display && display->activeSelf();
  }

 private:
  static nlohmann::json Label(const char* name) {
    return {{"name", name}, {"components", nlohmann::json::array({{{"type", "TextMesh"}, {"text", ""}}})}};
  }
};

}  // namespace combat_test
