/*
 * Drives the engine's HTTP layer against a loopback server that is started and stopped around each
 * test. Send only begins a request; its completion is called from a later engine tick, so a test
 * either ticks until a condition holds or lets the replies settle and ticks once. The number of
 * running requests tells when a request is finished, delivered or dropped. The tests cover replies
 * and transport errors, cancelling, dead owners, teardown and the restriction to one address.
 */
#include "engine/net/Http.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/net/AsyncHttpClient.hpp"
#include "tests/support/engine/LoopbackServer.hpp"

namespace {

class HttpTest : public ::testing::Test {
 protected:
  // The routes are all in place before Start, so no request can arrive ahead of its handler.
  void SetUp() override {
    server.server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    // The redirect carries a body of its own, so a client that followed it would be noticed: it
    // would report 200 and "hello" instead of 302 and "moved".
    server.server.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/ok", 302);
      res.set_content("moved", "text/plain");
    });
    server.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("boom", "text/plain");
    });
    // Answers with what arrived, in four fields split by bars: the content type, the Expect
    // header, the raw body and the decoded "name" parameter. A header that was not sent leaves its
    // field empty.
    server.server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.get_header_value("Content-Type") + "|" + req.get_header_value("Expect") + "|" + req.body +
                          "|" + req.get_param_value("name"),
                      "text/plain");
    });
    server.Hang("/hang");
    server.Start();
  }
  void TearDown() override { server.Stop(); }

  // Sends and steps frames until the completion arrives.
  std::optional<engine::HttpResponse> Exchange(const engine::HttpRequest& request) {
    // Stays empty if the ticking ends without a completion, which callers must check before they
    // read the response.
    std::optional<engine::HttpResponse> got;
    e.http().Send(request, nullptr, [&](const engine::HttpResponse& r) { got = r; });
    TickUntil(e, [&] { return got.has_value(); });
    return got;
  }

  // Declared before the engine and so destroyed after it; TearDown has already stopped it by then,
  // while the engine still exists.
  LoopbackServer server;
  engine::Engine e;
};

// One request and its expected outcome. A null body means the text is not compared, as for the 404
// page, whereas "" demands an empty body. A transport error has status 0, and timedOut tells a
// time-out from other transport errors such as a refused connection.
struct StatusCase {
  const char* name;
  std::string url;
  double timeout;
  long status;
  const char* body;
  bool transportError;
  bool timedOut;
};

TEST_F(HttpTest, StatusesBodiesAndTransportErrors) {
  const StatusCase cases[] = {
      {"ok", server.Url("/ok"), 5.0, 200, "hello", false, false},
      {"redirect not followed", server.Url("/moved"), 5.0, 302, "moved", false, false},
      {"not found", server.Url("/nowhere"), 5.0, 404, nullptr, false, false},
      {"server error", server.Url("/fail"), 5.0, 500, "boom", false, false},
      {"time-out", server.Url("/hang"), 0.2, 0, "", true, true},
      {"refused", RefusedUrl("/ok"), 5.0, 0, "", true, false},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::HttpRequest request;
    request.url = c.url;
    // Only the hanging route gets a short limit, 0.2 s; the other cases have 5 s, so a slow
    // machine does not turn them into time-outs.
    request.timeoutSeconds = c.timeout;
    auto got = Exchange(request);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, c.status);
    if (c.body) {
      EXPECT_EQ(got->body, c.body);
    }
    EXPECT_EQ(got->IsTransportError(), c.transportError) << got->error;
    EXPECT_EQ(got->timedOut, c.timedOut);
  }
}

TEST_F(HttpTest, FormPostSendsTheBodyAtOnceWithItsContentType) {
  engine::HttpRequest request;
  request.method = engine::HttpRequest::Method::Post;
  request.url = server.Url("/echo");
  request.body = "name=a%20b%26c";
  request.contentType = "application/x-www-form-urlencoded";
  auto got = Exchange(request);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->status, 200);
  // The empty second field shows that no Expect header was sent; with one, a client may hold the
  // body back until the server tells it to go on. The raw body arrives still encoded, and the
  // server decodes name=a%20b%26c to "a b&c".
  EXPECT_EQ(got->body, "application/x-www-form-urlencoded||name=a%20b%26c|a b&c");
}

TEST_F(HttpTest, SendReturnsAtOnceAndCompletesOnALaterFrame) {
  bool called = false;
  engine::HttpRequest request;
  request.url = server.Url("/ok");
  e.http().Send(request, nullptr, [&](const engine::HttpResponse&) { called = true; });
  EXPECT_FALSE(called);
  // The request counts as running as soon as Send returns, before any frame, and stops counting
  // once its completion has been called.
  EXPECT_EQ(e.http().runningCount(), 1u);
  EXPECT_TRUE(TickUntil(e, [&] { return called; }));
  EXPECT_EQ(e.http().runningCount(), 0u);
}

TEST_F(HttpTest, CompletionOfADeadOwnerOrACancelledRequestIsDropped) {
  engine::GameObject* owner = e.CreateObject("Owner");
  int ownerCalls = 0, cancelledCalls = 0;
  engine::HttpRequest request;
  request.url = server.Url("/ok");
  e.http().Send(request, owner, [&](const engine::HttpResponse&) { ++ownerCalls; });
  auto cancelled = e.http().Send(request, nullptr, [&](const engine::HttpResponse&) { ++cancelledCalls; });
  e.http().Cancel(cancelled);
  e.Destroy(owner);
  // Waiting until nothing runs gives the zero counts below their meaning: without it they could
  // merely show that no reply had come yet.
  ASSERT_TRUE(TickUntil(e, [&] { return e.http().runningCount() == 0; }));
  EXPECT_EQ(ownerCalls, 0);
  EXPECT_EQ(cancelledCalls, 0);
  EXPECT_EQ(e.http().runningCount(), 0u);
}

// The long-lived client stops one of its own requests; other ids are ignored.
TEST_F(HttpTest, TheClientCancelsOnlyItsOwnRunningRequest) {
  // The client sends through the same HTTP layer as the test, so the layer knows both ids and it
  // is the client that must tell its own from foreign ones.
  engine::AsyncHttpClient client(e.http());
  int hung = 0, other = 0;
  const auto id = client.Get(server.Url("/hang"), nullptr, [&](const engine::HttpResponse&) { ++hung; });
  engine::HttpRequest request;
  request.url = server.Url("/ok");
  const auto foreign = e.http().Send(request, nullptr, [&](const engine::HttpResponse&) { ++other; });
  client.Cancel(foreign);  // not the client's: left running
  client.Cancel(engine::HttpRequestId{});
  client.Cancel(id);
  client.Cancel(id);  // already cancelled
  ASSERT_TRUE(TickUntil(e, [&] { return e.http().runningCount() == 0; }));
  EXPECT_EQ(hung, 0);
  // The foreign request still completes, exactly once, although its id was passed to the client's
  // Cancel.
  EXPECT_EQ(other, 1);
}

TEST_F(HttpTest, EngineTeardownCancelsRunningRequests) {
  // Declared outside the inner scope, so it is still there to record a completion called while the
  // local engine is being destroyed.
  bool called = false;
  {
    engine::Engine local;
    engine::HttpRequest request;
    request.url = server.Url("/hang");
    local.http().Send(request, nullptr, [&](const engine::HttpResponse&) { called = true; });
    local.Tick(1.0f / 60.0f);
  }
  EXPECT_FALSE(called);
}

// Settled between frames, every reply of a quick server comes at the very next frame, whatever
// the wire's timing; a server that says nothing holds Settle only for its bound.
TEST_F(HttpTest, SettledRepliesComeAtTheNextPollAndNothingIsCalledBefore) {
  int calls = 0;
  engine::HttpRequest request;
  request.url = server.Url("/ok");
  // The comparison adds 1 for a correct body and 0 otherwise, so a count of 3 means three right
  // replies, not just three calls.
  for (int i = 0; i < 3; ++i) e.http().Send(request, nullptr, [&](const engine::HttpResponse& r) { calls += r.body == "hello"; });
  EXPECT_TRUE(e.http().Settle(5000));
  EXPECT_EQ(calls, 0);
  // Settled requests still count as running: their replies are in, but only the tick below
  // delivers them.
  EXPECT_EQ(e.http().runningCount(), 3u);
  e.Tick(1.0f / 60.0f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(e.http().runningCount(), 0u);

  request.url = server.Url("/hang");
  e.http().Send(request, nullptr, [&](const engine::HttpResponse&) { ++calls; });
  // False means the bound passed with a request still unanswered; giving up calls no completion,
  // so the count stays at 3.
  EXPECT_FALSE(e.http().Settle(50));
  EXPECT_EQ(calls, 3);
}

// Restricted, a request elsewhere fails at the next frame naming both addresses, one to the
// allowed address still goes; a refused request can be cancelled like any other.
TEST_F(HttpTest, ARestrictedLayerRefusesOtherAddresses) {
  e.http().RestrictTo(server.Url("/"));
  std::optional<engine::HttpResponse> away, home, cancelled;
  engine::HttpRequest request;
  request.url = "https://service.example.invalid/valdra/test.php";
  e.http().Send(request, nullptr, [&](const engine::HttpResponse& r) { away = r; });
  // A refused request gets an id too, because the refusal is delivered with the next frame and not
  // from inside Send. That leaves time to cancel it.
  const auto id = e.http().Send(request, nullptr, [&](const engine::HttpResponse& r) { cancelled = r; });
  e.http().Cancel(id);
  request.url = server.Url("/ok");
  e.http().Send(request, nullptr, [&](const engine::HttpResponse& r) { home = r; });
  // The refused request does not hold Settle back; it succeeds once the allowed one has its reply.
  EXPECT_TRUE(e.http().Settle(5000));
  e.Tick(1.0f / 60.0f);
  ASSERT_TRUE(away.has_value());
  // A refusal looks like a transport error to the caller: status 0 with the reason in the error
  // text.
  EXPECT_EQ(away->status, 0);
  EXPECT_EQ(away->error, "refused: 'https://service.example.invalid/valdra/test.php' is outside '" + server.Url("/") + "'");
  EXPECT_FALSE(cancelled.has_value());
  ASSERT_TRUE(home.has_value());
  EXPECT_EQ(home->body, "hello");
  EXPECT_EQ(e.http().runningCount(), 0u);
}

}  // namespace
