/*
 * Runs an HTTP listener on the loopback address and records the exchanges it handles, so that a
 * play can report them. Start binds the port first, then launches the listening thread and waits
 * for its loop to run. From there worker threads call Answer, which picks a reply and appends the
 * request to a list under the mutex. The caller's thread sets the time and frame and drains the
 * list under that same mutex. Those calls do nothing until Start has succeeded, so a server time
 * or frame set earlier is not kept.
 */
#include "app/play/PlayService.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <tuple>

namespace play {

namespace {
constexpr const char* kServerTimePath = "/valdra/test.php";
constexpr const char* kServicePrefix = "/valdra/";
constexpr const char* kPhp = ".php";

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the unsigned subtraction would wrap for a string shorter
  // than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

struct PlayService::Server {
  explicit Server(std::size_t maxRequests) : maxRequests(maxRequests) {}
  const std::size_t maxRequests;
  httplib::Server http;
  std::thread thread;
  std::atomic<bool> done{false};  // the server loop has returned
  std::mutex mutex;  // guards everything below
  std::optional<std::int64_t> serverTime;
  std::uint64_t frame = 0;
  std::size_t received = 0;  // every request of the play, kept or refused
  std::size_t refused = 0;   // past kMaxRequests, since the last TakeRequests
  std::vector<Request> kept;

  void Answer(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    // The count runs over the server's whole life and TakeRequests does not reset it. With a bound
    // of 2, the third request gets 503 and raises refused to 1, even if the first two were already
    // taken.
    if (++received > maxRequests) {
      ++refused;
      res.status = 503;
      return;
    }
    if (req.method == "GET" && req.path == kServerTimePath && req.get_param_value("type") == "server_time") {
      if (serverTime) {
        res.status = 200;
        res.set_content("{\"result\":1,\"server_time\":" + std::to_string(*serverTime) + "}", "application/json");
      } else {
        res.status = 503;
        res.set_content("no server time", "text/plain");
      }
    } else if (req.method == "POST" && req.path.rfind(kServicePrefix, 0) == 0 && EndsWith(req.path, kPhp)) {
      res.status = 200;
      res.set_content("{\"result\":1,\"data\":\"\"}", "application/json");
    } else {
      res.status = 404;
    }
    // Stored last, so that the entry carries the status chosen above.
    kept.push_back({req.method, req.target.empty() ? req.path : req.target, req.body, res.status, frame});
  }
};

PlayService::PlayService(std::size_t maxRequests) : maxRequests_(maxRequests) {}

PlayService::~PlayService() { Stop(); }

bool PlayService::Start() {
  if (server_) return true;
  auto s = std::make_unique<Server>(maxRequests_);
  // The pointer stays valid after s is moved into server_, since only ownership moves; Stop joins
  // the thread before freeing the object.
  Server* raw = s.get();
  s->http.new_task_queue = [] { return new httplib::ThreadPool(2); };
  s->http.set_keep_alive_max_count(1);  // no idle connection holds up Stop
  s->http.set_read_timeout(1, 0);
  s->http.set_write_timeout(1, 0);
  s->http.set_payload_max_length(kMaxBody);
  auto answer = [raw](const httplib::Request& req, httplib::Response& res) { raw->Answer(req, res); };
  s->http.Get(".*", answer);
  s->http.Post(".*", answer);
  port_ = s->http.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    port_ = 0;
    error_ = "cannot listen on 127.0.0.1";
    return false;
  }
  s->thread = std::thread([raw] {
    raw->http.listen_after_bind();
    raw->done = true;
  });
  // A stop before the loop runs would be lost, so wait (boundedly) for it to start.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!s->http.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  // Handed over before the check because Stop works on server_.
  server_ = std::move(s);
  if (!server_->http.is_running()) {
    Stop();
    error_ = "the server on 127.0.0.1 did not start within 10 s";
    return false;
  }
  return true;
}

void PlayService::Stop() {
  if (!server_) return;
  // A stop asked before the loop runs is lost, so ask again until the loop has returned.
  while (server_->thread.joinable() && !server_->done) {
    server_->http.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // A finished thread still needs joining: destroying a joinable std::thread terminates the
  // program.
  if (server_->thread.joinable()) server_->thread.join();
  server_.reset();
}

std::string PlayService::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void PlayService::SetServerTime(std::optional<std::int64_t> unixSeconds) {
  if (!server_) return;
  std::lock_guard lock(server_->mutex);
  server_->serverTime = unixSeconds;
}

void PlayService::SetFrame(std::uint64_t frame) {
  if (!server_) return;
  std::lock_guard lock(server_->mutex);
  server_->frame = frame;
}

std::vector<PlayService::Request> PlayService::TakeRequests(std::size_t* refused) {
  std::vector<Request> out;
  if (refused) *refused = 0;
  if (!server_) return out;
  {
    std::lock_guard lock(server_->mutex);
    // The swap empties the list while locked, leaving the sort to run without holding up the
    // workers.
    out.swap(server_->kept);
    if (refused) *refused = server_->refused;
    server_->refused = 0;
  }
  // Within frame 4 a GET sorts before a POST, and both come before anything of frame 5; full ties
  // keep their arrival order.
  std::stable_sort(out.begin(), out.end(), [](const Request& a, const Request& b) {
    return std::tie(a.frame, a.method, a.target, a.body) < std::tie(b.frame, b.method, b.target, b.body);
  });
  return out;
}

}  // namespace play
