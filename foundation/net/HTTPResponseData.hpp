#pragma once
// A game-service reply as the caller gets it: how the exchange went, and the service's
// own verdict ("result") and payload ("data").
#include <optional>
#include <string>

enum class HTTPRequestStatus : int { OK = 0, NoConnection = 1, ServerNotResponding = 2, BadRequest = 3 };

const char* HTTPRequestStatusName(HTTPRequestStatus status);

struct HTTPResponseData {
  HTTPRequestStatus status = HTTPRequestStatus::OK;
  int result = 0;
  std::optional<std::string> data;
};
