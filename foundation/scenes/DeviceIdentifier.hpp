#pragma once
#include <string>

// The device's unique identifier, for the loader's log line.
std::string DeviceIdentifier();
