// The current-task block (slid on when a story popup with a target closes or a target is done,
// slid off a few seconds later) and the tutorial finger after popup 24.
#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManager.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "level/story/TargetType.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/TaskSlide.hpp"

namespace {

// World x of the block, in canvas units before the GUI scale.
constexpr float kShownX = 560.0f;
constexpr float kHiddenX = -890.0f;
constexpr float kHideAfterPopup = 4.0f;      // seconds
constexpr float kHideAfterCompletion = 3.0f;
constexpr float kTaskButtonBack = 1.0f;
constexpr float kFingerTap = 3.0f;
constexpr float kFingerGone = 4.0f;
constexpr int kTutorialPopup = 24;

// The kinds whose icon is an item picture.

engine::TextMesh* LabelOf(const engine::Handle<engine::GameObject>& go) {
  engine::GameObject* o = go.Get();
  return o ? o->GetComponent<engine::TextMesh>() : nullptr;
}

void SetSprite(const engine::Handle<engine::GameObject>& go, const std::string& sprite) {
  if (engine::GameObject* o = go.Get())
    if (auto* image = o->GetComponent<engine::Image>()) image->sprite = sprite;
}

void SetShown(const engine::Handle<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* o = go.Get()) o->SetActive(shown);
}

}  // namespace

int Odin::WriteTaskCounter() {
  DataManager* metrics = Services::Metrics();
  if (!metrics) return 0;
  int open = 0;
  for (const auto& row : metrics->GetTableData<MetricsTypes::Targets>())
    if (row->completed == 0) ++open;
  if (auto* label = LabelOf(taskCounter)) label->text = std::to_string(open);
  return open;
}

bool Odin::FillTaskBlock(int dictTargetId) {
  // The avatar: the sender of an open progress row of this target, met while the open rows are
  // counted; the last such row wins, and with none the avatar keeps its picture.
  if (DataManager* metrics = Services::Metrics()) {
    for (const auto& row : metrics->GetTableData<MetricsTypes::Targets>()) {
      const std::string sender = row->sender.value_or("");
      if (row->completed != 0 || row->target_dict_id != dictTargetId || sender.empty()) continue;
      engine::Log::Info("SENDER: " + sender);
      SetSprite(taskAvatar, "characters/" + sender);
    }
  }
  std::shared_ptr<DictTypes::Targets> target;
  if (DataManager* dictionary = Services::Dictionary()) {
    bool exists = false;
    target = dictionary->GetRowData<DictTypes::Targets>(dictTargetId, exists);
    if (!exists) {
      target = nullptr;
      engine::Log::Warning("Odin: no Targets row " + std::to_string(dictTargetId) + ", the task block stays as it is");
    }
  }
  // The text row has the target's own id (not target_text_id).
  if (target) {
    if (LocalizationManager* l10n = Services::L10n()) {
      bool exists = false;
      const auto text = l10n->GetText<L10nTypes::Targets>(dictTargetId, exists);
      if (exists)
        target->target_text = text.value_or("");
      else
        engine::Log::Warning("Odin: no Targets text " + std::to_string(dictTargetId) + ", the task text is not refreshed");
    }
  }
  WriteTaskCounter();
  if (!target) return false;
  const std::string text = target->target_text.value_or("");
  if (auto* label = LabelOf(taskText); label && !text.empty()) label->text = text;
  const std::string icon = target->target_icon.value_or("");
  if (icon.empty()) {
    SetShown(taskIcon, false);
    return true;
  }
  SetSprite(taskIcon, (TargetType::IsItem(target->target_type) ? "Equipment/" : "targets/") + icon);
  SetShown(taskIcon, true);
  return true;
}

void Odin::updateTaskPopup(std::shared_ptr<PopupEvent> currentTarget) {
  SetShown(taskCheckImage, false);
  SetSprite(taskBlock, taskOrd);
  if (!currentTarget || currentTarget->action != PopupEvent::Actions::Close) return;
  if (!currentTarget->popupData || currentTarget->popupData->target_id < 1) return;
  // A target the static data lacks leaves the block where it is, as a popup without a task.
  if (!FillTaskBlock(currentTarget->popupData->target_id)) return;
  taskBlockXto = kShownX * guiScaleValue;
  hideTaskButton();
  // Never cancelled: a later update inside the wait is slid off by this one.
  Invoke("hideTask", kHideAfterPopup);
}

void Odin::UpdateTasksOnTarget(std::shared_ptr<TargetEvent> ev) {
  WriteTaskCounter();
  if (!ev || ev->status != TargetEvent::Status::Completed) return;
  SetShown(taskCheckImage, true);
  SetSprite(taskBlock, taskDone);
  if (ev->targetID < 1) return;
  if (!FillTaskBlock(ev->targetID)) return;
  taskBlockXto = kShownX * guiScaleValue;
  hideTaskButton();
  Invoke("hideTask", kHideAfterCompletion);
}

// At GUI scale 0 (before the game-started step) the target is 0: no motion.
void Odin::showTask() {
  taskBlockXto = kShownX * guiScaleValue;
  hideTaskButton();
}

void Odin::hideTask() {
  taskBlockXto = kHiddenX * guiScaleValue;
  Invoke("showTaskButton", kTaskButtonBack);
}

void Odin::showTaskButton() { SetShown(taskButton, true); }

void Odin::hideTaskButton() { SetShown(taskButton, false); }

void Odin::PopupStatusListner(std::shared_ptr<PopupEvent> ev) {
  if (!ev || ev->popupID != kTutorialPopup || ev->action != PopupEvent::Actions::Close) return;
  engine::GameObject* button = gameObject().engine().Find("UpgradeButton");
  if (!button) return;
  glm::vec2 size(0.0f);
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) size = glm::vec2(rect->rect().width, rect->rect().height);
  engine::GameObject* finger = fingerObj.Get();
  if (!finger) return;
  finger->SetActive(true);
  fingerStart_ = glm::vec3(size.x * 0.5f, -size.y * 0.5f, 0.0f);
  finger->transform().SetLocalPosition(fingerStart_);
  auto* move = finger->GetComponent<SimpleObjectMove>();
  if (!move) move = finger->AddComponent<SimpleObjectMove>();
  move->smoothTime = 0.5f;
  const glm::vec3 to = button->transform().localPosition();
  move->targetLocalX = Utils::SaturatingInt(to.x);
  move->targetLocalY = Utils::SaturatingInt(to.y);
  // Stopping the playback: the finger's controller back at its default state, no tap playing.
  if (auto* animator = finger->GetComponent<engine::Animator>()) animator->Reset();
  Invoke("fingerClick", kFingerTap);
  Invoke("fingerHide", kFingerGone);
}

void Odin::fingerClick() {
  if (engine::GameObject* finger = fingerObj.Get())
    if (auto* animator = finger->GetComponent<engine::Animator>()) animator->Play("ButtonTapVer2");
}

void Odin::fingerHide() {
  engine::GameObject* finger = fingerObj.Get();
  if (!finger) return;
  if (auto* animator = finger->GetComponent<engine::Animator>()) animator->Reset();
  finger->transform().SetLocalPosition(fingerStart_);
  finger->SetActive(false);
}

void Odin::StepTaskBlock() {
  if (taskBlockXto == 0.0f) return;
  engine::GameObject* block = taskBlock.Get();
  if (!block || !std::isfinite(taskBlockXto)) {
    engine::Log::Warning(block ? "Odin: the task block's target is not a number, the slide ends"
                               : "Odin: taskBlock is not set, the slide ends");
    taskBlockXto = 0.0f;
    return;
  }
  engine::Transform& t = block->transform();
  if (t.position().x == taskBlockXto) {
    taskBlockXto = 0.0f;
    return;
  }
  const TaskSlide::Landing landing =
      TaskSlide::Step(t, taskBlockXto, buttonVelocity, smoothTime, gameObject().engine().time().deltaTime);
  // Where the parents' transform cannot hold the exact x, the nearest place is the arrival.
  if (landing == TaskSlide::Landing::Nearest) taskBlockXto = 0.0f;
}
