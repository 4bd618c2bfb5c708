/*
 * Runs HTTPClient against a loopback HTTP server and checks what its listeners receive, what
 * reached the server and what was logged. SetUp registers canned replies and an echo route, then
 * points the client's host at the server; Send issues a request by method name and ticks the
 * engine until the listener answers. With useAsyncHttp off the fields travel in a POST body, with
 * it on in a GET query. The last tests send nothing and exercise JSON parsing and query strings
 * directly.
 */
#include "foundation/net/HTTPClient.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "tests/support/engine/LoopbackServer.hpp"

namespace {

using Status = HTTPClient::RequestStatus;

class HTTPClientTest : public ::testing::Test {
 protected:
  // Routes are registered before the server starts. The host ends in a slash because the client
  // appends the method name and ".php" to it, so Send("full") reaches /valdra/full.php.
  void SetUp() override {
    Reply("/valdra/full.php", 200, R"({"result": 1, "data": "hi", "extra": [1, 2]})");
    Reply("/valdra/dataonly.php", 200, R"({"data": "only"})");
    Reply("/valdra/moved.php", 302, R"({"result": 1, "data": "moved"})");
    Reply("/valdra/bad.php", 400, R"({"result": 1})");
    Reply("/valdra/fail.php", 500, R"({"result": 1, "data": "boom"})");
    Reply("/valdra/garbage.php", 200, "<html>not json</html>");
    // The target and body are kept as they arrived, still percent-encoded, while get_param_value
    // returns decoded values, so tests can compare both forms.
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
      lastTarget = req.target;
      lastBody = req.body;
      lastName = req.get_param_value("name");
      lastX = req.get_param_value("x");
      res.set_content(R"({"result": 7})", "application/json");
    };
    server.server.Get("/valdra/echo.php", echo);
    server.server.Post("/valdra/echo.php", echo);
    server.Hang("/valdra/hang.php");
    server.Start();
    client = e.CreateObject("Client")->AddComponent<HTTPClient>();
    client->host = server.Url("/valdra/");
  }
  void TearDown() override { server.Stop(); }

  void Reply(const std::string& path, int status, std::string body) {
    auto handler = [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    };
    server.server.Get(path, handler);
    server.server.Post(path, handler);
  }

  // Returns nullopt when ticking ends without an answer, so callers assert has_value() before they
  // dereference the result.
  std::optional<HTTPClient::ResponseData> Send(const std::string& method, const HTTPClient::RequestData& fields = {}) {
    std::optional<HTTPClient::ResponseData> got;
    client->SendRequest(method, fields, [&](const HTTPClient::ResponseData& r) { got = r; });
    TickUntil(e, [&] { return got.has_value(); });
    return got;
  }

  LoopbackServer server;
  engine::Engine e;
  HTTPClient* client = nullptr;
  std::string lastTarget, lastBody, lastName, lastX;
};

struct StatusCase {
  const char* method;
  Status status;
  int result;
  std::optional<std::string> data;
};

// In this table only a 200 reply with readable JSON yields OK. The 302, 400 and 500 bodies carry a
// result of 1, yet 0 is expected, because a failed request leaves the defaults in place. "missing"
// has no route, and "garbage" fails on its body despite status 200.
TEST_F(HTTPClientTest, StatusTableOnBothTransports) {
  const StatusCase cases[] = {
      {"full", Status::OK, 1, "hi"},
      {"dataonly", Status::OK, 0, "only"},
      {"moved", Status::ServerNotResponding, 0, std::nullopt},
      {"bad", Status::BadRequest, 0, std::nullopt},
      {"missing", Status::ServerNotResponding, 0, std::nullopt},
      {"fail", Status::ServerNotResponding, 0, std::nullopt},
      {"garbage", Status::ServerNotResponding, 0, std::nullopt},
      {"hang", Status::NoConnection, 0, std::nullopt},
  };
  // Keeps the wait on the hanging route short. It is set before the first asynchronous request,
  // because the client object made there takes the timeout over.
  client->timeoutSeconds = 1;
  for (bool async : {false, true}) {
    client->useAsyncHttp = async;
    for (const StatusCase& c : cases) {
      SCOPED_TRACE(std::string(c.method) + (async ? " async" : " post"));
      auto got = Send(c.method);
      ASSERT_TRUE(got.has_value());
      EXPECT_EQ(got->status, c.status);
      EXPECT_EQ(got->result, c.result);
      // The asynchronous transport hands the failure's message over as data.
      if (!(async && c.status == Status::NoConnection)) {
        EXPECT_EQ(got->data, c.data);
      } else {
        EXPECT_FALSE(got->data.value_or("").empty());
      }
    }
  }
}

TEST_F(HTTPClientTest, RefusedConnectionIsNoConnection) {
  client->host = RefusedUrl("/valdra/");
  for (bool async : {false, true}) {
    client->useAsyncHttp = async;
    auto got = Send("test", {{"test_string", "valdra"}});
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, Status::NoConnection);
  }
}

// The space, ampersand and equals sign inside values become %20, %26 and %3D. Unescaped, "a b&c"
// would be split at the ampersand and the server would read the name as "a b".
TEST_F(HTTPClientTest, PostEncodesFieldsWhileTheLogShowsThemRaw) {
  engine::LogCapture log;
  auto got = Send("echo", {{"name", "a b&c"}, {"x", "1=2"}});
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->status, Status::OK);
  EXPECT_EQ(got->result, 7);
  EXPECT_EQ(lastBody, "name=a%20b%26c&x=1%3D2");
  EXPECT_EQ(lastName, "a b&c");
  EXPECT_EQ(lastX, "1=2");
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "REQUEST: " + client->host + "echo.php, name=a b&c&x=1=2, ");
  EXPECT_EQ(log.entries()[1].text, "REQUEST RESPONSE: 200, , {\"result\": 7}");
}

// The request line carries the fields here. The first log entry names the bare method "echo",
// whereas the target the server sees has ".php" added.
TEST_F(HTTPClientTest, AsyncGetEncodesTheQueryWhileTheLogShowsItRaw) {
  client->useAsyncHttp = true;  // after creation: the client object is made on the first request
  engine::LogCapture log;
  auto got = Send("echo", {{"name", "a b&c"}, {"x", "1=2"}});
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->status, Status::OK);
  EXPECT_EQ(got->result, 7);
  EXPECT_NE(client->asyncClient, nullptr);
  EXPECT_EQ(lastTarget, "/valdra/echo.php?name=a%20b%26c&x=1%3D2");
  EXPECT_EQ(lastName, "a b&c");
  EXPECT_EQ(lastX, "1=2");
  ASSERT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(log.entries()[0].text, "REQUEST SENT: " + client->host + "echo, name=a b&c&x=1=2, ");
  EXPECT_EQ(log.entries()[1].text, "REQUEST RESPONSE: OK, {\"result\": 7}, ");
}

TEST_F(HTTPClientTest, GetWithoutFieldsEndsInTheQuestionMark) {
  HTTPClient::RequestData none;
  EXPECT_EQ(none.queryString(), "");
  engine::LogCapture log;
  std::optional<HTTPClient::ResponseData> got;
  client->SendRequestGET("echo", none, [&](const HTTPClient::ResponseData& r) { got = r; });
  ASSERT_TRUE(TickUntil(e, [&] { return got.has_value(); }));
  EXPECT_EQ(got->status, Status::OK);
  EXPECT_EQ(log.entries().at(0).text, "REQUEST: " + client->host + "echo.php?, , ");
  // A search limited to position 0 is a prefix test, so this holds whether or not the bare
  // question mark arrives.
  EXPECT_EQ(lastTarget.rfind("/valdra/echo.php", 0), 0u);
}

TEST_F(HTTPClientTest, LogOffWritesNothingAndStillAnswers) {
  client->enableLog = false;
  engine::LogCapture log;
  auto got = Send("full");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->result, 1);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(HTTPClientTest, ListenerOfAGoneWindowOrAGoneClientIsNotCalled) {
  for (bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "post");
    client->useAsyncHttp = async;
    engine::GameObject* window = e.CreateObject("Window");
    int windowCalls = 0;
    bool witness = false;
    client->SendRequest("full", {}, HTTPClient::RequestListener(window, [&](const HTTPClient::ResponseData&) { ++windowCalls; }));
    client->SendRequest("full", {}, [&](const HTTPClient::ResponseData&) { witness = true; });
    e.Destroy(window);
    // Waiting for the second listener and for the running count to reach zero shows that both
    // requests are over, so a zero windowCalls is not merely an answer still on its way.
    ASSERT_TRUE(TickUntil(e, [&] { return witness && e.http().runningCount() == 0; }));
    EXPECT_EQ(windowCalls, 0);
  }
  int clientCalls = 0;
  for (bool async : {false, true}) {
    client->useAsyncHttp = async;
    client->SendRequest("full", {}, [&](const HTTPClient::ResponseData&) { ++clientCalls; });
  }
  // The engine has not ticked since these two requests were sent. Their listeners name no owning
  // window, so the client's own end has to silence them.
  e.Destroy(&client->gameObject());
  TickUntil(e, [&] { return e.http().runningCount() == 0; }, 100);
  EXPECT_EQ(e.http().runningCount(), 0u);
  EXPECT_EQ(clientCalls, 0);
}

TEST_F(HTTPClientTest, CreationMakesTheClientObjectOnlyWhenSwitchedOn) {
  EXPECT_EQ(client->asyncClient, nullptr);
  engine::GameObject* go = e.CreateObject("Other");
  go->SetActive(false);  // as content does: fields first, then creation
  auto* other = go->AddComponent<HTTPClient>();
  other->useAsyncHttp = true;
  other->timeoutSeconds = 7;
  // Activation runs the creation step, which reads the two fields set above; on an active object
  // they would come too late for it.
  go->SetActive(true);
  ASSERT_NE(other->asyncClient, nullptr);
  EXPECT_EQ(other->asyncClient->timeoutSeconds, 7.0);
}

TEST_F(HTTPClientTest, ParseKeepsDefaultsForMissingMembersAndRejectsBadText) {
  HTTPClient::ResponseData r;
  HTTPClient::ParseJSONResponse(R"({"data": "x"})", r);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.data, "x");
  for (const char* bad : {"not json", R"({"result": "one"})", R"({"result": [1]})"}) {
    HTTPClient::ResponseData fresh;
    EXPECT_ANY_THROW(HTTPClient::ParseJSONResponse(bad, fresh)) << bad;
  }
}

// The service writes its numbers either way: "result" is read as an integer value and "data"
// as a text value.
TEST_F(HTTPClientTest, ParseReadsResultAsIntegerAndDataAsText) {
  struct Case {
    const char* body;
    int result;
    std::optional<std::string> data;
  };
  // A result of 1e12 is clamped to the largest int, 2147483647, and -3.9 is truncated towards zero
  // to -3. A null data counts as absent, while true becomes the text "true" and the missing result
  // stays 0.
  for (const Case& c : {Case{R"({"result": "1.0", "data": 1})", 1, "1"}, Case{R"({"result": 1.0, "data": "1"})", 1, "1"},
                        Case{R"({"result": "7", "data": 2.5})", 7, "2.5"}, Case{R"({"result": 1e12})", 2147483647, std::nullopt},
                        Case{R"({"result": -3.9, "data": null})", -3, std::nullopt},
                        Case{R"({"data": true})", 0, "true"}}) {
    HTTPClient::ResponseData r;
    ASSERT_NO_THROW(HTTPClient::ParseJSONResponse(c.body, r)) << c.body;
    EXPECT_EQ(r.result, c.result) << c.body;
    EXPECT_EQ(r.data, c.data) << c.body;
  }
}

// Setting "b" again replaces its value but keeps its first place, hence b before a. Escaping is
// left to the sending step.
TEST_F(HTTPClientTest, QueryStringKeepsInsertionOrderUnescaped) {
  HTTPClient::RequestData d;
  d.Set("b", "2 3");
  d.Set("a", "&");
  d.Set("b", "4");
  EXPECT_EQ(d.queryString(), "b=4&a=&");
  EXPECT_EQ(d.CreateQueryString(), d.queryString());
}

}  // namespace
