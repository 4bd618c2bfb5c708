#include "ui/popups/PopupController.hpp"

void PopupController::Awake() {}
void PopupController::OpenPopup() {}
void PopupController::OnButtonPress() {}
void PopupController::OnButtonAnimation(std::string phase) { (void)phase; }
void PopupController::ClosePopup() {}
void PopupController::MoveTaskIcon() {}
void PopupController::OnTaskIconMoved(const std::string& transName, engine::GameObject* obj) {
  (void)transName;
  (void)obj;
}
void PopupController::OnAnimationClose(std::string phase) { (void)phase; }
void PopupController::DestroyPopup() {}
