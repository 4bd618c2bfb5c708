#pragma once
// The in-game display on each level scene's "GUI Layer": the minimap with its pins, the
// current-task block and the tutorial finger, the ammunition bar, the enemy health block, the
// quick food and healing buttons, the toasts, the granting of task prizes, and the window
// buttons. One class, as the content binds to it; its work is split by concern:
//   Odin.cpp          start, the game-started step, the frame step, the window buttons
//   OdinPins.cpp      the pin scan and pin placement (rules in PinPlacement)
//   OdinTask.cpp      the current-task block and the tutorial finger
//   OdinEquipment.cpp ammunition, enemy health, quick buttons, prizes, toasts, status strings
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/events/EnemyHPEvent.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/InfoShowEvent.hpp"
#include "foundation/events/PopupEvent.hpp"
#include "foundation/events/PrizeEvent.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "foundation/events/UpdateOdinEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/events/UseWeaponEvent.hpp"
#include "level/manager/IPinnedObjects.hpp"

class PinDataStore;
namespace engine {
class ThirdPersonController;
}

class Odin : public engine::Behaviour, public IPinnedObjects {
 public:
  // ---- content and found references, in the order the content lists them ----
  engine::Handle<engine::GameObject> LocationName;
  engine::Handle<engine::GameObject> LocationIcon;
  engine::Handle<engine::GameObject> minimap;       // found: "Minimap"
  engine::Handle<engine::GameObject> minimapFrame;  // found: "Minimap Frame"
  engine::Handle<engine::GameObject> guiLayer;      // found: "GUI Layer"
  engine::Handle<engine::GameObject> playerArrow;   // found: "Player Arrow"
  engine::Handle<engine::GameObject> taskBlock;
  engine::Handle<engine::GameObject> taskText;
  engine::Handle<engine::GameObject> taskCheckImage;
  engine::Handle<engine::GameObject> taskIcon;
  engine::Handle<engine::GameObject> taskAvatar;
  engine::Handle<engine::GameObject> taskButton;
  engine::Handle<engine::GameObject> taskCounter;
  engine::Handle<engine::GameObject> infoBlock;
  std::string infoPrefab;      // template path of one toast
  float taskBlockXto = 0.0f;   // world x the task block slides to; 0 = no motion
  engine::Handle<engine::GameObject> weaponDurabilityFill;
  engine::Handle<engine::GameObject> enemyBlock;
  engine::Handle<engine::GameObject> enemyTitle;
  engine::Handle<engine::GameObject> enemyBar;
  engine::Handle<engine::GameObject> enemyFace;
  glm::vec3 buttonVelocity{0.0f};  // the task block's smoothing state
  float smoothTime = 0.3f;         // seconds
  float durabilityLimit = 100.0f;  // the ammunition bar's maximum
  std::string emptyFood;           // sprite paths of the quick buttons with nothing to use
  std::string emptyHeal;
  std::string taskOrd;  // task block backgrounds: ordinary, completed
  std::string taskDone;
  engine::Handle<engine::GameObject> foodButton;
  engine::Handle<engine::GameObject> healButton;
  engine::Handle<engine::GameObject> ammoBlock;
  engine::Handle<engine::GameObject> clipValue;
  engine::Handle<engine::GameObject> ammoValue;
  engine::Handle<engine::GameObject> researchButton;
  float playerX = 0.0f;  // the player's offset from the reference point (world units)
  float playerY = 0.0f;
  float locationPlaceX = 109.81f;  // world x and z of the map's reference point
  float locationPlaceY = 12.55f;
  float minimapDistance = 5.8f;  // half size of the map square, world units
  float minimapX = -176.0f;      // the map picture's local position at the reference point
  float minimapY = -103.0f;
  float minimapScale = 35.7f;  // map units per world unit
  float guiScaleValue = 0.0f;  // "GUI Layer"'s local x scale, read at game start
  std::vector<engine::Handle<engine::GameObject>> PinnedItems;
  std::vector<engine::Handle<PinDataStore>> LootItems;
  std::vector<engine::Handle<engine::GameObject>> WaypointItems;
  std::vector<engine::Handle<engine::GameObject>> EnemyItems;
  engine::Handle<engine::GameObject> fingerObj;
  engine::Handle<engine::ThirdPersonController> cc;  // found on "PlayerMain"
  bool isGameStarted = false;

  // ---- map and window buttons ----
  // The game-started step, on every HeroEvent whatever its status.
  void OnGameStarted(std::shared_ptr<HeroEvent> ev);
  void UpdatePinnedObjects() override;
  void UpdatePinnedObjectsListener(std::shared_ptr<UpdateOdinEvent> ev);
  // Creates the object's pin (placed from the next call on) or places it on the map.
  void placePin(engine::GameObject* EnemyObject, const std::string& TagName, const std::string& TagFolder);
  void showProductionWindow();
  void showShoppingWindow();
  void showResearchWindow();
  void showDailyWindow();
  void showGameOverWindow();

  // ---- current task and tutorial finger ----
  void updateTaskPopup(std::shared_ptr<PopupEvent> currentTarget);
  void UpdateTasksOnTarget(std::shared_ptr<TargetEvent> ev);
  void showTask();
  void hideTask();
  void showTaskButton();
  void hideTaskButton();
  void PopupStatusListner(std::shared_ptr<PopupEvent> ev);
  void fingerClick();
  void fingerHide();

  // ---- equipment, enemy health, quick buttons, prizes, toasts ----
  void updateCurrentWeaponDurability(bool isHit);
  void onDressingEvent(std::shared_ptr<DressingEvent> ev);
  void onUseWeaponEvent(std::shared_ptr<UseWeaponEvent> ev);
  void setMaxClip();
  void dressingEvent();
  void showEnemyHP(std::shared_ptr<EnemyHPEvent> ev);
  void useInventoryItem(int coloreType);
  void GivePrizeListener(std::shared_ptr<PrizeEvent> ev);
  void showInfoBlock(std::shared_ptr<InfoShowEvent> ev);
  void OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev);

 protected:
  void Start() override;   // subscriptions (eleven, in a fixed order), first ammunition and quick buttons
  void Update() override;  // task block motion, minimap, arrow, pins

 private:
  // ---- game start, map and window buttons (Odin.cpp, OdinPins.cpp) ----
  // The game-started step's last: the location's name and icon.
  void ShowLocation();
  // The frame step's pins: the four lists of the last scan placed, each list rebuilt only in
  // a frame that met a destroyed or failing entry.
  void PlaceListedPins();
  // "Enemy Dots", looked up at most once per scan (the frame step searches nothing); null,
  // logged, when the scene has none.
  engine::GameObject* PinParent();
  // The store's new pin under "Enemy Dots" with the picture at `sprite`; logs and makes none
  // without that object or the "PinObject" template.
  void MakePin(PinDataStore& store, const std::string& sprite);
  engine::Handle<engine::GameObject> pinParent_;
  bool pinParentSearched_ = false;
  bool pinTemplateMissing_ = false;        // found missing in this scan
  bool pinTemplateMissingLogged_ = false;  // said once for the HUD's life
  std::vector<std::string> missingPinSprites_;  // each logged once

  // ---- current task and finger (OdinTask.cpp) ----
  // One smoothing step of the task block toward taskBlockXto, landing on it exactly; called by
  // the frame step.
  void StepTaskBlock();
  // Fills the block's texts, counter, avatar and icon with target `dictTargetId`.
  // False, logged, when the static data has no such target: nothing else may change then.
  bool FillTaskBlock(int dictTargetId);
  // Writes the number of open targets into taskCounter and returns it.
  int WriteTaskCounter();
  glm::vec3 fingerStart_{0.0f};  // the finger's local start position, where fingerHide puts it
  friend struct OdinTaskProbe;   // the tests' way to the block step without the frame step

  // ---- equipment, enemy health, quick buttons, prizes, toasts (OdinEquipment.cpp) ----
  // The timed routine run under the name "hideEnemyHP": hides enemyBlock 5 s after it starts.
  static engine::Routine hideEnemyHP(engine::Handle<Odin> self);
  void ShowEnemyBlock(const EnemyHPEvent& ev);
  // The quick buttons' pictures: the pieces a tap would use, else the empty pictures.
  void redrawQuickButtons();
  // Every prize of the list in one transaction of the progress store. False (logged, nothing
  // granted, the survivor's numbers as before) when a write fails or a grant is refused.
  bool GrantPrizes(const std::vector<PrizeEvent::Prize>& prizes);
  // The object of a content field, or null with one warning per field for the HUD's life.
  engine::GameObject* FieldObject(const engine::Handle<engine::GameObject>& field, const char* name);
  // Its component T, or null with one warning per field.
  template <class T>
  T* FieldPart(const engine::Handle<engine::GameObject>& field, const char* name);
  void WarnOnce(const std::string& problem);
  std::vector<std::string> warned_;  // problems already logged
};
