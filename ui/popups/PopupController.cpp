#include "ui/popups/PopupController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "foundation/audio/SimpleAudioManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/ui/SpritesCatalog.hpp"
#include "foundation/ui/Transition.hpp"
#include "level/story/TargetType.hpp"

namespace {

constexpr float kIconFlight = 0.4f;     // seconds
constexpr float kIconWait = 0.2f;       // seconds before it leaves
constexpr float kIconLinger = 0.3f;     // seconds it stays after arriving
constexpr float kIconInset = 200.0f;    // canvas units in from the top-right corner of "GUI Layer"
constexpr float kIconGap = 10.0f;       // canvas units between the icon and the task text
constexpr float kFlightDestroyWait = 2.0f;

// Items to find or bring show the item's picture; every other kind a target picture.

// The text of row textID of the text table T on the object's label; a missing row is logged
// and leaves the template's text.
template <class T>
void ShowText(int popupID, engine::GameObject* go, int textID, const char* table) {
  LocalizationManager* texts = Services::L10n();
  if (!texts) return;
  bool exists = false;
  const auto text = texts->GetText<T>(textID, exists);
  if (!exists) {
    engine::Log::Warning("Popup " + std::to_string(popupID) + ": no text " + std::to_string(textID) + " (" + table +
                         "); the template's stays");
    return;
  }
  auto* label = go ? go->GetComponent<engine::TextMesh>() : nullptr;
  if (label && text) label->text = *text;
}

}  // namespace

engine::GameObject* PopupController::Child(const std::string& name) {
  if (children().Contains(name)) return children().At(name);
  engine::Log::Warning("Popup '" + gameObject().name() + "': the template has no \"" + name + "\"");
  return nullptr;
}

void PopupController::Awake() {
  animator = &gameObject();
  avatar = Child("AvatarIcon");
  mainText = Child("MainText");
  taskIcon = Child("TaskIcon");
  taskText = Child("TaskText");
  button = Child("Button");
  // Made for one showing, it waits hidden until the queue opens it.
  gameObject().SetActive(false);
}

void PopupController::OnDestroy() {
  // The icon left the popup for the HUD; it must not outlive the popup that times it.
  if (engine::GameObject* icon = flyingIcon_.Get()) gameObject().engine().Destroy(icon);
}

void PopupController::ShowSprite(engine::GameObject* go, const std::string& path) {
  auto* image = go ? go->GetComponent<engine::Image>() : nullptr;
  if (!image) return;
  if (!gameObject().engine().resources().Exists(path)) {
    engine::Log::Warning("Popup " + std::to_string(id) + ": no sprite '" + path + "'; the template's picture stays");
    return;
  }
  image->sprite = path;
}

void PopupController::OpenPopup() {
  if (id == 0) return;
  gameObject().SetActive(true);
  pdata = Services::Require(&Global::Dictionary, "Dictionary").GetRowData<DictTypes::Popups>(id);
  ShowSprite(avatar.Get(), SpritesCatalog::Folders::chars + pdata->icon.value_or(""));
  ShowText<L10nTypes::Popups>(id, mainText.Get(), pdata->main_text_id, "L10nTypes.Popups");
  ShowTask();
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("IsReady", true);
  PopupActionListeners.Invoke("opened", *this);
  if (SimpleAudioManager* audio = Services::SimpleAudioManager()) audio->PlayOneShot("popup");
}

void PopupController::HideTask() {
  targetData = nullptr;
  if (engine::GameObject* task = Child("Task")) task->SetActive(false);
  if (engine::GameObject* text = mainText.Get()) {
    // The template's label is unrotated and unscaled: its own space is its parent's units.
    glm::vec3 at = text->transform().localPosition();
    at.y -= kMainTextDrop;
    text->transform().SetLocalPosition(at);
  }
}

void PopupController::ShowTask() {
  if (pdata->target_id <= 0) {
    HideTask();
    return;
  }
  bool exists = false;
  auto task = Services::Require(&Global::Dictionary, "Dictionary").GetRowData<DictTypes::Targets>(pdata->target_id, exists);
  if (!exists) {
    // Shown as a popup without a task, so its close still moves the story on.
    engine::Log::Warning("Popup " + std::to_string(id) + ": no task " + std::to_string(pdata->target_id) +
                         " (DictTypes.Targets); shown without it");
    HideTask();
    return;
  }
  targetData = task;
  ShowText<L10nTypes::Targets>(id, taskText.Get(), task->target_text_id, "L10nTypes.Targets");
  const std::string& folder = TargetType::IsItem(task->target_type) ? SpritesCatalog::Folders::equip : SpritesCatalog::Folders::targets;
  ShowSprite(taskIcon.Get(), folder + task->target_icon.value_or(""));
  if (engine::GameObject* icon = taskIcon.Get()) {
    const auto* label = taskText.Get() ? taskText.Get()->GetComponent<engine::TextMesh>() : nullptr;
    const float width = label ? label->preferredWidth() : 0.0f;
    // Just left of the task text, which is centred on the same origin.
    icon->transform().SetLocalPosition(glm::vec3(-width * 0.5f - kIconGap, 0.0f, 0.0f));
  }
}

void PopupController::OnButtonPress() {
  if (closing_) return;
  engine::GameObject* b = button.Get();
  auto* a = b ? b->GetComponent<engine::Animator>() : nullptr;
  if (!a) {
    engine::Log::Warning("Popup " + std::to_string(id) + ": its \"Button\" has no animator to play \"ButtonPress\"");
    return;
  }
  a->Play("ButtonPress");
}

void PopupController::OnButtonAnimation(std::string phase) {
  if (phase == "ended") ClosePopup();
}

void PopupController::ClosePopup() {
  // A double tap ends the press twice: one close, or the queue would move on twice.
  if (closing_) return;
  closing_ = true;
  if (targetData && targetData->target_type == TargetType::ReachPlace) MoveTaskIcon();
  if (auto* a = gameObject().GetComponent<engine::Animator>()) a->SetBool("IsUsed", true);
}

void PopupController::MoveTaskIcon() {
  engine::GameObject* icon = taskIcon.Get();
  engine::GameObject* gui = gameObject().engine().Find("GUI Layer");
  if (!icon || !gui) {
    engine::Log::Warning("Popup " + std::to_string(id) + ": no task icon or \"GUI Layer\"; the icon stays");
    return;
  }
  icon->SetParent(gui, true);
  flyingIcon_ = icon;
  if (auto* clip = icon->GetComponent<engine::Animation>()) clip->Play();
  waitBeforDestroy = kFlightDestroyWait;
  engine::Rect area;
  if (auto* rt = gui->GetComponent<engine::RectTransform>()) area = rt->SyncChain();
  const glm::vec3 target(area.max().x - kIconInset, area.max().y - kIconInset, 0.0f);
  Transition::completedEvent.Add(IconListener());
  StartRoutine(Transition::MoveLocal(&icon->transform(), target, kIconFlight, kIconWait));
}

TransitionEvent PopupController::IconListener() {
  // Built by hand: the field `id` hides the object id TransitionEvent's receiver form reads.
  const engine::ObjectId self = engine::Object::id();
  auto op = &PopupController::OnTaskIconMoved;
  return TransitionEvent(ListenerKey::Of(self, op), [self, op](const std::string& name, engine::GameObject* obj) {
    if (auto* receiver = dynamic_cast<PopupController*>(engine::Object::Resolve(self))) (receiver->*op)(name, obj);
  });
}

void PopupController::OnTaskIconMoved(const std::string& transName, engine::GameObject* obj) {
  (void)transName;  // any tween of the icon counts
  if (!obj || obj != taskIcon.Get()) return;
  Transition::completedEvent.Remove(IconListener());
  PerformWithDelay(kIconLinger, [this] {
    if (engine::GameObject* icon = flyingIcon_.Get()) gameObject().engine().Destroy(icon);
    flyingIcon_ = nullptr;
  });
}

void PopupController::OnAnimationClose(std::string phase) {
  if (phase != "ended" || closedReported_) return;
  closedReported_ = true;
  PopupActionListeners.Invoke("closed", *this);
}

void PopupController::DestroyPopup() {
  engine::Engine& engine = gameObject().engine();
  if (waitBeforDestroy <= 0.0f) {
    engine.Destroy(&gameObject());
    return;
  }
  // The flying icon's tween and its timer run on this component: keep it until they are done.
  PerformWithDelay(waitBeforDestroy, [this] { gameObject().engine().Destroy(&gameObject()); });
}
