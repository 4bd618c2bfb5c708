/*
 * Keeps the ids of its own undelivered requests in sent_, so that it can cancel them on
 * destruction and ignore ids that are not its own.
 */
#include "engine/net/AsyncHttpClient.hpp"

#include <algorithm>
#include <memory>

namespace engine {

AsyncHttpClient::~AsyncHttpClient() {
  for (HttpRequestId id : sent_) http_.Cancel(id);
}

HttpRequestId AsyncHttpClient::Get(const std::string& url, Handle<Object> owner, Http::Completion done) {
  HttpRequest request;
  request.method = HttpRequest::Method::Get;
  request.url = url;
  request.timeoutSeconds = timeoutSeconds;
  // The completion needs the id, but Send returns it only after taking the completion, so both
  // share a heap slot filled afterwards.
  auto id = std::make_shared<HttpRequestId>();
  // The client cancels its requests when it goes, so the completion never sees it dead.
  *id = http_.Send(request, owner, [this, id, done = std::move(done)](const HttpResponse& r) {
    std::erase(sent_, *id);
    if (done) done(r);
  });
  sent_.push_back(*id);
  return *id;
}

void AsyncHttpClient::Cancel(HttpRequestId id) {
  const auto it = std::find(sent_.begin(), sent_.end(), id);
  if (it == sent_.end()) return;
  sent_.erase(it);
  http_.Cancel(id);
}

}  // namespace engine
