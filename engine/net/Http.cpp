/*
 * Runs HTTP requests on one libcurl multi handle. Send puts a Transfer in transfers_, or in ready_
 * when its address is refused. Poll drives curl, takes the finished transfers out, releases their
 * curl handles and then calls the completions. Settle drives curl the same way but parks what
 * finished in ready_ for the next Poll. Once sent, a Transfer is owned by transfers_, ready_,
 * delivering_ or the batch inside Poll, and Cancel looks through the first three.
 */
#include "engine/net/Http.hpp"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/net/CurlLibrary.hpp"

namespace engine {

Http& Engine::http() {
  if (auto* h = FindSystem<Http>()) return *h;
  throw std::logic_error("this engine has no HTTP system");
}

// curl holds raw pointers to this object and into its body, reply and error, so it must stay at
// one heap address until Release. Moving the unique_ptr is fine; moving the Transfer is not.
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
// curl's write callback, called once per chunk. Returning anything but the full byte count makes
// curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}
}  // namespace

Http::Http() = default;

Http::~Http() {
  // The easy handles must leave the multi handle before it is cleaned up below.
  for (auto& [id, t] : transfers_) Release(*t);
  transfers_.clear();
  if (multi_) CurlLibrary::Get()->multi_cleanup(static_cast<CURLM*>(multi_));
}

// Clears what it frees, so a second call does nothing: Poll releases again what Settle already
// released. The header list goes last because curl does not copy it.
void Http::Release(Transfer& t) {
  // A transfer has a handle or headers only when the library loaded.
  const CurlLibrary* curl = CurlLibrary::Get();
  if (t.easy) {
    curl->multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl->easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  if (t.headers) curl->slist_free_all(t.headers);
  t.headers = nullptr;
}

HttpRequestId Http::Send(const HttpRequest& request, Handle<Object> owner, Completion done) {
  auto t = std::make_unique<Transfer>();
  t->id = nextId_++;
  t->owner = owner;
  // Generation 0 counts as no owner. Deliver needs this flag to tell a request without an owner
  // from one whose owner is gone.
  t->hasOwner = owner.id().generation != 0;
  t->done = std::move(done);
  // Searching backwards from position 0 can match only at the very start, so this is a starts-with
  // test.
  if (!allowedPrefix_.empty() && request.url.rfind(allowedPrefix_, 0) != 0) {
    t->response.error = "refused: '" + request.url + "' is outside '" + allowedPrefix_ + "'";
    HttpRequestId id{t->id};
    ready_.push_back(std::move(t));
    return id;
  }
  const CurlLibrary* curl = CurlLibrary::Get();
  if (!curl) {  // fails at the next Poll, as a request that could not connect does
    t->response.error = CurlLibrary::error();
    HttpRequestId id{t->id};
    transfers_.emplace(t->id, std::move(t));
    return id;
  }
  if (!multi_) multi_ = curl->multi_init();
  t->easy = curl->easy_init();
  CURL* e = t->easy;
  curl->easy_setopt(e, CURLOPT_URL, request.url.c_str());
  curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  curl->easy_setopt(e, CURLOPT_MAXREDIRS, 0L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // Seconds become whole milliseconds: 2.5 gives 2500. Left unset, curl puts no limit on the
  // exchange.
  if (request.timeoutSeconds > 0.0)
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000.0));
  curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Collect);
  curl->easy_setopt(e, CURLOPT_WRITEDATA, &t->reply);
  curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  // Lets PerformTransfers get from a curl message back to this Transfer.
  curl->easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (request.method == HttpRequest::Method::Post) {
    t->body = request.body;
    curl->easy_setopt(e, CURLOPT_POST, 1L);
    curl->easy_setopt(e, CURLOPT_POSTFIELDS, t->body.c_str());
    // With the size given, curl does not look for a terminating zero, so a body containing zero
    // bytes is sent whole.
    curl->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    if (!request.contentType.empty())
      t->headers = curl->slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
    t->headers = curl->slist_append(t->headers, "Expect:");  // the body goes at once
    curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  } else {
    curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  curl->multi_add_handle(static_cast<CURLM*>(multi_), e);
  // Copied out first, because t is null after the move.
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
  // Nothing in ready_ still holds a curl handle: refused requests never had one and Settle
  // releases the others. Erasing is enough.
  if (auto it = std::find_if(ready_.begin(), ready_.end(), [&](const auto& t) { return t->id == id.value; }); it != ready_.end()) {
    ready_.erase(it);
    return;
  }
  // Deliver is looping over this vector, so the entry stays and only loses its completion.
  for (auto& t : delivering_)
    if (t && t->id == id.value) t->done = nullptr;
}

void Http::Poll() {
  if (transfers_.empty() && ready_.empty()) return;
  std::vector<std::unique_ptr<Transfer>> finished;
  // The swap also leaves ready_ empty, so a request refused during a callback waits for the next
  // Poll.
  finished.swap(ready_);  // settled or refused since the last Poll, first
  if (!transfers_.empty()) {
    if (const CurlLibrary* curl = CurlLibrary::Get()) PerformTransfers(*curl, finished);
    else FailAll(finished);
  }
  for (auto& t : finished) Release(*t);  // msg pointers are not used past this point
  if (finished.empty()) return;
  Deliver(finished);
}

// Without the library no transfer ever started: each fails with the reason, in sent order.
void Http::FailAll(std::vector<std::unique_ptr<Transfer>>& finished) {
  for (auto& [id, t] : transfers_) finished.push_back(std::move(t));
  transfers_.clear();
  // The map has no useful order, but ids rise with each Send. Refused requests already in the
  // batch are sorted in too.
  std::sort(finished.begin(), finished.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
}

void Http::PerformTransfers(const CurlLibrary& curl, std::vector<std::unique_ptr<Transfer>>& finished) {
  if (!multi_) return;
  CURLM* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl.multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl.multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* raw = nullptr;
    curl.easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
    if (!raw) continue;
    auto it = transfers_.find(raw->id);
    if (it == transfers_.end()) continue;
    HttpResponse& r = raw->response;
    const CURLcode code = msg->data.result;
    // CURLE_OK means a reply came, whatever its status: a 404 lands here with status 404 and an
    // empty error.
    if (code == CURLE_OK) {
      curl.easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &r.status);
      r.body = std::move(raw->reply);
    } else {
      // The transfer's own buffer has the more detailed text; when curl left it empty, the general
      // text for the code is used.
      r.error = raw->error[0] ? raw->error : curl.easy_strerror(code);
      r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    }
    finished.push_back(std::move(it->second));
    transfers_.erase(it);
  }
}

void Http::Deliver(std::vector<std::unique_ptr<Transfer>>& finished) {
  // Callbacks may send or cancel; a cancel of a request in this batch still takes effect.
  delivering_.swap(finished);
  for (std::size_t i = 0; i < delivering_.size(); ++i) {
    Transfer& t = *delivering_[i];
    if (!t.done) continue;
    // Checked just before each call, so an owner destroyed by an earlier completion of this batch
    // is noticed.
    if (t.hasOwner && !t.owner.Get()) continue;
    // Moved out so that a completion cancelling its own request does not destroy the function
    // while it runs.
    Completion done = std::move(t.done);
    t.done = nullptr;
    Engine::Guard(nullptr, "HTTP completion", [&] { done(t.response); });
  }
  delivering_.clear();
}

bool Http::Settle(int maxMilliseconds) {
  const CurlLibrary* curl = CurlLibrary::Get();
  if (transfers_.empty()) return true;
  if (!curl) return true;  // nothing went on the wire; the next Poll fails them all with the reason
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::milliseconds(std::max(0, maxMilliseconds));
  while (true) {
    // New arrivals are appended to ready_, so only entries from this index on need releasing.
    const std::size_t before = ready_.size();
    PerformTransfers(*curl, ready_);
    for (std::size_t i = before; i < ready_.size(); ++i) Release(*ready_[i]);
    if (transfers_.empty()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    // Tested after a round of work, so a limit of 0 still advances the transfers once.
    if (left <= 0) return false;
    // Waits in slices: with 25 ms left, the rounds wait at most 10, 10 and 5 ms.
    Wait(static_cast<int>(std::min<long long>(left, 10)));
  }
}

void Http::Wait(int maxMilliseconds) {
  // multi_poll sleeps for the full time even without sockets to watch, so an idle service returns
  // here.
  if (!multi_ || transfers_.empty() || maxMilliseconds <= 0) return;
  CurlLibrary::Get()->multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, maxMilliseconds, nullptr);
}

}  // namespace engine
