#pragma once
// The cells world with a "Windows" root (a router that records eat effects) and inventory-type
// windows built to the layout the window controller looks up: grid, header, eat button,
// description, four stat readouts, money readouts, equipment slots, the drag ghost. Windows are
// made hidden; Show() opens one and runs a frame so its first start subscribes it.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "foundation/events/EventHosts.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/Slot.hpp"
#include "player/windows/ICharTaskPanel.hpp"
#include "player/windows/ShowInventory.hpp"
#include "player/windows/WindowLookup.hpp"
#include "tests/support/player/CellsWorld.hpp"

namespace player_test {

// The router of the test scene: eat effects by (item, x, y).
class RecordingRouter : public game_test::FakeWindowRouter {
 public:
  struct Effect {
    int item;
    float x, y;
  };
  std::vector<Effect> effects;
  void showConsumeAnimation(int item_id, float x, float y) override { effects.push_back({item_id, x, y}); }
};

// A task panel stand-in: the character it was given and whether it had started by then.
class RecordingTaskPanel : public engine::Behaviour, public ICharTaskPanel {
 public:
  std::string given;
  bool startedBeforeSelect = false;
  bool started = false;
  void SelectTarget(const std::string& charName) override {
    given = charName;
    startedBeforeSelect = started;
  }

 protected:
  void Start() override { started = true; }
};

class WindowsWorld : public CellsWorld {
 public:
  engine::GameObject* windows = nullptr;
  RecordingRouter* router = nullptr;

  WindowsWorld() {
    engine::Device::SetDeviceUniqueIdentifier("device-1");
    world.engine.types().Register<RecordingTaskPanel>("RecordingTaskPanel");
    WriteResource("UI/PreviewCamera", R"({"name": "PreviewCamera"})");
    WriteResource("UI/TaskPanel", R"({"name": "TaskPanel", "components": [{"type": "RecordingTaskPanel"}]})");
  }
  ~WindowsWorld() { engine::Device::SetDeviceUniqueIdentifier(std::nullopt); }

  void WriteResource(const std::string& path, const std::string& json) {
    const auto file = world.dir.path() / "content/resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }

  // The factory world, the popup host the windows listen on, and the "Windows" root.
  void BootWindows() {
    BootFactory();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<PopupEventHost>()->invoker = "events/PopupEvent";
    bus.SetActive(true);
    windows = world.engine.CreateObject("Windows");
    router = windows->AddComponent<RecordingRouter>();
  }

  struct Window {
    engine::GameObject* object = nullptr;
    ShowInventory* inv = nullptr;
    ShowInventory* operator->() const { return inv; }
    engine::GameObject* Part(const std::string& path) const { return WindowLookup::FindUnder(*object, path, true); }
    std::string Label(const std::string& path) const {
      engine::GameObject* go = Part(path);
      auto* text = go ? go->GetComponent<engine::TextMesh>() : nullptr;
      return text ? text->text : "(none)";
    }
    engine::GameObject* Grid() const { return Part("Inventory/Scroll View/Viewport/Content"); }
    // The equipment slot of a placement.
    engine::GameObject* SlotOf(int placement) const { return Part("Slots/Slot " + std::to_string(placement)); }
  };

  // A hidden window object under "Windows" with the inventory layout and slots for the given
  // placements; its controller is added by the caller.
  engine::GameObject* AddLayout(const std::string& name,
                                const std::vector<int>& slotPlacements = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    engine::Engine& e = world.engine;
    engine::GameObject* object = e.CreateObject(name, windows);
    object->SetActive(false);
    auto* inventory = e.CreateObject("Inventory", object);
    auto* view = e.CreateObject("Scroll View", inventory);
    auto* viewport = e.CreateObject("Viewport", view);
    e.CreateObject("Content", viewport);
    e.CreateObject("Inventory title", inventory)->AddComponent<engine::TextMesh>();
    e.CreateObject("Eat", inventory)->AddComponent<engine::Image>();
    auto* info = e.CreateObject("ItemInfo", object);
    e.CreateObject("ItemDesc", info)->AddComponent<engine::TextMesh>();
    auto* status = e.CreateObject("Status", object);
    for (int k = 1; k <= 4; ++k) {
      auto* stat = e.CreateObject("Stat " + std::to_string(k), status);
      auto* pulse = stat->AddComponent<engine::Animation>();
      pulse->clip = "Pulse";
      pulse->clips.push_back({"Pulse", 1.0f, true, 1.0f});
      e.CreateObject("Text", stat)->AddComponent<engine::TextMesh>();
      e.CreateObject("Arrow", stat)->AddComponent<engine::Image>();
    }
    for (const char* block : {"Money", "Gold"}) {
      auto* back = e.CreateObject(std::string(block) + " Back", status);
      e.CreateObject(std::string(block) + " Value", back)->AddComponent<engine::TextMesh>();
    }
    auto* slots = e.CreateObject("Slots", object);
    engine::GameObject* highlights = e.CreateObject("Highlights", object);
    for (int p : slotPlacements) {
      auto* slot = e.CreateObject("Slot " + std::to_string(p), slots);
      slot->SetTag("ItemSlot");
      slot->AddComponent<engine::Image>();
      auto* cell = slot->AddComponent<Slot>();
      cell->slotType = p;
      cell->itemPlacing = p;
      auto* frame = e.CreateObject("Highlight " + std::to_string(p), highlights);
      frame->AddComponent<engine::Image>();
      frame->SetActive(false);
      cell->highlighter = frame;
      slot->transform().SetLocalPosition(glm::vec3(10.0f * p, 5.0f, 0.0f));
    }
    e.CreateObject("Slot Mover", object);
    e.CreateObject("Weapon Marker", object);
    return object;
  }

  // A hidden inventory-type window under "Windows" with slots for the given placements.
  Window AddWindow(const std::string& name, const std::string& windowType,
                   const std::vector<int>& slotPlacements = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) {
    Window w;
    w.object = AddLayout(name, slotPlacements);
    w.inv = w.object->AddComponent<ShowInventory>();
    w.inv->windowType = windowType;
    w.inv->slotMover = w.object->Find("Slot Mover");
    w.inv->weaponSelector = w.object->Find("Weapon Marker");
    w.inv->PreviewCamera = "UI/PreviewCamera";
    w.inv->charTasksPrefab = "UI/TaskPanel";
    return w;
  }

  void Show(const Window& w) { Show(w.object); }
  void Hide(const Window& w) { Hide(w.object); }
  void Show(engine::GameObject* window) {
    window->SetActive(true);
    world.engine.Tick(0.0f);
  }
  void Hide(engine::GameObject* window) {
    window->SetActive(false);
    world.engine.Tick(0.0f);
  }
  void Frame(float dt = 0.0f) { world.engine.Tick(dt); }

  // The icons in a parent's live cells, in order: the item of each cell's icon, 0 for an empty cell.
  static std::vector<int> CellItems(const engine::GameObject* grid) {
    std::vector<int> out;
    if (!grid) return out;
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*grid)) {
      const auto icons = WindowLookup::LiveChildren(*cell);
      const DragHandler* icon = icons.empty() ? nullptr : icons.front()->GetComponent<DragHandler>();
      out.push_back(icon && icon->rowData ? icon->rowData->item_id : 0);
    }
    return out;
  }
  // The live icon in a cell or slot, or null.
  static DragHandler* IconIn(const engine::GameObject* cell) {
    if (!cell) return nullptr;
    const auto icons = WindowLookup::LiveChildren(*cell);
    return icons.empty() ? nullptr : icons.front()->GetComponent<DragHandler>();
  }
  // Selects the icon of the row as a tap would leave it.
  static void Select(const Window& w, DragHandler* icon) { w.inv->selectedItem = &icon->gameObject(); }
};

}  // namespace player_test
