#include "engine/net/Http.hpp"

#include <curl/curl.h>

#include <stdexcept>

#include "engine/core/Engine.hpp"

namespace engine {

Http& Engine::http() {
  if (auto* h = FindSystem<Http>()) return *h;
  throw std::logic_error("this engine has no HTTP system");
}

struct Http::Transfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;  // curl reads the post body from here, so it must outlive the transfer
  std::string reply;
  char error[CURL_ERROR_SIZE] = {};
  Handle<Object> owner;
  bool hasOwner = false;
  Completion done;
  HttpResponse response;
};

namespace {
size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}
}  // namespace

Http::Http() = default;

Http::~Http() {
  for (auto& [id, t] : transfers_) Release(*t);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void Http::Release(Transfer& t) {
  if (t.easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  curl_slist_free_all(t.headers);
  t.headers = nullptr;
}

HttpRequestId Http::Send(const HttpRequest& request, Handle<Object> owner, Completion done) {
  if (!multi_) multi_ = curl_multi_init();
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->owner = owner;
  t->hasOwner = owner.id().generation != 0;
  t->done = std::move(done);
  t->easy = curl_easy_init();
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 0L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.timeoutSeconds > 0.0)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->reply);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (request.method == HttpRequest::Method::Post) {
    t->body = request.body;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    if (!request.contentType.empty())
      t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // the body goes at once
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  curl_multi_add_handle(static_cast<CURLM*>(multi_), e);
  HttpRequestId id{t->id};
  transfers_.emplace(t->id, std::move(t));
  return id;
}

void Http::Cancel(HttpRequestId id) {
  if (auto it = transfers_.find(id.value); it != transfers_.end()) {
    Release(*it->second);
    transfers_.erase(it);
    return;
  }
  for (auto& t : delivering_)
    if (t && t->id == id.value) t->done = nullptr;
}

void Http::Poll() {
  if (!multi_ || transfers_.empty()) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  std::vector<std::unique_ptr<Transfer>> finished;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    if (!raw) continue;
    auto it = transfers_.find(raw->id);
    if (it == transfers_.end()) continue;
    HttpResponse& r = raw->response;
    const CURLcode code = msg->data.result;
    if (code == CURLE_OK) {
      curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.body = std::move(raw->reply);
    } else {
      r.error = raw->error[0] ? raw->error : curl_easy_strerror(code);
      r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    }
    finished.push_back(std::move(it->second));
    transfers_.erase(it);
  }
  for (auto& t : finished) Release(*t);  // msg pointers are not used past this point
  if (finished.empty()) return;

  // Callbacks may send or cancel; a cancel of a request in this batch still takes effect.
  delivering_.swap(finished);
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    Transfer& t = *delivering_[i];
    if (!t.done) continue;
    if (t.hasOwner && !t.owner.Get()) continue;
    Completion done = std::move(t.done);
    t.done = nullptr;
    Engine::Guard(nullptr, "HTTP completion", [&] { done(t.response); });
  }
  delivering_.clear();
}

void Http::Wait(int maxMilliseconds) {
  if (!multi_ || transfers_.empty() || maxMilliseconds <= 0) return;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace engine
