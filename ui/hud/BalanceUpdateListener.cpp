#include "ui/hud/BalanceUpdateListener.hpp"

void BalanceUpdateListener::Start() {}
void BalanceUpdateListener::OnBalanceUpdate(std::shared_ptr<UpdateBalanceEvent> ev) { (void)ev; }
