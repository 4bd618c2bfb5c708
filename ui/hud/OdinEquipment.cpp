#include "ui/hud/Odin.hpp"

void Odin::updateCurrentWeaponDurability(bool isHit) { (void)isHit; }

void Odin::onDressingEvent(std::shared_ptr<DressingEvent> ev) { (void)ev; }

void Odin::onUseWeaponEvent(std::shared_ptr<UseWeaponEvent> ev) { (void)ev; }

void Odin::setMaxClip() {}

void Odin::dressingEvent() {}

void Odin::showEnemyHP(std::shared_ptr<EnemyHPEvent> ev) { (void)ev; }

void Odin::useInventoryItem(int coloreType) { (void)coloreType; }

void Odin::GivePrizeListener(std::shared_ptr<PrizeEvent> ev) { (void)ev; }

void Odin::showInfoBlock(std::shared_ptr<InfoShowEvent> ev) { (void)ev; }

void Odin::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) { (void)ev; }
