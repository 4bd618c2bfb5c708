/*
 * Shows the landed star's gold child, then tells EventActivated's listeners.
 */
#include "ui/windows/RaidStar.hpp"

void RaidStar::Activate() {
  children().At("GoldStar")->gameObject().SetActive(true);
  EventActivated.Invoke(*this);
}
