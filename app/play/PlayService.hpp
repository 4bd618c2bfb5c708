#pragma once
// The game service a play talks to instead of the real one: a small HTTP server on 127.0.0.1 (a
// free port) in a thread of its own, started before the game boots and stopped at the end of
// the play. It answers GET /valdra/test.php?type=server_time with
// {"result":1,"server_time":UNIX} while a server time is set, else HTTP 503; every other POST
// to /valdra/NAME.php with {"result":1,"data":""}; anything else with 404. It keeps what it got
// for the play's `requests` step.
//
// Bounded: at most kMaxRequests requests a play (later ones get 503 and are only counted),
// bodies of at most kMaxBody bytes (larger ones get 413 and are not kept), two worker threads,
// one request a connection, so Stop returns promptly. Thread-safe: the game's thread sets the
// server time and takes the requests while the server's threads answer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace play {

class PlayService {
 public:
  static constexpr std::size_t kMaxRequests = 1000;
  static constexpr std::size_t kMaxBody = 64 * 1024;

  struct Request {
    std::string method;  // "GET", "POST"
    std::string target;  // the path as sent, with its query: "/valdra/test.php?type=server_time"
    std::string body;    // as on the wire
    int status = 0;      // what the server answered
    std::uint64_t frame = 0;  // SetFrame's value when it came
  };

  // maxRequests [Limit: >= 0] replaces kMaxRequests (for tests of the bound).
  explicit PlayService(std::size_t maxRequests = kMaxRequests);
  ~PlayService();  // stops the server
  PlayService(const PlayService&) = delete;
  PlayService& operator=(const PlayService&) = delete;

  // Binds 127.0.0.1 on a free port and starts answering; false when it cannot (error() says why).
  bool Start();
  // Stops answering and joins the server's threads; idempotent.
  void Stop();
  const std::string& error() const { return error_; }
  int port() const { return port_; }
  // "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;

  // The Unix seconds the server-time GET answers, or nothing to refuse it (503).
  void SetServerTime(std::optional<std::int64_t> unixSeconds);
  // Tags what comes from now on (the runner's frame number), so that requests sent in one
  // frame are told apart from the next frame's whatever the threads' timing.
  void SetFrame(std::uint64_t frame);
  // What came since the last call: by frame, those of one frame by method, target and body, so
  // a report is the same on every run. `refused` gets how many were refused past the bound.
  std::vector<Request> TakeRequests(std::size_t* refused = nullptr);
  std::size_t maxRequests() const { return maxRequests_; }

 private:
  struct Server;
  std::size_t maxRequests_;
  std::unique_ptr<Server> server_;
  int port_ = 0;
  std::string error_;
};

}  // namespace play
