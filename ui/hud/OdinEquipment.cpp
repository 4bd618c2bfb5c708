// Odin: the ammunition bar and counters, the enemy health block, the quick food and healing
// buttons, the task prizes, the toasts and the status strings the HUD answers.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/UpdateBalanceEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/ui/InfoItem.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/WindowParts.hpp"
#include "ui/hud/AmmoBar.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/QuickItemChoice.hpp"

namespace {

using MetricsTypes::Inventory;

constexpr float kEnemyHideSeconds = 5.0f;
constexpr float kEnemyBarWidth = 550.0f;  // the bar's moving part sits at x -550 at no health
constexpr float kClipDelaySeconds = 2.0f;  // the reload's animation ends before the counter changes
constexpr int kResearchPopup = 24;         // tells the player to research the shotgun
constexpr int kResearchItem = 188;
constexpr float kQuickItemScale = 1.3f;

PlayerData* Player() { return Services::Get(&Global::PlayerData, "PlayerData"); }

template <class T>
void Raise(std::shared_ptr<T> ev) {
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::move(ev));
}
void RaiseStatus(const char* type) {
  auto ev = std::make_shared<UpdateStatusEvent>();
  ev->type = type;
  Raise(std::move(ev));
}

// An inventory row a quick button may use, with its item's static row.
struct QuickPick {
  std::shared_ptr<Inventory> row;
  std::shared_ptr<DictTypes::Equipment> item;
};
struct QuickPicks {
  QuickPick food, medicine;
  const QuickPick& Of(int coloreType) const { return coloreType == QuickItemChoice::kFood ? food : medicine; }
};

// A row in placement 999 (which the player state does not use) only needs a count that reads;
// any other row is the player state's to judge (it logs the rows it refuses).
bool QuickRowReadable(PlayerData& player, const Inventory& row) {
  if (row.placement != 999) return player.UsableRow(row);
  try {
    InventoryCount::Parse(row.count);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

// Both choices in one pass over the rows in table order. Unreadable rows and rows whose item
// has no static row are passed by.
QuickPicks ChooseQuickItems(PlayerData& player, DataManager& progress, DataManager& dictionary) {
  const auto rows = progress.GetTableData<Inventory>();
  std::vector<std::shared_ptr<DictTypes::Equipment>> items(rows.size());
  QuickItemChoice choice;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Inventory& row = *rows[i];
    if (row.item_id == 0 || !QuickItemChoice::QuickPlacement(row.placement) || !QuickRowReadable(player, row)) continue;
    bool exists = false;
    auto item = dictionary.GetRowData<DictTypes::Equipment>(row.item_id, exists);
    if (!exists || !item) continue;
    items[i] = item;
    choice.Offer(i, row.placement, item->colore_type, item->influence_common);
  }
  QuickPicks picks;
  if (auto i = choice.Chosen(QuickItemChoice::kFood)) picks.food = {rows[*i], items[*i]};
  if (auto i = choice.Chosen(QuickItemChoice::kMedicine)) picks.medicine = {rows[*i], items[*i]};
  return picks;
}

void SetLabel(engine::TextMesh* label, const std::string& text) {
  if (label) label->text = text;
}

void SetPicture(engine::Image* image, const std::string& sprite, float scale) {
  if (!image) return;
  image->sprite = sprite;
  image->gameObject().transform().SetLocalScale(glm::vec3(scale));
}

}  // namespace

// ---- content fields ----

void Odin::WarnOnce(const std::string& problem) {
  for (const auto& seen : warned_)
    if (seen == problem) return;
  warned_.push_back(problem);
  engine::Log::Warning("Odin: " + problem + "; that part of the HUD is skipped");
}

engine::GameObject* Odin::FieldObject(const engine::Handle<engine::GameObject>& field, const char* name) {
  engine::GameObject* go = field.Get();
  if (!go) WarnOnce(std::string(name) + " is not set");
  return go;
}

template <class T>
T* Odin::FieldPart(const engine::Handle<engine::GameObject>& field, const char* name) {
  engine::GameObject* go = FieldObject(field, name);
  if (!go) return nullptr;
  T* part = go->GetComponent<T>();
  if (!part) WarnOnce(std::string(name) + " has no " + (std::is_same_v<T, engine::Image> ? "Image" : "TextMesh"));
  return part;
}

// ---- ammunition ----

void Odin::updateCurrentWeaponDurability(bool isHit) {
  (void)isHit;  // every caller passes false; the bar reads the state either way
  PlayerData* player = Player();
  if (!player) return;
  const int maxAmmo = player->getMaxAmmo();
  durabilityLimit = static_cast<float>(maxAmmo);
  const AmmoBar::Reading bar = AmmoBar::Read(maxAmmo, player->getTotalAmmo(), player->getClipAmmo());
  SetLabel(FieldPart<engine::TextMesh>(ammoValue, "ammoValue"), std::to_string(bar.total));
  SetLabel(FieldPart<engine::TextMesh>(clipValue, "clipValue"), std::to_string(bar.clip));
  // The maximum is a whole number: written in plain digits at any size.
  engine::Log::Info("WEAPON USING: " + std::to_string(bar.total) + " / " + std::to_string(maxAmmo));
  if (auto* fill = FieldPart<engine::Image>(weaponDurabilityFill, "weaponDurabilityFill")) {
    fill->color = bar.colour;
    fill->fillAmount = bar.fill;
  }
}

void Odin::onDressingEvent(std::shared_ptr<DressingEvent> ev) {
  (void)ev;
  engine::Engine::Guard(&gameObject(), "Odin.onDressingEvent", [this] {
    PlayerData* player = Player();
    if (!player) return;
    const gearData gear = player->getPlayerEquipment();
    // Melee weapons (knife 1, axe 2) count no cartridges; bare hands keep the block as it is.
    if (gear.weapon && gear.weapon->dict)
      if (engine::GameObject* block = FieldObject(ammoBlock, "ammoBlock")) {
        const int gun = gear.weapon->dict->gun_type;
        block->SetActive(gun != 1 && gun != 2);
      }
    updateCurrentWeaponDurability(false);
  });
}

void Odin::onUseWeaponEvent(std::shared_ptr<UseWeaponEvent> ev) {
  (void)ev;
  updateCurrentWeaponDurability(false);
}

void Odin::setMaxClip() {
  PlayerData* player = Player();
  if (!player) return;
  SetLabel(FieldPart<engine::TextMesh>(clipValue, "clipValue"),
           std::to_string(AmmoBar::ClipAfterReload(player->getClipSize(), player->getTotalAmmo())));
}

void Odin::dressingEvent() {
  auto ev = std::make_shared<DressingEvent>();
  ev->status = true;
  Raise(std::move(ev));
}

// ---- enemy health ----

void Odin::showEnemyHP(std::shared_ptr<EnemyHPEvent> ev) {
  if (!ev || ev->enemyId == 0) return;
  // A data error must not reach the attack that raised the hit.
  engine::Engine::Guard(&gameObject(), "Odin.showEnemyHP", [&] { ShowEnemyBlock(*ev); });
}

void Odin::ShowEnemyBlock(const EnemyHPEvent& ev) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  // The character first: with no row to draw from, no block (and a block still shown from an
  // earlier hit hides on its own time).
  int characterId = ev.enemyId;
  if (!ev.isCharacterID) {
    bool exists = false;
    const auto type = dictionary->GetRowData<DictTypes::EnemiesTypes>(ev.enemyId, exists);
    if (!exists || !type) {
      engine::Log::Warning("ENEMY HP: no EnemiesTypes row " + std::to_string(ev.enemyId) + "; no enemy block");
      return;
    }
    const Utils::JSONList::Int characters(type->character_id);
    if (characters.empty()) {
      engine::Log::Warning("ENEMY HP: EnemiesTypes row " + std::to_string(ev.enemyId) + " has no readable character_id '" +
                           type->character_id.value_or("") + "'; no enemy block");
      return;
    }
    characterId = characters.front();
  }
  bool exists = false;
  const auto character = dictionary->GetRowData<DictTypes::Characters>(characterId, exists);
  if (!exists || !character) {
    engine::Log::Warning("ENEMY HP: no Characters row " + std::to_string(characterId) + "; no enemy block");
    return;
  }

  if (engine::GameObject* title = enemyTitle.Get())
    if (auto* label = title->GetComponent<engine::TextMesh>())
      if (LocalizationManager* texts = Services::L10n()) {
        bool found = false;
        const auto text = texts->GetText<L10nTypes::Characters>(character->characters_text_id, found);
        if (!found)
          engine::Log::Warning("ENEMY HP: no Characters text " + std::to_string(character->characters_text_id) +
                               "; the title stays");
        else if (text && !text->empty())
          label->text = *text;
      }
  if (const std::string pic = character->pic.value_or(""); !pic.empty())
    if (auto* face = FieldPart<engine::Image>(enemyFace, "enemyFace")) face->sprite = "targets/" + pic;
  if (engine::GameObject* bar = FieldObject(enemyBar, "enemyBar")) {
    // Full health at x 0, none at x -550; a share that is no number draws none.
    const float hp = std::isfinite(ev.hpPerc) ? ev.hpPerc : 0.0f;
    bar->transform().SetLocalPosition({hp / 100.0f * kEnemyBarWidth - kEnemyBarWidth, 0.0f, 0.0f});
  }
  engine::GameObject* block = FieldObject(enemyBlock, "enemyBlock");
  if (!block) return;
  block->SetActive(true);
  // Each hit starts the 5 s again.
  StopRoutine("hideEnemyHP");
  StartRoutine("hideEnemyHP", hideEnemyHP(this));
}

engine::Routine Odin::hideEnemyHP(engine::Handle<Odin> self) {
  co_await engine::WaitForSeconds{kEnemyHideSeconds};
  if (Odin* odin = self.Get())
    if (engine::GameObject* block = odin->enemyBlock.Get()) block->SetActive(false);
}

// ---- quick food and healing ----

void Odin::useInventoryItem(int coloreType) {
  // A binding of any other kind would eat weapons or clothes as medicine.
  if (coloreType != QuickItemChoice::kFood && coloreType != QuickItemChoice::kMedicine) {
    engine::Log::Warning("Odin: useInventoryItem(" + std::to_string(coloreType) +
                         ") is neither food (31) nor medicine (32); nothing used");
    return;
  }
  PlayerData* player = Player();
  DataManager* progress = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (!player || !progress || !dictionary) return;
  const QuickPick pick = ChooseQuickItems(*player, *progress, *dictionary).Of(coloreType);
  if (!pick.row) return;
  const int amount = Utils::SaturatingInt(pick.item->influence_common);
  // One whole piece off the count, as the inventory's eat takes it: a row of more than one
  // keeps the rest (its durability fraction too), the last piece deletes it. Stored before the
  // vitals change, so a failed write gives nothing for nothing.
  try {
    const float count = InventoryCount::Parse(pick.row->count);
    if (count > 1) {
      const std::string left = InventoryCount::Format(count - 1);
      if (!UpdateInventoryRow(*progress, pick.row, [&](Inventory& r) { r.count = left; }))
        throw std::runtime_error("inventory row " + std::to_string(pick.row->id) + " is not stored");
    } else {
      progress->DeleteRowData<Inventory>(pick.row->id);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Quick button: nothing used, ") + e.what());
    return;
  }
  if (coloreType == QuickItemChoice::kFood) player->changeFood(static_cast<float>(amount));
  else player->changeHealth(static_cast<float>(amount));
  RaiseStatus("ConsumeItem");
}

void Odin::redrawQuickButtons() {
  auto* food = FieldPart<engine::Image>(foodButton, "foodButton");
  auto* heal = FieldPart<engine::Image>(healButton, "healButton");
  SetPicture(food, emptyFood, 1.0f);
  SetPicture(heal, emptyHeal, 1.0f);
  PlayerData* player = Player();
  DataManager* progress = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (!player || !progress || !dictionary) return;
  const QuickPicks picks = ChooseQuickItems(*player, *progress, *dictionary);
  if (picks.medicine.item) SetPicture(heal, "Equipment/" + picks.medicine.item->pic.value_or(""), kQuickItemScale);
  if (picks.food.item) SetPicture(food, "Equipment/" + picks.food.item->pic.value_or(""), kQuickItemScale);
}

// ---- prizes ----

void Odin::GivePrizeListener(std::shared_ptr<PrizeEvent> ev) {
  if (!ev || ev->phase != PrizeEvent::Phase::Received) return;
  const std::vector<PrizeEvent::Prize> none;
  if (!GrantPrizes(ev->prizes ? *ev->prizes : none)) return;
  RaiseStatus("Inventory");
  RaiseStatus("Profile");
  Raise(std::make_shared<UpdateBalanceEvent>());
}

bool Odin::GrantPrizes(const std::vector<PrizeEvent::Prize>& prizes) {
  PlayerData* player = Player();
  DataManager* progress = Services::Metrics();
  ObjectsGenerator* items = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator");
  if (!player || !progress || !items) {
    engine::Log::Error("PRIZE: nothing granted, a service is missing");
    return false;
  }
  // A failed grant puts these back in memory; the file rolls back by itself.
  const WindowParts::GrantNumbers before(*player);
  // Set at the commit, before the sends held meanwhile go out: an error after it comes from a
  // listener, with the grant stored, and passes on as the bus passes listeners' errors.
  auto committed = std::make_shared<bool>(false);
  try {
    DataManager::Transaction tx(*progress);
    if (EventsServer* bus = Services::EventsServer(); bus && bus->deferredSends().holding())
      bus->deferredSends().Hold([committed] { *committed = true; });
    for (const PrizeEvent::Prize& prize : prizes) {
      const int type = static_cast<int>(prize.prizeType);
      const bool isItem = prize.prizeType == PrizeEvent::PrizeType::Eqp;
      if (prize.prizeNumber < 1 || (isItem && prize.prizeID < 1)) {
        engine::Log::Warning("PRIZE: type " + std::to_string(type) + " id " + std::to_string(prize.prizeID) + " amount " +
                             std::to_string(prize.prizeNumber) + " skipped: id and amount must be 1 or more");
        continue;
      }
      switch (prize.prizeType) {
        case PrizeEvent::PrizeType::Eqp:
          // A refusal (no such item) is logged by the factory and writes nothing.
          items->AddInventoryItem(prize.prizeID, std::to_string(prize.prizeNumber), false);
          break;
        case PrizeEvent::PrizeType::Money:
          if (!player->changeMoney(prize.prizeNumber))
            throw std::runtime_error("the soft currency cannot take " + std::to_string(prize.prizeNumber));
          break;
        case PrizeEvent::PrizeType::Xp:
          player->changeExp(prize.prizeNumber);
          break;
        default:
          engine::Log::Warning("PRIZE: unknown type " + std::to_string(type) + " skipped");
      }
    }
    tx.Commit();
    *committed = true;
  } catch (const std::exception& e) {
    if (*committed) throw;
    before.RestoreTo(*player);
    engine::Log::Error(std::string("PRIZE: nothing granted, ") + e.what());
    return false;
  }
  return true;
}

// ---- toasts ----

void Odin::showInfoBlock(std::shared_ptr<InfoShowEvent> ev) {
  if (!ev) return;
  engine::GameObject* block = FieldObject(infoBlock, "infoBlock");
  if (!block) return;
  engine::Engine& e = gameObject().engine();
  // At most two stay: a third pushes out the oldest. Toasts already on their way out (pushed
  // out earlier this frame) are not counted, so several in one frame still leave two.
  std::vector<engine::GameObject*> live;
  for (std::size_t i = 0; i < block->childCount(); ++i)
    if (engine::GameObject* child = block->GetChild(i); child->IsAlive()) live.push_back(child);
  if (live.size() > 1) e.Destroy(live.front());

  engine::GameObject* toast = nullptr;
  try {
    toast = e.resources().Instantiate(infoPrefab, block);
  } catch (const std::exception& err) {
    WarnOnce("the toast template '" + infoPrefab + "' cannot be made (" + err.what() + ")");
    return;
  }
  if (!toast) return;
  toast->transform().SetLocalScale(glm::vec3(1.0f));
  auto* item = toast->GetComponent<InfoItem>();
  if (!item) {
    WarnOnce("the toast template '" + infoPrefab + "' has no InfoItem");
    e.Destroy(toast);  // it would never go
    return;
  }
  if (engine::GameObject* label = item->infoText.Get())
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = ev->text;
  // The engine keeps no picture catalogue: any named picture is taken, "" keeps the template's.
  if (engine::GameObject* picture = item->infoImage.Get(); picture && !ev->image.empty())
    if (auto* image = picture->GetComponent<engine::Image>()) image->sprite = ev->image;
  item->lifeTime = std::isfinite(ev->duration) ? ev->duration : 3.0f;
}

// ---- status strings ----

void Odin::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) {
  if (!ev) return;
  engine::Engine::Guard(&gameObject(), "Odin.OnUpdateStatusEvent", [&] {
    const std::string& type = ev->type;
    if (type == "playerOnBase") {
      if (PlayerData* player = Player()) player->refillAmmo();
      if (auto* image = FieldPart<engine::Image>(researchButton, "researchButton")) image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    } else if (type == "playerOnRaid") {
      // The research button is refused during a raid.
      if (auto* image = FieldPart<engine::Image>(researchButton, "researchButton")) image->color = {0.0f, 0.0f, 0.0f, 0.7f};
    } else if (type == "clipChange") {
      Invoke("setMaxClip", kClipDelaySeconds);
    } else if (type == "RaidEndedClose") {
      PlayerData* player = Player();
      DataManager* progress = Services::Metrics();
      if (!player || !progress) return;
      player->changeEnergy(-1);
      const bool researched =
          progress->Find<MetricsTypes::EquipmentUnlock>([](const auto& row) { return row.item_id == kResearchItem; }) !=
          nullptr;
      if (player->getPlayerLevel() >= 2 && progress->GetVariable("wood_rubles").number >= 100 && !researched) {
        auto popup = std::make_shared<PopupEvent>();
        popup->action = PopupEvent::Actions::Request;
        popup->popupID = kResearchPopup;
        Raise(std::move(popup));
      }
    } else if (type == "ConsumeItem") {
      engine::Log::Info("ConsumeItem");
      redrawQuickButtons();
    }
  });
}
