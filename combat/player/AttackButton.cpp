/*
 * Routes presses, clicks and game events to the survivor, the player data and the event bus. The
 * picture doubles as the mode: a status event changes the sprite, and InSearchMode reads it back
 * on a press, a click or a change of gear. StartSearch locks the button and runs startPickup,
 * which fills the bar and then raises ShowWindow. EndSearch lifts the lock after a delay,
 * CancelSearch at once.
 */
#include "combat/player/AttackButton.hpp"

#include "combat/player/AttackRules.hpp"
#include "combat/CombatServices.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/events/AttackButtonStatusEvent.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/ui/SpritesCatalog.hpp"
#include "player/inventory/Placement.hpp"

using namespace CombatServices;

namespace {

constexpr float kPickScale = 0.89f;         // the search and the bare-hands pictures
constexpr float kWeaponScale = 0.72f;       // the weapon's, when the body scan switches modes
constexpr float kEquipWeaponScale = 0.59f;  // the weapon's, after a change of equipment
const engine::Color kProgressColour{108 / 255.0f, 204 / 255.0f, 90 / 255.0f, 1.0f};

// This button listens for DressingEvent too, so raising it also refreshes its own picture through
// onChangeGear.
void RaiseDressing() {
  auto ev = std::make_shared<DressingEvent>();
  ev->status = true;
  Raise(ev);
}

engine::Image* ImageOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void AttackButton::Start() {
  // A first binding by type; OnGameStarted replaces it by name once the hero is ready.
  playerManager = gameObject().engine().FindObjectOfType<PlayerManager>();
  if (EventsServer* bus = Services::EventsServer()) {
    bus->AddListener<AttackButtonStatusEvent>(this, &AttackButton::onActionChange);
    bus->AddListener<SearchCorpseEvent>(this, &AttackButton::OnSearchCorpseEvent);
    bus->AddListener<DressingEvent>(this, &AttackButton::onChangeGear);
    bus->AddListener<HeroEvent>(this, &AttackButton::OnGameStarted);
  }
  lockPickup = false;
  updateEquipedWeapon();
}

void AttackButton::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (!ev || ev->status != HeroEvent::Status::Ready) return;
  // A restored corpse is named "PlayerDeadBody": this is the living survivor.
  if (engine::GameObject* main = gameObject().engine().Find("PlayerMain")) playerManager = main->GetComponent<PlayerManager>();
}

bool AttackButton::InSearchMode() const {
  const engine::Image* image = ImageOf(actionImage.Get());
  // An empty actionPick never means search mode; otherwise a picture without a sprite would match
  // it.
  return image && !actionPick.empty() && image->sprite == actionPick;
}

std::string AttackButton::HeldWeaponPic() {
  PlayerData* data = FindPlayerData();
  if (!data) return {};
  const gearData gear = data->getPlayerEquipment();
  return gear.weapon && gear.weapon->dict ? gear.weapon->dict->pic.value_or("") : std::string();
}

// Sprites carry no pixel size in this engine: the picture's rectangle stays as content laid it
// out, and the scale tells the pictures apart.
void AttackButton::Show(const std::string& sprite, float scale) {
  engine::GameObject* go = actionImage.Get();
  engine::Image* image = ImageOf(go);
  // Also covers a missing object, since ImageOf gives null for null, so go can be used below.
  if (!image) return;
  image->sprite = sprite;
  go->transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

void AttackButton::ShowWeaponOrHands(float weaponScale) {
  const std::string pic = HeldWeaponPic();
  // The folder is put only before a real name. A bare folder path would not be empty and would
  // keep the bare-hands picture from showing.
  actionWeapon = pic.empty() ? std::string() : SpritesCatalog::Folders::equip + pic;
  if (!actionWeapon.empty())
    Show(actionWeapon, weaponScale);
  else
    Show(actionHit, kPickScale);
}

void AttackButton::onActionChange(std::shared_ptr<AttackButtonStatusEvent> ev) {
  if (!ev) return;
  // Any status other than Search means attack mode.
  if (ev->status == AttackButtonStatusEvent::Status::Search)
    Show(actionPick, kPickScale);
  else
    ShowWeaponOrHands(kWeaponScale);
}

void AttackButton::onChangeGear(std::shared_ptr<DressingEvent>) { updateEquipedWeapon(); }

void AttackButton::updateEquipedWeapon() {
  // A weapon picture set here would replace actionPick and so end search mode, which only a status
  // event should do.
  if (InSearchMode()) return;
  ShowWeaponOrHands(kEquipWeaponScale);
}

void AttackButton::Search() {
  if (PlayerData* data = FindPlayerData()) data->changeFood(-AttackRules::kSearchFood);
  if (PlayerManager* survivor = playerManager.Get()) survivor->Attack();
}

void AttackButton::OnPointerDown(engine::PointerEventData&) {
  engine::Log::Info("BUTTON DOWN");
  // Tested before the mode, so a running search blocks both another search and a shot.
  if (lockPickup) return;
  if (InSearchMode()) {
    Search();
    return;
  }
  PlayerData* data = FindPlayerData();
  if (!data) return;
  if (data->getTotalAmmo() > 0) {
    RaiseStatus("AttackDown");  // the survivor sets isFiring before this returns
    return;
  }
  OutOfAmmunition();
}

// Order matters here: the toast is built from the weapon that ran dry, then the slot changes, then
// the gear event goes out.
void AttackButton::OutOfAmmunition() {
  PlayerData* data = FindPlayerData();
  if (!data) return;
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("noarmor");

  const gearData gear = data->getPlayerEquipment();
  const std::string pic = gear.weapon && gear.weapon->dict ? gear.weapon->dict->pic.value_or("") : std::string();
  auto toast = std::make_shared<InfoShowEvent>();
  if (LocalizationManager* texts = Services::L10n()) toast->text = texts->GetText("out_of_ammo").value_or("");
  toast->duration = 3.0f;
  // Without a weapon picture the toast shows the general bullets icon.
  toast->image = pic.empty() ? std::string("other/bullets-icon") : SpritesCatalog::Folders::equip + pic;
  Raise(toast);

  // In memory only: the stored active slot stays as it was.
  AttackRules::SlotState s;
  s.slot = data->currentWeaponSlot;
  s.ammo1 = data->valueAmmo1;
  s.ammo2 = data->valueAmmo2;
  s.ammo3 = data->valueAmmo3;
  s.weaponIn10 = gear.slots[Placement::Pistol] != nullptr;
  s.weaponIn12 = gear.slots[Placement::Throwing] != nullptr;
  // Chosen from the three ammo counts and from whether the Pistol and Throwing places hold a
  // weapon.
  data->currentWeaponSlot = AttackRules::FallbackSlot(s);
  // Raised after the slot has changed, so that onChangeGear reads the new slot's equipment.
  RaiseDressing();
}

void AttackButton::OnPointerUp(engine::PointerEventData&) {
  engine::Log::Info("BUTTON UP");
  // Raised even while locked: a search may begin while the button is held, and the earlier
  // "AttackDown" still needs its end.
  RaiseStatus("AttackUp");
}

void AttackButton::Attack() {
  if (lockPickup) return;
  if (InSearchMode()) {
    Search();
    return;
  }
  engine::Log::Info("ATTACK");
  if (PlayerManager* survivor = playerManager.Get()) survivor->Attack();
  RaiseUseWeapon();
}

void AttackButton::SetFill(float amount) {
  if (engine::Image* fill = ImageOf(weaponDurabilityFill.Get())) fill->fillAmount = amount;
}

void AttackButton::OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) {
  if (!ev) return;
  switch (ev->status) {
    case SearchCorpseEvent::Status::StartSearch:
      // Kept because startPickup takes the loot list and the searched object from it for
      // ShowWindow.
      evDataStore = ev;
      lockPickup = true;
      // A fill still running from an earlier search would write to the same bar and raise a second
      // ShowWindow.
      StopRoutine("startPickup");
      startTime = static_cast<float>(gameObject().engine().time().time);
      // A time below 1 keeps the previous pickupTime, 3 s at first.
      if (ev->searchTime >= 1) pickupTime = static_cast<float>(ev->searchTime);
      if (engine::Image* fill = ImageOf(weaponDurabilityFill.Get())) fill->color = kProgressColour;
      StartRoutine("startPickup", startPickup(this));
      break;
    case SearchCorpseEvent::Status::EndSearch:
      // A pending unlock from an earlier search is kept.
      Invoke("unlockPickup", pickupTime);
      break;
    case SearchCorpseEvent::Status::CancelSearch:
      // The bar returns to full and the lock drops without the delay of EndSearch. Stopping the
      // routine also means that no loot window is asked for.
      SetFill(1.0f);
      StopRoutine("startPickup");
      lockPickup = false;
      break;
    case SearchCorpseEvent::Status::ShowWindow: break;
  }
}

engine::Routine AttackButton::startPickup(engine::Handle<AttackButton> self) {
  AttackButton* me = self.Get();
  if (!me) co_return;
  // Taken once, so a later change of pickupTime does not move the end of this run. The remaining
  // time decides when it ends; the bar is worked out separately from startTime.
  float remaining = me->pickupTime;
  for (;;) {
    me = self.Get();
    if (!me) co_return;
    const engine::Time& time = me->gameObject().engine().time();
    remaining -= time.deltaTime;
    // Elapsed over total: 1.5 s into a search of 3 s fills half. The test avoids a division by
    // zero.
    me->SetFill(me->pickupTime > 0.0f ? (static_cast<float>(time.time) - me->startTime) / me->pickupTime : 1.0f);
    // Decided before the wait, so the last fill stays for one frame before the window is asked
    // for.
    const bool complete = remaining <= 0.0f;
    co_await engine::NextFrame{};
    if (complete) break;
  }
  // The button may have been destroyed during that last frame.
  me = self.Get();
  if (!me) co_return;
  me->SetFill(1.0f);
  // The local copy keeps the event alive while Raise runs listeners, even if one of them replaces
  // evDataStore.
  if (const std::shared_ptr<SearchCorpseEvent> start = me->evDataStore) {
    // A new event, so the stored one keeps its StartSearch status. This button hears the
    // ShowWindow as well and ignores it.
    auto show = std::make_shared<SearchCorpseEvent>();
    show->status = SearchCorpseEvent::Status::ShowWindow;
    show->lootItems = start->lootItems;
    show->gameObject = start->gameObject;
    show->genericSearch = start->genericSearch;
    Raise(show);
  }
  // Raised even when no StartSearch was stored.
  RaiseDressing();
}
