#include "foundation/events/EventsServer.hpp"

#include <algorithm>

#include "engine/device/Device.hpp"

void EventsServer::Awake() {
  if (deviceId.empty() && !(waypointTraceMutedDevices.empty() && routeTraceMutedDevices.empty()))
    deviceId = engine::Device::deviceUniqueIdentifier();
}

// Another bus may come to live at this address: what it remembered must not pass for its own.
EventsServer::~EventsServer() { ++eventHostEpoch; }

void EventsServer::ThrowNoHost(const std::string& eventName) {
  throw EventsServerException("Event host of " + eventName + " is not detected");
}

bool EventsServer::DeviceListed(const std::vector<std::string>& devices) const {
  return std::find(devices.begin(), devices.end(), deviceId) != devices.end();
}

