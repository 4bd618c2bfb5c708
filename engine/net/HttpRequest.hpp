#pragma once
// One HTTP exchange as the engine's web layer sees it: what to send, and what came back.
// A transport failure (no connection, time-out, TLS refusal) never carries an HTTP status.
#include <cstdint>
#include <string>

namespace engine {

struct HttpRequest {
  enum class Method { Get, Post };
  Method method = Method::Get;
  std::string url;
  std::string body;         // Post only, sent whole with its length
  std::string contentType;  // Post only
  double timeoutSeconds = 30.0;  // whole exchange; 0 or less waits for ever
};

struct HttpResponse {
  long status = 0;     // HTTP status; 0 when no reply came
  std::string body;
  std::string error;   // transport failure text, empty when a reply came
  bool timedOut = false;
  bool IsTransportError() const { return !error.empty(); }
};

struct HttpRequestId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const HttpRequestId&) const = default;
};

}  // namespace engine
