#pragma once
// The daily reward window's test world: the scene windows' world with the item factory and
// the player, the window with every child it draws under "Windows", the game-service client
// pointed at a loopback server whose server-time reply a test chooses, and a fake wall clock
// at UTC+3. Game time moves in frames; the reply is awaited on the sockets, never by sleeping.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/canvas/Button.hpp"
#include "foundation/events/EventHosts.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/scenes/DailyRewardSlots.hpp"
#include "tests/support/engine/LoopbackServer.hpp"
#include "tests/support/ui/SceneWindowWorld.hpp"
#include "ui/windows/DailyRewardWindowController.hpp"

namespace daily_test {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kZone = 3 * kHour;                 // the device is at UTC+3
constexpr std::int64_t kToday = 20834 * kDay - kZone;     // local midnight of the test's "today"

// A loopback port that takes connections and never answers (the listen backlog holds them).
class SilentPort {
 public:
  SilentPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(fd_, 8);
    socklen_t size = sizeof at;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size);
    port_ = ntohs(at.sin_port);
  }
  ~SilentPort() { ::close(fd_); }
  SilentPort(const SilentPort&) = delete;
  SilentPort& operator=(const SilentPort&) = delete;
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

class DailyRewardWorld {
 public:
  enum class Reply { Date, HttpError, BadJson, NoServerTime };

  ui_test::SceneWindowWorld s;

 private:
  // What the server answers; read on its thread, so made before it and gone after it.
  std::mutex mutex_;
  Reply reply_ = Reply::Date;
  std::int64_t serverTime_ = 0;

 public:
  LoopbackServer server;
  SilentPort silent;
  HTTPClient* client = nullptr;
  engine::GameObject* window = nullptr;
  DailyRewardWindowController* daily = nullptr;
  int dailyEvents = 0;

  // `dictionarySql` changes the static data before the stores open.
  explicit DailyRewardWorld(const std::string& dictionarySql = "") {
    // Reward 3 pays money, so the doubling shows on the balance.
    s.r.w.world.EditDictionary("UPDATE DailyRewards SET reward_type = 2, reward_number = 150 WHERE id = 3;" + dictionarySql);
    s.clock->SetOffset(kZone);
    At(12, 0);
    server.server.Get("/valdra/test.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (req.get_param_value("type") != "server_time" || reply_ == Reply::HttpError) {
        res.status = 503;
        return;
      }
      if (reply_ == Reply::BadJson) res.set_content("{\"result\":1,\"server_time\":", "application/json");
      else if (reply_ == Reply::NoServerTime) res.set_content("{\"result\":1}", "application/json");
      else res.set_content("{\"result\":1,\"server_time\":" + std::to_string(serverTime_) + "}", "application/json");
    });
    server.Start();
    s.Boot();
    engine::GameObject& bus = G::O->EventsServer->gameObject();
    bus.SetActive(false);
    bus.AddComponent<DailyRewardEventHost>()->invoker = "events/DailyRewardEvent";
    bus.SetActive(true);
    G::O->EventsServer->AddListener<DailyRewardEvent>(engine::Handle<engine::Object>(G::O), this,
                                                     [this](const auto&) { ++dailyEvents; });
    client = G::O->gameObject().AddComponent<HTTPClient>();
    G::O->HTTPClient = client;
    client->host = server.Url("/valdra/");
    ServerSays(Reply::Date, s.clock->NowUnix());
    BuildWindow();
  }

  engine::Engine& engine() { return s.engine(); }
  DataManager& Progress() { return s.r.w.Progress(); }
  PlayerData& player() { return *s.r.w.player; }

  // The wall clock at a local time of today + `days`.
  void At(int hour, int minute, int days = 0) { s.clock->SetNow(kToday + days * kDay + hour * kHour + minute * 60); }
  void ServerSays(Reply reply, std::int64_t serverTime = 0) {
    std::lock_guard lock(mutex_);
    reply_ = reply;
    serverTime_ = serverTime;
  }
  void ServerSilent() { client->host = silent.Url("/valdra/"); }

  // Three rows for the local day `days` from today, written as the calendar writes them.
  std::vector<int> FillDay(int days, std::vector<int> statuses = {0, 0, 0}) {
    const std::int64_t now = s.clock->NowUnix();
    s.clock->SetNow(kToday + days * kDay + 12 * kHour);
    const auto ids = DailyRewardSlots::Fill3NextRows();
    s.clock->SetNow(now);
    for (std::size_t k = 0; k < ids.size() && k < statuses.size(); ++k) SetStatus(ids[k], statuses[k]);
    return ids;
  }
  void SetStatus(int id, int status) {
    auto row = std::make_shared<MetricsTypes::DailyRewards>(*Progress().GetRowData<MetricsTypes::DailyRewards>(id));
    row->status = status;
    Progress().UpdateRowData(row);
  }
  // Stored statuses, in table order.
  std::vector<int> Statuses() {
    std::vector<int> out;
    for (const auto& r : Progress().GetTableData<MetricsTypes::DailyRewards>()) out.push_back(r->status);
    return out;
  }
  std::vector<int> Ids() {
    std::vector<int> out;
    for (const auto& r : Progress().GetTableData<MetricsTypes::DailyRewards>()) out.push_back(r->id);
    return out;
  }

  // At a local time, with the server agreeing, opened and drawn.
  void OpenAt(int hour, int minute, int days = 0) {
    At(hour, minute, days);
    ServerSays(Reply::Date, s.clock->NowUnix());
    Open();
  }
  // Opens through the router and waits for the opening's reply (or its give-up) and drawing.
  void Open() {
    s.r.router->showDailyRewardWindow();
    Settle();
  }
  // Frames of 0.1 s until the server's date is no longer awaited (given up after 15 s of game
  // time at the latest), then one more for the routine.
  void Settle() {
    for (int i = 0; i < 1000 && daily->awaitingServer(); ++i) {
      engine().http().Wait(2);
      engine().Tick(0.1f);
    }
    engine().Tick(1.0f / 60.0f);
  }
  void Tick(float seconds) { s.Tick(seconds); }
  void Tap() { daily->ButtonHandler1(); }

  bool IsOpen() const { return window->activeSelf(); }
  engine::GameObject* Part(const std::string& name) { return daily->GetChild(name); }
  bool Shown(const std::string& name) { return Part(name)->activeSelf(); }
  std::string Sprite(const std::string& name) { return Part(name)->GetComponent<engine::Image>()->sprite; }
  std::string Text(const std::string& name) { return Part(name)->GetComponent<engine::TextMesh>()->text; }
  engine::Color TextColour(const std::string& name) { return Part(name)->GetComponent<engine::TextMesh>()->color; }
  bool Usable(int button) { return Part("ButtonTake" + std::to_string(button))->GetComponent<engine::Button>()->interactable; }
  double Money() { return s.r.w.Variable("wood_rubles"); }

 private:
  void BuildWindow() {
    window = s.Window("DailyRewardWindow");
    daily = window->AddComponent<DailyRewardWindowController>();
    s.r.router->dailyRewardWindow = window;
    engine::GameObject* popup = window->Find("Popup");
    s.Label("DailyTitle1", popup);
    auto* days = s.Child("DaysHorizontalLayout", popup);
    for (int n = 1; n <= 5; ++n) {
      const std::string k = std::to_string(n);
      s.Label("Text" + k, days);
      s.Picture("Act" + k, days);
      s.Picture("Arrow" + k, s.Child("Arrows" + k, days));
    }
    auto* awards = s.Child("AwardHorizontalLayout", popup);
    for (int n = 1; n <= 3; ++n) {
      const std::string k = std::to_string(n);
      auto* slot = s.Child("AwardSlot" + k, awards);
      slot->AddComponent<engine::Image>();
      for (const char* picture : {"Status", "Item", "AwardTimer"}) s.Picture(picture + k, slot);
      s.Label("Label" + k, &s.Picture("Rhombus" + k, slot)->gameObject());
      s.Label("StatusText" + k, slot);
      s.Label("AwardText" + k, slot);
      s.Label("MoneyItem" + k + "Num", s.Child("MoneyItem" + k, slot));
      s.Label("XPItem" + k + "Num", s.Child("XPItem" + k, slot));
      if (n < 3) s.Picture("AwardArrowRight" + k, slot);
    }
    for (int b = 1; b <= 2; ++b) {
      const std::string k = std::to_string(b);
      engine::GameObject* take = b == 1 ? &s.Animated("ButtonTake1", popup, {"ButtonTap"})->gameObject()
                                        : s.Child("ButtonTake2", popup);
      take->AddComponent<engine::Image>();
      take->AddComponent<engine::Button>();
      s.Label("ButtonTakeText" + k, take);
      if (b == 1) s.Picture("ButtonTake1x2", take);
    }
    s.Label("InfoTitle", s.Child("Info", popup));
    s.Tick(0);
  }
};

}  // namespace daily_test
