#include "ui/hud/Odin.hpp"

void Odin::updateTaskPopup(std::shared_ptr<PopupEvent> currentTarget) { (void)currentTarget; }

void Odin::UpdateTasksOnTarget(std::shared_ptr<TargetEvent> ev) { (void)ev; }

void Odin::showTask() {}

void Odin::hideTask() {}

void Odin::showTaskButton() {}

void Odin::hideTaskButton() {}

void Odin::PopupStatusListner(std::shared_ptr<PopupEvent> ev) { (void)ev; }

void Odin::fingerClick() {}

void Odin::fingerHide() {}

void Odin::StepTaskBlock() {}
