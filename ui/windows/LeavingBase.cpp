#include "ui/windows/LeavingBase.hpp"

#include "engine/core/GameObject.hpp"

void LeavingBase::showBaseWarningWindow(bool isFood) {
  isFoodWindow = isFood;
  gameObject().SetActive(true);
}
