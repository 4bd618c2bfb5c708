#include "ui/popups/PopupsManager.hpp"

#include "ui/popups/PopupController.hpp"

void PopupsManager::Awake() {}
void PopupsManager::OnPopupRequest(std::shared_ptr<PopupEvent> ev) { (void)ev; }
void PopupsManager::ShowPopup(int popupID) { (void)popupID; }
void PopupsManager::ShowNext() {}
void PopupsManager::OnPopupAction(const std::string& actionName, PopupController& pc) {
  (void)actionName;
  (void)pc;
}
void PopupsManager::TryShowRateGameWindow(int scenarioID) { (void)scenarioID; }
void PopupsManager::OnHeroEvent(std::shared_ptr<HeroEvent> ev) { (void)ev; }
