#pragma once
// A long-lived client object over the engine's web layer with its own time-out, for callers
// that keep one client for all their requests. Requests still running when it goes are
// cancelled.
#include <vector>

#include "engine/net/Http.hpp"

namespace engine {

class AsyncHttpClient {
 public:
  explicit AsyncHttpClient(Http& http, double timeoutSeconds = 100.0) : timeoutSeconds(timeoutSeconds), http_(http) {}
  ~AsyncHttpClient();
  AsyncHttpClient(const AsyncHttpClient&) = delete;
  AsyncHttpClient& operator=(const AsyncHttpClient&) = delete;

  double timeoutSeconds;

  HttpRequestId Get(const std::string& url, Handle<Object> owner, Http::Completion done);
  // Stops one of this client's running requests; its completion is not called. Ids that are
  // not running (finished, cancelled, another client's or none) are ignored.
  void Cancel(HttpRequestId id);

 private:
  Http& http_;
  std::vector<HttpRequestId> sent_;
};

}  // namespace engine
