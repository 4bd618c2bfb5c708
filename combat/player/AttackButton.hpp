#pragma once
// The HUD's action button. In attack mode a press starts the survivor's attack (held, it keeps
// attacking: "AttackDown" until "AttackUp"), and with the active slot empty it says so and
// falls back to another weapon slot; in search mode (its picture is `actionPick`, set by the
// level director's body scan) a press or click searches the nearest body. While a search runs
// it fills the progress bar over the search's time and then asks for the loot window; it stays
// locked until `pickupTime` seconds after the window closed, or until a hit cancels the search.
#include <memory>
#include <string>

#include "engine/canvas/PointerHandlers.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/base/MegaBehavior.hpp"

class PlayerManager;
struct AttackButtonStatusEvent;
struct DressingEvent;
struct HeroEvent;
struct SearchCorpseEvent;

class AttackButton : public MegaBehavior, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Handle<PlayerManager> playerManager;
  engine::Handle<engine::GameObject> actionImage;           // the button's picture (an Image)
  engine::Handle<engine::GameObject> weaponDurabilityFill;  // a fill Image: the search's progress
  std::string actionHit;     // sprite: attack with bare hands
  std::string actionPick;    // sprite: search mode is exactly while the picture shows it
  std::string actionWeapon;  // sprite: the held weapon's, "" when none
  float startTime = 0.0f;    // game time the running search started
  float pickupTime = 3.0f;   // seconds a search holds, from the last StartSearch that gave one
  bool lockPickup = false;   // a search runs or has just ended: presses and clicks do nothing
  std::shared_ptr<SearchCorpseEvent> evDataStore;  // the running search's StartSearch

  // Only Ready, and only with a "PlayerMain": binds the living survivor.
  void OnGameStarted(std::shared_ptr<HeroEvent> ev);
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // The click (wired in content).
  void Attack();
  void onActionChange(std::shared_ptr<AttackButtonStatusEvent> ev);
  void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev);
  void unlockPickup() { lockPickup = false; }
  void onChangeGear(std::shared_ptr<DressingEvent> ev);
  // The attack-mode picture of the held weapon; nothing while in search mode.
  void updateEquipedWeapon();

  // The search's progress, run under the name "startPickup".
  static engine::Routine startPickup(engine::Handle<AttackButton> self);

 protected:
  void Start() override;

 private:
  bool InSearchMode() const;
  // The held weapon's picture name ("" without a weapon or a picture).
  static std::string HeldWeaponPic();
  void Show(const std::string& sprite, float scale);
  void ShowWeaponOrHands(float weaponScale);
  void SetFill(float amount);
  void Search();
  void OutOfAmmunition();
};
