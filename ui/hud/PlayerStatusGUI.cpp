#include "ui/hud/PlayerStatusGUI.hpp"

void PlayerStatusGUI::Start() {}
void PlayerStatusGUI::onDressingEvent(std::shared_ptr<DressingEvent> ev) { (void)ev; }
void PlayerStatusGUI::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) { (void)ev; }
void PlayerStatusGUI::updateVitalState() {}
void PlayerStatusGUI::returnFoodBar() {}
void PlayerStatusGUI::returnHealthBar() {}
void PlayerStatusGUI::setHP(float valueHealth) { (void)valueHealth; }
