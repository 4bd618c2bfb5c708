// The play's wall clock and its game service: `clock` sets and moves the fake wall clock,
// `server-time` sets what the loopback server answers for the server time, `requests` lists what
// it got; every request elsewhere is refused, and each reply comes the frame after its request.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/play/PlayClock.hpp"
#include "app/play/PlayRunner.hpp"
#include "app/play/PlayScript.hpp"
#include "app/play/PlayService.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/net/Http.hpp"
#include "foundation/global/Global.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "tests/support/app/BootedGame.hpp"

namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(PlayClock, SetAndMovedOnItFollowsTheGameFromThere) {
  engine::Engine e;
  play::PlayClock clock(e);
  for (int i = 0; i < 90; ++i) e.Tick(kDt);  // 1.5 s of game time
  clock.SetNow(1805005800, 10800);
  EXPECT_EQ(clock.NowUnix(), 1805005800);
  EXPECT_EQ(clock.LocalOffset(0), 10800);
  for (int i = 0; i < 30; ++i) e.Tick(kDt);  // 2 s: the second turns
  EXPECT_EQ(clock.NowUnix(), 1805005801);
  clock.Advance(86400);
  EXPECT_EQ(clock.NowUnix(), 1805005801 + 86400);
  EXPECT_EQ(clock.LocalOffset(0), 10800);  // the zone stays
  EXPECT_NEAR(e.time().unscaledTime, 2.0, 1e-6);  // the game's time never moved
}

// What the game reads (engine::Clock::Current) after each step, and the report's lines.
TEST(PlayWallClock, ClockStepsSetTheLocalTimeAndMoveItOn) {
  engine::Engine e;
  const auto clock = std::make_shared<play::PlayClock>(e);
  const engine::ScopedClock installed(clock);
  std::ostringstream report;
  play::PlayRunner runner(e, report, kDt);
  runner.UseClock(clock.get());
  struct Case {
    const char* step;
    std::int64_t now, offset;
    const char* line;
  };
  const Case cases[] = {
      {"clock 2027-03-14T09:30:00 +03:00", 1805005800, 10800, "  clock: 2027-03-14T09:30:00 +03:00 (1805005800)\n"},
      {"clock +52200", 1805058000, 10800, "  clock: 2027-03-15T00:00:00 +03:00 (1805058000)\n"},  // local midnight
      {"clock 2027-03-14T23:30:00 -05:30", 1805086800, -19800, "  clock: 2027-03-14T23:30:00 -05:30 (1805086800)\n"},
      {"clock 2028-12-31T23:59:59 UTC", 1861919999, 0, "  clock: 2028-12-31T23:59:59 UTC (1861919999)\n"},
      {"clock +1", 1861920000, 0, "  clock: 2029-01-01T00:00:00 UTC (1861920000)\n"},
      {"clock 1970-01-01T01:00:00 +02:00", -3600, 7200, "  clock: 1970-01-01T01:00:00 +02:00 (-3600)\n"},
  };
  for (const Case& c : cases) {
    report.str("");
    EXPECT_TRUE(runner.RunStep(play::ParsePlay(c.step)[0])) << c.step << "\n" << report.str();
    EXPECT_EQ(engine::Clock::Current().NowUnix(), c.now) << c.step;
    EXPECT_EQ(engine::Clock::Current().LocalOffset(c.now), c.offset) << c.step;
    EXPECT_EQ(report.str(), std::string("> ") + c.step + "\n" + c.line);
  }
  EXPECT_EQ(e.time().unscaledTime, 0.0);

  // Past the year 9999: refused, the clock as it was.
  report.str("");
  EXPECT_FALSE(runner.Run(play::ParsePlay("clock 9999-12-31T23:59:59 UTC\nclock +1\n")));
  EXPECT_EQ(engine::Clock::Current().NowUnix(), 253402300799);
  EXPECT_NE(report.str().find("> clock +1\n  ! line 2: the clock would pass 9999-12-31T23:59:59 UTC\n"), std::string::npos)
      << report.str();
}

// Without the play's clock and server (a runner of a test), the steps fail naming their line.
TEST(PlayWallClock, StepsWithoutTheirClockOrServerFailNamingTheirLine) {
  engine::Engine e;
  std::ostringstream report;
  play::PlayRunner runner(e, report, kDt);
  EXPECT_FALSE(runner.Run(play::ParsePlay("clock +5\nserver-time +5\nrequests\n")));
  EXPECT_EQ(report.str(),
            "> clock +5\n  ! line 1: no play clock to set\n"
            "> server-time +5\n  ! line 2: no play server to answer the server time\n"
            "> requests\n  ! line 3: no play server to list the requests of\n");
}

class PlayServer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(service.Start()) << service.error();
    runner.UseClock(clock.get());
    runner.UseService(&service);
  }

  // A GET of the server time sent now, as the game sends it; Step runs the play's lines.
  std::optional<engine::HttpResponse>& Get(const std::string& url) {
    replies.emplace_back();
    auto* slot = &replies.back();
    engine::HttpRequest request;
    request.url = url;
    e.http().Send(request, nullptr, [slot](const engine::HttpResponse& r) { *slot = r; });
    return *slot;
  }
  std::string Step(const std::string& lines) {
    report.str("");
    for (const auto& s : play::ParsePlay(lines)) EXPECT_TRUE(runner.RunStep(s)) << s.text << "\n" << report.str();
    return report.str();
  }
  std::string TimeUrl() const { return service.Url("/valdra/test.php?type=server_time"); }

  play::PlayService service{10};  // outlives the engine, as in the runner; ten requests at most
  engine::Engine e;
  std::shared_ptr<play::PlayClock> clock = std::make_shared<play::PlayClock>(e);
  engine::ScopedClock installed{clock};
  std::ostringstream report;
  play::PlayRunner runner{e, report, kDt};
  std::list<std::optional<engine::HttpResponse>> replies;
};

// Off at the start: refused. Then the wall clock plus the offset, read when the frame began.
TEST_F(PlayServer, TheServerTimeFollowsTheWallClockAndItsOffset) {
  Step("clock 2027-03-14T09:30:00 +03:00");
  struct Case {
    const char* lines;  // run before the GET is sent
    long status;
    std::string body;
  };
  const Case cases[] = {
      {"", 503, "no server time"},
      {"server-time +60", 200, "{\"result\":1,\"server_time\":1805005860}"},
      {"clock +86400", 200, "{\"result\":1,\"server_time\":1805092260}"},
      {"server-time -172800\nclock 2027-03-14T09:30:00 +03:00", 200, "{\"result\":1,\"server_time\":1804833000}"},
      {"server-time +0", 200, "{\"result\":1,\"server_time\":1805005800}"},
      {"server-time off", 503, "no server time"},
  };
  for (const Case& c : cases) {
    if (*c.lines) Step(c.lines);
    auto& reply = Get(TimeUrl());
    EXPECT_FALSE(reply.has_value()) << c.lines;
    runner.RunStep(play::ParsePlay("wait 0.016")[0]);  // one frame: on the wire and answered
    EXPECT_FALSE(reply.has_value()) << c.lines;
    runner.RunStep(play::ParsePlay("wait 0.016")[0]);  // the next: delivered
    ASSERT_TRUE(reply.has_value()) << c.lines;
    EXPECT_EQ(reply->status, c.status) << c.lines;
    EXPECT_EQ(reply->body, c.body) << c.lines;
  }
}

// What came since the last `requests`: GETs with their query, POST bodies as on the wire, the
// status answered; an address off the play's server never leaves the process.
TEST_F(PlayServer, RequestsListWhatTheServerGotAndOtherAddressesAreRefused) {
  auto& time = Get(TimeUrl());
  engine::HttpRequest post;
  post.method = engine::HttpRequest::Method::Post;
  post.url = service.Url("/valdra/feedback.php");
  post.body = "player_id=7&answers=%5B1%2C4%5D";
  post.contentType = "application/x-www-form-urlencoded";
  std::optional<engine::HttpResponse> feedback;
  e.http().Send(post, nullptr, [&](const engine::HttpResponse& r) { feedback = r; });
  auto& unknown = Get(service.Url("/other.txt"));
  auto& away = Get("https://service.valdra.game/valdra/test.php?type=server_time");
  EXPECT_EQ(Step("wait 0.05\nrequests\nrequests\n"),
            "> wait 0.05\n"
            "> requests\n"
            "  requests: 3\n"
            "    GET /other.txt -> 404\n"
            "    GET /valdra/test.php?type=server_time -> 503\n"
            "    POST /valdra/feedback.php \"player_id=7&answers=%5B1%2C4%5D\" -> 200\n"
            "> requests\n"
            "  requests: none\n");
  ASSERT_TRUE(time && feedback && unknown && away);
  EXPECT_EQ(feedback->body, "{\"result\":1,\"data\":\"\"}");
  EXPECT_EQ(away->status, 0);
  EXPECT_NE(away->error.find("is outside '" + service.Url("/") + "'"), std::string::npos) << away->error;
}

// Past its bound the server refuses and only counts; a body over its bound is not kept.
TEST_F(PlayServer, TheServerIsBounded) {
  engine::HttpRequest post;
  post.method = engine::HttpRequest::Method::Post;
  post.url = service.Url("/valdra/feedback.php");
  post.body = std::string(play::PlayService::kMaxBody + 1, 'x');
  std::optional<engine::HttpResponse> large;
  e.http().Send(post, nullptr, [&](const engine::HttpResponse& r) { large = r; });
  Step("wait 0.05");
  for (int i = 0; i < 12; ++i) Get(TimeUrl());
  const std::string out = Step("wait 0.05\nrequests\n");
  ASSERT_TRUE(large.has_value());
  EXPECT_NE(large->status, 200);  // 413, or the connection cut while the body was sent
  std::string kept;
  for (int i = 0; i < 10; ++i) kept += "    GET /valdra/test.php?type=server_time -> 503\n";
  EXPECT_EQ(out, "> wait 0.05\n> requests\n  requests: 10\n" + kept + "    (2 more refused past the bound of 10)\n");
  for (const auto& reply : replies) EXPECT_EQ(reply->status, 503);
}

// On the booted game the service client's host is the play's server: what the game sends
// through it reaches the server, URL-encoded, and its reply reaches the game.
TEST(PlayServerGame, TheGameServiceClientTalksToThePlayServer) {
  play::PlayService service;
  ASSERT_TRUE(service.Start()) << service.error();
  app_test::BootedGame game;
  std::ostringstream report;
  play::PlayRunner runner(game.e, report, kDt);
  runner.UseService(&service);
  ASSERT_TRUE(runner.RunStep(play::ParsePlay("wait 0.1")[0])) << report.str();
  HTTPClient* client = G::O ? G::O->HTTPClient.Get() : nullptr;
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->host, service.Url("/valdra/"));
  std::optional<HTTPClient::ResponseData> reply;
  client->SendRequest("feedback", HTTPRequestData{{"player_id", "7"}, {"answers", "[1,4]"}},
                      [&](const HTTPClient::ResponseData& r) { reply = r; });
  report.str("");
  EXPECT_TRUE(runner.Run(play::ParsePlay("wait 0.1\nrequests\n"))) << report.str();
  EXPECT_EQ(report.str(),
            "> wait 0.1\n> requests\n  requests: 1\n"
            "    POST /valdra/feedback.php \"player_id=7&answers=%5B1%2C4%5D\" -> 200\n");
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->result, 1);
}

}  // namespace
