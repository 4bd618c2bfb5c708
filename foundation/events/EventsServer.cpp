#include "foundation/events/EventsServer.hpp"

#include <algorithm>

#include "engine/device/Device.hpp"

void EventsServer::Awake() {
  if (deviceId.empty() && !(waypointTraceMutedDevices.empty() && routeTraceMutedDevices.empty()))
    deviceId = engine::Device::deviceUniqueIdentifier();
}

void EventsServer::ThrowNoHost(const std::string& eventName) {
  throw EventsServerException("Event host of " + eventName + " is not detected");
}

bool EventsServer::DeviceListed(const std::vector<std::string>& devices) const {
  return std::find(devices.begin(), devices.end(), deviceId) != devices.end();
}

std::size_t EventsServer::NextEventSlot() {
  static std::size_t next = 0;
  return next++;
}
