#pragma once
// One story popup on screen, made from the popup template for one showing: the character's
// picture, the message and, when the popup hands over a task, the task's text and icon. It
// reports "opened" and "closed" to its listeners (the queue) and flies a place task's icon to
// the HUD as it closes.
//
// Template contract: an animator on the root with the bools "IsReady" (opening) and "IsUsed"
// (closing), whose closing animation ends in the event OnAnimationClose("ended"); children
// "AvatarIcon" (image), "MainText" (label), "Task", "TaskIcon" (image with its own clip),
// "TaskText" (label) and "Button", whose tap calls OnButtonPress and whose "ButtonPress"
// animation ends in OnButtonAnimation("ended") (through a PopupButtonRelay on "Button").
// A picture ("characters/", "targets/", "Equipment/" + the row's name) is applied only when that
// resource exists; otherwise the template's stays, logged. A missing text row keeps the
// template's text, logged; a missing task row shows the popup as one without a task.
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/ui/TransitionEvent.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class PopupController : public MegaBehavior {
 public:
  // (actionName, popup): "opened" or "closed".
  using PopupAction = UiArgEvent<const std::string&, PopupController&>;

  int id = 0;                                    // DictTypes::Popups id; 0 until set
  std::shared_ptr<DictTypes::Popups> pdata;      // read when it opens
  PopupAction PopupActionListeners;
  engine::Handle<engine::GameObject> animator;   // the root (its Animator)
  engine::Handle<engine::GameObject> avatar;     // "AvatarIcon"
  engine::Handle<engine::GameObject> mainText;   // "MainText"
  engine::Handle<engine::GameObject> taskIcon;   // "TaskIcon"
  engine::Handle<engine::GameObject> taskText;   // "TaskText"
  engine::Handle<engine::GameObject> button;     // "Button"
  std::shared_ptr<DictTypes::Targets> targetData;  // the task shown, or none
  float waitBeforDestroy = 0.0f;                 // seconds; 2 while the task icon flies

  int popupID() const { return id; }
  void popupID(int value) {
    if (id == 0) id = value;
  }
  const std::shared_ptr<DictTypes::Popups>& popupData() const { return pdata; }

  void OpenPopup();
  void OnButtonPress();
  void OnButtonAnimation(std::string phase);
  void ClosePopup();
  void MoveTaskIcon();
  void OnTaskIconMoved(const std::string& transName, engine::GameObject* obj);
  void OnAnimationClose(std::string phase);
  void DestroyPopup();

 protected:
  void Awake() override;  // finds its children, then switches its own object off
  void OnDestroy() override;

 private:
  static constexpr float kMainTextDrop = 20.0f;  // canvas units the message moves down without a task

  engine::GameObject* Child(const std::string& name);
  // Shows the sprite on the object's image when the resource exists; else the template's stays.
  void ShowSprite(engine::GameObject* go, const std::string& path);
  void ShowTask();
  void HideTask();
  // OnTaskIconMoved as a tween listener.
  TransitionEvent IconListener();

  bool closing_ = false;         // ClosePopup ran: a second tap closes nothing more
  bool closedReported_ = false;  // "closed" went out
  engine::Handle<engine::GameObject> flyingIcon_;  // the task icon once it left for the HUD
};
