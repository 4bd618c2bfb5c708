#pragma once
// A cpp-httplib server on 127.0.0.1 (a free port) in its own thread, for the web-layer tests.
// Bounded: it answers a limited number of requests, and the "hang" handler (for time-outs)
// waits at most a few seconds, released at once by Stop.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/Engine.hpp"
#include "engine/net/Http.hpp"

class LoopbackServer {
 public:
  static constexpr int kMaxRequests = 100;
  // Requests answered before the server refuses (503); benchmarks that loop raise it.
  std::atomic<int> maxRequests{kMaxRequests};

  httplib::Server server;

  LoopbackServer() {
    server.set_keep_alive_max_count(1);  // no idle connection holds up Stop
    server.set_pre_routing_handler([this](const httplib::Request&, httplib::Response& res) {
      if (++requests_ <= maxRequests) return httplib::Server::HandlerResponse::Unhandled;
      res.status = 503;
      return httplib::Server::HandlerResponse::Handled;
    });
  }
  ~LoopbackServer() { Stop(); }

  // Replies only after Stop or a few seconds: longer than any time-out under test.
  void Hang(const std::string& path) {
    auto handler = [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(3), [this] { return stopping_; });
      res.set_content("late", "text/plain");
    };
    server.Get(path, handler);
    server.Post(path, handler);
  }

  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    // A stop before the loop runs would be lost, so wait (boundedly) for it to start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!server.is_running() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
  }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

 private:
  int port_ = 0;
  std::thread thread_;
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
};

// Nothing listens on this loopback address.
inline std::string RefusedUrl(const std::string& path) { return "http://127.0.0.1:1" + path; }

// Steps frames until `done` holds or the frame cap is reached; waits briefly on the sockets
// between frames instead of spinning.
inline bool TickUntil(engine::Engine& e, const std::function<bool()>& done, int maxFrames = 1000) {
  for (int i = 0; i < maxFrames && !done(); ++i) {
    e.http().Wait(10);
    e.Tick(1.0f / 60.0f);
  }
  return done();
}
