#pragma once
// The engine's web layer: requests run on libcurl's multi interface, advanced once per frame
// by Poll (never blocking), and completions are called on the main thread from Poll. libcurl
// is loaded with the first request; when it cannot be, each request fails with the reason.
// A completion whose owner has been destroyed is dropped; destroying the service cancels
// whatever is still running without calling anything. A caller that must keep off the network
// restricts it to one address; a caller that must see each reply at a set frame settles the
// transfers between frames.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/System.hpp"
#include "engine/net/HttpRequest.hpp"

namespace engine {

struct CurlLibrary;

class Http final : public System {
 public:
  using Completion = std::function<void(const HttpResponse&)>;

  Http();
  ~Http() override;
  Http(const Http&) = delete;
  Http& operator=(const Http&) = delete;

  // Starts the request and returns at once. With a null owner the completion always runs.
  // Redirects are not followed; certificates are checked.
  HttpRequestId Send(const HttpRequest& request, Handle<Object> owner, Completion done);
  // Stops a running request; its completion is not called. Unknown ids are ignored.
  void Cancel(HttpRequestId id);

  // Advances every transfer and delivers the finished ones (the engine calls it each frame,
  // after the late updates).
  void Poll() override;
  // Waits at most this long for socket activity; for loops that would otherwise spin.
  void Wait(int maxMilliseconds);
  // Runs the transfers until none is left on the wire or maxMilliseconds of wall time passed
  // [Limit: >= 0], keeping what finished for the next Poll to deliver; calls nothing back.
  // True when nothing is left on the wire.
  bool Settle(int maxMilliseconds);
  // From now on a request whose URL does not start with prefix (e.g. "http://127.0.0.1:8080/")
  // fails at the next Poll with an error naming both and never leaves the process. Empty lifts
  // the restriction. Requests already running are not affected.
  void RestrictTo(std::string prefix) { allowedPrefix_ = std::move(prefix); }

  // Requests sent and not yet delivered (or cancelled).
  std::size_t runningCount() const { return transfers_.size() + ready_.size(); }

 private:
  struct Transfer;
  void Release(Transfer& t);
  void PerformTransfers(const CurlLibrary& curl, std::vector<std::unique_ptr<Transfer>>& finished);
  void FailAll(std::vector<std::unique_ptr<Transfer>>& finished);
  void Deliver(std::vector<std::unique_ptr<Transfer>>& finished);

  void* multi_ = nullptr;  // CURLM, made on first use
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, std::unique_ptr<Transfer>> transfers_;
  std::vector<std::unique_ptr<Transfer>> delivering_;  // the batch Poll is calling back
  std::vector<std::unique_ptr<Transfer>> ready_;       // finished (or refused), for the next Poll
  std::string allowedPrefix_;
};

}  // namespace engine
