/*
 * Gives the same fixed identifier text on every call.
 */
#include "foundation/scenes/DeviceIdentifier.hpp"

std::string DeviceIdentifier() { return "headless"; }
