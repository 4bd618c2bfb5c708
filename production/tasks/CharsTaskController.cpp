/*
 * Selecting a character only stores its key, replacing the previous one; nothing is redrawn.
 */
#include "production/tasks/CharsTaskController.hpp"

void CharsTaskController::SelectTarget(const std::string& charName) { selectedCharName = charName; }
