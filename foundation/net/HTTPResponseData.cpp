/*
 * Turns a request status into fixed text; a value outside the four enumerators, such as a cast
 * integer, gives "Unknown".
 */
#include "foundation/net/HTTPResponseData.hpp"

const char* HTTPRequestStatusName(HTTPRequestStatus status) {
  switch (status) {
    case HTTPRequestStatus::OK: return "OK";
    case HTTPRequestStatus::NoConnection: return "NoConnection";
    case HTTPRequestStatus::ServerNotResponding: return "ServerNotResponding";
    case HTTPRequestStatus::BadRequest: return "BadRequest";
  }
  return "Unknown";
}
