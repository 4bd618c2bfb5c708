/*
 * Adds stats, slot highlights, a header and a money readout to the shared inventory grid, and
 * fills an empty inventory with random items. OnEnable calls the base's ShowGrid, which in turn
 * calls FillEmptyInventory and the redraw; stats and background follow only if the panel was
 * armed. stuffStats keeps the values shown last, and the next update compares with them to choose
 * its arrows. highlightSlot(0) is the way back to rest: it clears the highlights and refreshes the
 * stats, and the base reaches it through AfterAction after eating or splitting.
 */
#include "player/windows/PickupFull.hpp"

#include <cmath>
#include <vector>

#include "engine/canvas/Animation.hpp"
#include "engine/device/Device.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/utils/AdjustImageSize.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/Slot.hpp"
#include "player/windows/GridRules.hpp"
#include "player/windows/WindowParts.hpp"

using namespace WindowParts;
using MetricsTypes::Inventory;

namespace {
constexpr int kRandomRows = 30;
constexpr int kRandomItemLast = 79;
// Rounds down, so 12.9 gives 12 and -0.5 gives -1. The conversion goes through SaturatingInt
// because a plain cast of a value outside the range of int is undefined.
int Whole(float value) { return Utils::SaturatingInt(std::floor(static_cast<double>(value))); }
}  // namespace

void PickupFull::Start() { engine::Log::Info("SHOW INVENTORY: " + engine::Device::deviceUniqueIdentifier()); }

void PickupFull::OnEnable() {
  if (!ShowGrid()) return;
  RefreshStats();
  engine::GameObject* background = Shown("InventoryWindow/Background");
  engine::GameObject* windows = gameObject().engine().Find("Windows");
  if (background && windows) Utils::adjustImageSize(background, windows);
}

void PickupFull::FillEmptyInventory() {
  DataManager& progress = GlobalServices::Progress();
  if (!progress.GetTableData<Inventory>().empty()) return;
  // Only items the static data holds, drawn from ids 1 to 79.
  std::vector<int> known;
  for (const auto& item : GlobalServices::Dictionary().GetTableData<DictTypes::Equipment>())
    if (item->id >= 1 && item->id <= kRandomItemLast) known.push_back(item->id);
  // The draw below needs at least one id to pick from; an empty list would leave no valid index.
  if (known.empty()) {
    engine::Log::Warning("PickupFull: no items 1 to 79 in the static data; nothing to fill");
    return;
  }
  engine::Random& random = gameObject().engine().random();
  DataManager::Transaction tx(progress);
  for (int i = 0; i < kRandomRows; ++i) {
    // The bound passed is the list's size, so this relies on Range leaving its upper end out: 79
    // known ids need indexes 0 to 78. The same id may be drawn more than once.
    const int id = known[static_cast<std::size_t>(random.Range(0, static_cast<int>(known.size())))];
    // One refused row abandons the whole fill, so either all 30 requests succeed or none is kept.
    // ShowGrid catches the exception and still draws the grid.
    if (Factory().GenerateInventoryItem(id, 1) <= 0) throw std::runtime_error("PickupFull: a fill row was refused");
  }
  tx.Commit();
}

void PickupFull::updateInventoryHeader() {
  engine::GameObject* title = Shown("Inventory/Inventory title");
  if (!title) return;
  const auto rows = GlobalServices::Progress().GetTableData<Inventory>();
  // The 40 is written into the text and has to stay in step with CellCount.
  SetLabel(title, "РЮКЗАК    <color=#E1B155>" + std::to_string(rows.size()) + "</color>/40");
}

void PickupFull::RefreshStats() {
  const statsData s = Player().calcStuffStats(0, 0, 0, 0, 0);
  updateStuffStats(Whole(s.attack), Whole(s.speed), Whole(s.shoot), Whole(s.health), true, 0);
}

// Shows attack, speed, shoot and health as stats 1 to 4. An arrow depends on the change since the
// previous call, a pulse on the item fitItemId; isInitial turns both off.
void PickupFull::updateStuffStats(int value1, int value2, int value3, int value4, bool isInitial, int fitItemId) {
  // Copied before the overwrite; otherwise each new value would be compared with itself.
  const std::array<int, 4> previous = stuffStats;
  stuffStats = {value1, value2, value3, value4};
  std::shared_ptr<DictTypes::Equipment> fit;
  if (fitItemId > 0) {
    bool known = false;
    fit = GlobalServices::Dictionary().GetRowData<DictTypes::Equipment>(fitItemId, known);
    // factor dereferences fit, so an unknown item must leave it null; the check in front of the
    // call then skips it.
    if (!known) fit = nullptr;
  }
  auto factor = [&](int k) {
    switch (k) {
      case 1: return fit->influence_attack;
      case 2: return fit->influence_speed;
      case 3: return fit->influence_shoot;
      default: return fit->influence_health;
    }
  };
  for (int k = 1; k <= 4; ++k) {
    engine::GameObject* stat = Shown("Status/Stat " + std::to_string(k));
    if (!stat) continue;
    const int value = stuffStats[static_cast<std::size_t>(k - 1)];
    SetLabel(stat->Find("Text"), std::to_string(value));
    engine::GameObject* arrow = stat->Find("Arrow");
    // The number is already set at this point, so a stat without an arrow still shows its value
    // but gets no pulse or scale reset.
    if (!arrow) continue;
    auto* pulse = stat->GetComponent<engine::Animation>();
    if (isInitial) {
      arrow->SetActive(false);
      stat->transform().SetLocalScale(glm::vec3(1.0f));
      if (pulse) {
        pulse->Stop();
        pulse->SetEnabled(false);
      }
      continue;
    }
    const auto direction = GridRules::ArrowFor(previous[static_cast<std::size_t>(k - 1)], value);
    if (direction == GridRules::Arrow::Hidden) {
      arrow->SetActive(false);
    } else {
      SetSprite(arrow, direction == GridRules::Arrow::Up ? "arrow-increase" : "arrow-decrease");
      arrow->SetActive(true);
    }
    if (!pulse) continue;
    // Any factor other than 1 counts here, 0 too.
    if (fit && factor(k) != 1) {
      pulse->SetEnabled(true);
      pulse->Stop();
      pulse->Play();
    } else {
      pulse->SetEnabled(false);
    }
  }
}

// All frames are made transparent before any is lit, so the highlights of an earlier slot type do
// not linger. A slotType of 0 or less stops after that and puts the stats back to rest.
void PickupFull::highlightSlot(int slotType) {
  engine::Log::Info("highlightSlot: " + std::to_string(slotType));
  SlotItems.clear();
  const auto slots = gameObject().engine().FindGameObjectsWithTag("ItemSlot");
  for (engine::GameObject* slot : slots) {
    SlotItems.emplace_back(slot);
    if (const Slot* s = slot->GetComponent<Slot>()) SetAlpha(s->highlighter.Get(), 0.0f);
  }
  if (slotType <= 0) {
    RefreshStats();
    return;
  }
  // Made opaque and placed, but not switched on.
  for (engine::GameObject* slot : slots) {
    const Slot* s = slot->GetComponent<Slot>();
    engine::GameObject* frame = s && s->slotType == slotType ? s->highlighter.Get() : nullptr;
    if (!frame) continue;
    SetAlpha(frame, 1.0f);
    frame->transform().SetPosition(slot->transform().position());
    frame->transform().SetLocalScale(slot->transform().localScale());
  }
}

void PickupFull::deleteSelectedItem() {
  if (!Selected()) return;
  TintBackpackSlots(gameObject().engine());
  highlightSlot(0);
  // This asks for more than the check above: an icon without a stored row has the tints and
  // highlights reset but is not deleted.
  DeleteSelected();
}

void PickupFull::setFinancialState(int valueM, int valueG) {
  SetLabel(Shown("Status/Money Back/Money Value"), GridRules::MoneyText(valueM));
  SetLabel(Shown("Status/Gold Back/Gold Value"), GridRules::MoneyText(valueG));
}

void PickupFull::fitItem(int itemID) { (void)itemID; }
