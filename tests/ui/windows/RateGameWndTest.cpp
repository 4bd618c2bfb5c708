// The rating window: its starting step, the slider driven through the handle's drags, the
// problems list and its ticks, the feedback form sent to a loopback game service (fields in
// order, encoded on the wire, the reply only logged), the store page, and a closing window's
// buttons doing nothing. Bad content (rating, short arrays, item numbers) is logged, never read
// out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/canvas/Canvas.hpp"
#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/device/Device.hpp"
#include "foundation/net/HTTPClient.hpp"
#include "foundation/utils/ColorHexToRGB.hpp"
#include "tests/support/engine/LoopbackServer.hpp"
#include "tests/support/foundation/GameWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/FeedbackForm.hpp"
#include "ui/windows/RateGameWnd.hpp"
#include "ui/windows/Window.hpp"

namespace {

using engine::GameObject;
using Phase = DraggHandler::DragPhase;

// Indexed by the rating itself, so entry 0 only fills the gap before rating 1. Neighbouring
// positions are 215 apart, and that distance is what the percentages in the drag test are taken
// from.
const std::vector<float> kPoses{0.0f, -430.0f, -215.0f, 0.0f, 215.0f, 430.0f};
const std::vector<float> kAngles{0.0f, 0.0f, 72.0f, 144.0f, 216.0f, 288.0f};
// 2^32 + 5, so a conversion through 32 bits would turn it into 5. A double still holds it exactly.
constexpr double kPlayerId = 4294967301.0;  // beyond 32 bits

// What a test may vary in the window before its starting step. The defaults give a working slider,
// so Content{2} changes the rating alone.
struct Content {
  int defaultRate = 3;
  std::vector<float> poses = kPoses;
  std::vector<float> angles = kAngles;
};

// The game service on the loopback: records each feedback body and answers as told.
struct Service {
  LoopbackServer server;
  // The handler runs on the server's thread while the test polls count(), so the recorded requests
  // are written and counted under this lock.
  std::mutex mutex;
  std::vector<std::string> bodies;
  std::vector<std::string> types;
  // The answer given to every request; a test that wants another one sets status and reply before
  // it presses Send.
  int status = 200;
  std::string reply = R"({"result": 1, "data": "thanks"})";

  Service() {
    // The handler keeps `this`, so a Service has to stay at one address. The route is registered
    // before the server starts, so the first request already finds it.
    server.server.Post("/valdra/feedback.php", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex);
      bodies.push_back(req.body);
      types.push_back(req.get_header_value("Content-Type"));
      res.status = status;
      res.set_content(reply, "application/json");
    });
    server.Start();
  }
  std::size_t count() {
    std::lock_guard lock(mutex);
    return bodies.size();
  }
};

// One rating window in a booted world with its own game service. Presses go straight to the
// component's methods and drags to the handle's handler, so no raycast decides whether they
// arrive; that is how a test can press a button on a window which is already closing.
class RateWorld {
 public:
  Service service;
  game_test::GameWorld world;
  GameObject* gui = nullptr;
  GameObject* root = nullptr;
  RateGameWnd* rate = nullptr;
  Window* window = nullptr;
  // Tells whether the window was destroyed without touching `root`, which is a raw pointer and
  // dangles afterwards.
  engine::Handle<GameObject> alive;  // the window's object while it exists

  // The order matters: the UI types are registered before the window is built, Boot provides G::O
  // for the two lines after it, and the host and the id are in place before the window exists. The
  // device is reset here, so a test picks its platform after constructing the world.
  explicit RateWorld(const Content& c = {}) {
    engine::Device::Reset();
    RegisterUiTypes(world.engine.types());
    world.Boot([](GameObject& go, Global& g) { g.HTTPClient = go.AddComponent<HTTPClient>(); });
    G::O->HTTPClient->host = service.server.Url("/valdra/");
    G::O->Metrics->SetVariable("id", kPlayerId);
    gui = world.engine.CreateObject("GUI Layer");
    gui->AddComponent<engine::Canvas>();
    Make(c);
    world.engine.Tick(0.01f);  // the starting step
  }
  // The server stops first, while the mutex and vectors its handler uses still exist. The second
  // reset keeps a platform or an opened page from reaching the next test.
  ~RateWorld() {
    service.server.Stop();
    engine::Device::Reset();
  }

  GameObject* Child(const std::string& name, GameObject* parent, bool text = false) {
    GameObject* go = world.engine.CreateObject(name, parent);
    go->AddComponent<engine::RectTransform>();
    if (text) go->AddComponent<engine::TextMesh>();
    return go;
  }
  // Builds the hierarchy by hand. The names are what the tests, through Find, look objects up by,
  // so renaming one here breaks those lookups.
  void Make(const Content& c) {
    engine::Engine& e = world.engine;
    root = Child("RateGameWnd", gui);
    alive = engine::Handle<GameObject>(root);
    root->AddComponent<engine::CanvasGroup>();
    Child("Background", root)->AddComponent<engine::Image>();
    GameObject* content = Child("Content", root);
    content->AddComponent<engine::CanvasGroup>();
    Child("Title", content, true);
    Child("Digits", content);
    GameObject* slider = Child("Slider", content);
    Child("SliderHandle", slider)->AddComponent<DraggHandler>();
    // A looping Idle plus a Bounce reachable from any state by its trigger. The transition has
    // duration 0, so a single tick after the trigger is enough for the state name to read
    // "Bounce".
    Child("Frame", content)->AddComponent<engine::Animator>()->SetController(engine::AnimatorController::Read(
        nlohmann::json::parse(R"({"parameters": [{"name": "Bounce", "type": "trigger"}],
          "clips": [{"name": "Idle", "length": 1.0, "loop": true}, {"name": "Bounce", "length": 0.3}],
          "layers": [{"name": "Base Layer", "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Bounce", "clip": "Bounce"}],
            "anyState": [{"to": "Bounce", "conditions": [{"parameter": "Bounce", "mode": "if"}], "duration": 0}]}]})"),
        "frame.json", e.types()));
    for (const char* name : {"ButtonRate", "ButtonSend"}) Child("ButtonText", Child(name, content), true);
    // The Send button starts switched off, so the test of the problems list can see it being
    // switched on.
    Find("ButtonSend")->SetActive(false);
    GameObject* list = Child("ProblemsList", content);
    auto* group = list->AddComponent<engine::CanvasGroup>();
    // The list is active but invisible and lets taps through, which gives the fade and the raycast
    // switch a known starting point.
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    for (int i = 1; i <= 5; ++i) {
      GameObject* item = Child("ProblemItem" + std::to_string(i), list);
      Child("ProblemText", item, true);
      Child("ProblemTick", item)->SetActive(false);
    }
    window = root->AddComponent<Window>();
    rate = root->AddComponent<RateGameWnd>();
    // Set after AddComponent but before the first tick, because the starting step is what reads
    // these values.
    rate->defaultRate = c.defaultRate;
    rate->handlePoses = c.poses;
    rate->digitsRotation = c.angles;
    window->Open();
  }

  // Has to reach inactive objects as well: the Send button and the ticks are looked up while they
  // are off.
  GameObject* Find(const std::string& name) { return MegaBehavior::GetChild(name, root); }
  // Goes through the item first, since "ProblemText" and "ProblemTick" exist once under each of
  // the five items and the part's name alone would be ambiguous.
  GameObject* Item(int i, const char* part) { return Find("ProblemItem" + std::to_string(i))->Find(part); }
  std::string Text(GameObject* go) { return go->GetComponent<engine::TextMesh>()->text; }
  float HandleX() { return Find("SliderHandle")->transform().localPosition().x; }
  float WheelAngle() { return Find("Digits")->transform().localEulerAngles().z; }
  // One pointer event on the handle, as the event system sends it.
  void Drag(float dx, Phase phase = Phase::Drag) {
    engine::PointerEventData data;
    data.delta = {dx, 0.0f};
    auto* handler = Find("SliderHandle")->GetComponent<DraggHandler>();
    if (phase == Phase::Drag) handler->OnDrag(data);
    else handler->OnEndDrag(data);
  }
  void Frames(float seconds) {
    // Float rounding can add one tick but never drop one, so at least `seconds` pass.
    for (float t = 0.0f; t < seconds; t += 0.01f) world.engine.Tick(0.01f);
  }
  bool Gone() { return !alive.Get(); }
  // Frames (waiting on the sockets) until the service got `n` requests and the window is gone.
  void AwaitSent(std::size_t n, engine::LogCapture& log) {
    // The three conditions come true at different moments: the service counts the request before
    // it answers, the log line needs the answer, and the window closes without waiting for either.
    // The limit of 400 ends the wait if one of them never happens.
    TickUntil(world.engine, [&] { return service.count() >= n && Gone() && log.Contains("FEEDBACK RESULT"); }, 400);
  }
};

// An angle read back from a rotation may come out negative: -72 gives 288, and 288 gives 648,
// which is 288 again. Correct for inputs from -360 upwards.
float Wrapped(float degrees) { return std::fmod(degrees + 360.0f, 360.0f); }

// The rating in the content, the one the window should end up with, and whether the difference is
// logged.
struct StartCase {
  int defaultRate;
  int shown;
  bool logged;
};

// The mend: a rating outside 1 to 5 in the template is clamped, never an index out of range.
TEST(RateGameWnd, StartingStepShowsTheDefaultRatingClampedToOneToFive) {
  // Both limits are tried just outside and far outside: 0 and -4 become 1, 6 and 99 become 5. The
  // in-range 3 and 5 must not log anything.
  const StartCase cases[] = {{3, 3, false}, {5, 5, false}, {0, 1, true}, {-4, 1, true}, {6, 5, true}, {99, 5, true}};
  for (const auto& c : cases) {
    // Created before the world, because the message is written during the tick inside RateWorld's
    // constructor.
    engine::LogCapture log;
    RateWorld w(Content{c.defaultRate});
    EXPECT_EQ(w.rate->rateValue, c.shown) << c.defaultRate;
    EXPECT_EQ(log.Contains("defaultRate " + std::to_string(c.defaultRate) + " is outside 1 to 5"), c.logged);
    EXPECT_EQ(w.HandleX(), kPoses[c.shown]) << c.defaultRate;
    EXPECT_NEAR(Wrapped(w.WheelAngle()), kAngles[c.shown], 1e-3) << c.defaultRate;
    EXPECT_EQ(w.Text(w.Find("Title")), "Do you like the game?");
    EXPECT_EQ(w.Text(w.Find("ButtonRate")->Find("ButtonText")), "Rate");
    // The Send button's label is already filled in while the button is still off, so nothing has
    // to set it when the list appears.
    EXPECT_EQ(w.Text(w.Find("ButtonSend")->Find("ButtonText")), "Send");
  }
}

// The mend: arrays without an entry for each rating are refused once; the slider stays still,
// the rating buttons still work.
TEST(RateGameWnd, ShortArraysAreLoggedAndTheSliderStaysStill) {
  // Poses that end at rating 4, angles that end at rating 1, and both arrays empty. The last case
  // must still log one line, not one for each array.
  const Content cases[] = {{4, {0.0f, -430.0f, -215.0f, 0.0f, 215.0f}, kAngles}, {4, kPoses, {0.0f, 1.0f}}, {4, {}, {}}};
  for (const auto& c : cases) {
    engine::LogCapture log;
    RateWorld w(c);
    EXPECT_EQ(log.Count("the slider stays still"), 1u);
    // 300 is more than a whole step of 215, so a working slider would have moved to another
    // rating.
    w.Drag(300.0f);
    w.Drag(0.0f, Phase::End);
    EXPECT_EQ(w.rate->rateValue, 4);
    // The handle stays at 0, where it was created, and not at rating 4's 215: the starting step
    // does not place it either.
    EXPECT_EQ(w.HandleX(), 0.0f);
    w.rate->OnButtonRatePress();
    EXPECT_TRUE(w.window->closing());
  }
}

// Follows one handle through a sequence of drags; each expectation depends on the position the
// previous step left behind. The rating starts at 2, with the handle at -215.
TEST(RateGameWnd, DragsSwitchOneStepThenPauseTheHandle) {
  RateWorld w(Content{2});
  auto* frame = w.Find("Frame")->GetComponent<engine::Animator>();
  w.Drag(100.0f);  // 47 % of the way to 3: the handle follows, the wheel turns part-way
  EXPECT_EQ(w.rate->rateValue, 2);
  EXPECT_FLOAT_EQ(w.HandleX(), -115.0f);
  // The wheel turns by the same share as the handle: 100 / 215 of the 72 degrees between two
  // ratings, so about 105.5.
  EXPECT_NEAR(w.WheelAngle(), 72.0f + 100.0f / 215.0f * 72.0f, 1e-3);
  // The handle would reach -65, which is 150 / 215 of the way. That is past the switching point,
  // so it jumps to 0 instead of stopping there.
  w.Drag(50.0f);  // 70 %: switches to 3, snapped, the frame bounces
  EXPECT_EQ(w.rate->rateValue, 3);
  EXPECT_EQ(w.HandleX(), 0.0f);
  EXPECT_NEAR(w.WheelAngle(), 144.0f, 1e-3);
  // The drag only sets the trigger; the animator changes state on its next tick.
  w.world.engine.Tick(0.01f);
  EXPECT_EQ(frame->currentStateName(0), "Bounce");
  w.Drag(200.0f);  // within 0.12 s: ignored, so one stroke cannot skip a rating
  EXPECT_EQ(w.rate->rateValue, 3);
  EXPECT_EQ(w.HandleX(), 0.0f);
  // Together with the tick above, more than 0.12 s have passed since the switch, so the next drag
  // counts again.
  w.Frames(0.12f);
  w.Drag(200.0f);  // 93 % of the way to 4
  EXPECT_EQ(w.rate->rateValue, 4);
  w.Frames(0.15f);
  w.Drag(-100.0f);  // left from 4: 53 % between 3 and 4, follows
  EXPECT_EQ(w.rate->rateValue, 4);
  EXPECT_FLOAT_EQ(w.HandleX(), 115.0f);
  // At 115 the handle is 100 from rating 4 and 115 from rating 3.
  w.Drag(0.0f, Phase::End);  // released nearer 4: snaps back to it
  EXPECT_EQ(w.rate->rateValue, 4);
  EXPECT_EQ(w.HandleX(), 215.0f);
  // 215 - 130 = 85, which is 85 from rating 3 and 130 from rating 4. A release goes by the nearest
  // position, not by the switching point of a drag.
  w.Drag(-130.0f, Phase::End);  // a release nearer 3 makes it the rating
  EXPECT_EQ(w.rate->rateValue, 3);
  EXPECT_EQ(w.HandleX(), 0.0f);
}

// 3 is the highest rating that leads to the problems list; from 4 on the same button closes the
// window.
TEST(RateGameWnd, LowRatingTurnsTheWindowIntoTheProblemsList) {
  RateWorld w(Content{3});
  w.rate->OnButtonRatePress();
  EXPECT_FALSE(w.window->closing());
  EXPECT_EQ(w.Text(w.Find("Title")), "What went wrong?");
  EXPECT_FALSE(w.Find("Frame")->activeSelf());
  EXPECT_FALSE(w.Find("Slider")->activeSelf());
  EXPECT_FALSE(w.Find("ButtonRate")->activeSelf());
  EXPECT_TRUE(w.Find("ButtonSend")->activeSelf());
  auto* group = w.Find("ProblemsList")->GetComponent<engine::CanvasGroup>();
  // Checked before any frame has run: the list takes taps from the start of its fade, not from the
  // end.
  EXPECT_TRUE(group->blocksRaycasts);
  // The bounds are wide on purpose: they prove that the list fades gradually without fixing the
  // exact curve. After 0.5 s in all it must be fully opaque.
  w.Frames(0.2f);
  EXPECT_GT(group->alpha, 0.3f);
  EXPECT_LT(group->alpha, 0.8f);
  w.Frames(0.3f);
  EXPECT_EQ(group->alpha, 1.0f);
  const char* answers[] = {"Too hard", "Too easy", "Bugs", "Boring", "Something else"};
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.Text(w.Item(i, "ProblemText")), answers[i - 1]);
}

// Ticks toggle; a number outside 1 to 5 (the mend) is logged and changes nothing.
TEST(RateGameWnd, ProblemTicksToggleTheirFlagsAndColours) {
  RateWorld w(Content{2});
  w.rate->OnButtonRatePress();
  engine::LogCapture log;
  // Items are numbered from 1 but the flags from 0, so item 4 sets index 3. Item 2 is tapped twice
  // and ends unticked, which leaves 1, 0, 0, 1, 0.
  for (int i : {1, 4, 2, 2, 0, 6, -1}) w.rate->SelectProblemItem(i);
  EXPECT_EQ(w.rate->selectedProblems, (std::vector<int>{1, 0, 0, 1, 0}));
  for (int i = 1; i <= 5; ++i) {
    const bool ticked = i == 1 || i == 4;
    EXPECT_EQ(w.Item(i, "ProblemTick")->activeSelf(), ticked) << i;
    if (i == 3 || i == 5) continue;  // never tapped: the content's colour
    // Item 2 shows the unticked colour because its second tap painted it.
    EXPECT_EQ(w.Item(i, "ProblemText")->GetComponent<engine::TextMesh>()->color,
              Utils::ColorHexToRGB(ticked ? "#FFAB00" : "#A38D6C")) << i;
  }
  for (int bad : {0, 6, -1}) EXPECT_TRUE(log.Contains("no problem " + std::to_string(bad) + " (1 to 5)")) << bad;
}

TEST(RateGameWnd, SendPostsTheFieldsInOrderEncodedAndClosesAtOnce) {
  RateWorld w(Content{3});
  w.rate->OnButtonRatePress();
  w.rate->SelectProblemItem(1);
  w.rate->SelectProblemItem(4);
  engine::LogCapture log;
  w.rate->OnButtonSendPress();
  // No frame has run since the press, so no reply can have been handled yet.
  EXPECT_TRUE(w.window->closing());  // without waiting for the reply
  w.AwaitSent(1, log);
  // An assertion that ends the test, since the next lines read element 0.
  ASSERT_EQ(w.service.count(), 1u);
  // The brackets, commas and the slash of the version are percent-encoded: [1,0,0,1,0] becomes
  // %5B1%2C0%2C0%2C1%2C0%5D. The id keeps all ten digits, with no exponent or fraction.
  EXPECT_EQ(w.service.bodies[0], "player_id=4294967301&answers=%5B1%2C0%2C0%2C1%2C0%5D&game_version=1.0.0%2Fru");
  EXPECT_EQ(w.service.types[0], "application/x-www-form-urlencoded");
  EXPECT_TRUE(w.Gone());
  EXPECT_TRUE(log.Contains("FEEDBACK RESULT: 1, thanks"));
}

// `refused` sends the request to an address that refuses connections, so status and body play no
// part in that case.
struct ReplyCase {
  const char* what;
  int status;
  std::string body;
  bool refused;
  const char* logged;
};

// Fire and forget: whatever the service answers, the game is unchanged and the window gone.
TEST(RateGameWnd, AFailedFeedbackChangesNothing) {
  // The 500 comes with a well-formed body saying result 1, yet 0 is logged: a failed status
  // outweighs what the body says.
  const ReplyCase cases[] = {
      {"server error", 500, R"({"result": 1, "data": "boom"})", false, "FEEDBACK RESULT: 0, "},
      {"not JSON", 200, "<html>", false, "FEEDBACK RESULT: 0, "},
      {"refused", 200, "", true, "FEEDBACK RESULT: 0, "},
  };
  for (const auto& c : cases) {
    RateWorld w(Content{1});
    w.service.status = c.status;
    w.service.reply = c.body;
    // Has to follow the constructor, which points the host at the loopback service.
    if (c.refused) G::O->HTTPClient->host = RefusedUrl("/valdra/");
    // Values taken before the press, so the comparison below shows that a failed feedback neither
    // pays nor costs anything.
    const double gold = G::O->Metrics->GetVariable("gold_rubles").number;
    const double exp = G::O->Metrics->GetVariable("exp").number;
    w.rate->OnButtonRatePress();
    w.rate->SelectProblemItem(3);
    engine::LogCapture log;
    w.rate->OnButtonSendPress();
    // AwaitSent would not do here: a refused connection never reaches the service, so its count
    // would stay at 0.
    TickUntil(w.world.engine, [&] { return w.Gone() && log.Contains("FEEDBACK RESULT"); }, 400);
    EXPECT_TRUE(w.Gone()) << c.what;
    EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    EXPECT_EQ(log.Count("FEEDBACK RESULT"), 1u) << c.what;
    EXPECT_EQ(G::O->Metrics->GetVariable("gold_rubles").number, gold) << c.what;
    EXPECT_EQ(G::O->Metrics->GetVariable("exp").number, exp) << c.what;
    EXPECT_EQ(G::O->Metrics->GetVariable("id").number, kPlayerId) << c.what;
  }
}

// An empty `opened` means that no page may be opened on that platform.
struct StoreCase {
  int rate;
  const char* platform;
  std::vector<std::string> opened;
};

TEST(RateGameWnd, HighRatingOpensTheStorePageOnAndroidOnlyThenCloses) {
  const StoreCase cases[] = {{4, "Android", {"market://details?id=com.valdra.game"}},
                             {5, "Android", {"market://details?id=com.valdra.game"}},
                             {4, "Linux", {}},
                             {5, "IPhonePlayer", {}}};
  for (const auto& c : cases) {
    RateWorld w(Content{c.rate});
    // Set after the world is built, because its constructor resets the device. The same reset
    // empties the list of opened addresses, so each case sees only its own.
    engine::Device::SetPlatform(std::string(c.platform));
    w.rate->OnButtonRatePress();
    EXPECT_EQ(engine::Device::openedUrls(), c.opened) << c.rate << c.platform;
    EXPECT_TRUE(w.window->closing());
    w.Frames(0.3f);
    EXPECT_TRUE(w.Gone());
    // A high rating closes the window without sending any feedback.
    EXPECT_EQ(w.service.count(), 0u);
  }
}

// The mend: a tap on a closing window does nothing: one request, one store page.
TEST(RateGameWnd, AClosingWindowsButtonsDoNothing) {
  {
    RateWorld w(Content{2});
    w.rate->OnButtonRatePress();
    engine::LogCapture log;
    w.rate->OnButtonSendPress();
    w.rate->OnButtonSendPress();
    // Comes after Send, so the flags must stay at zero although item 2 is a valid number.
    w.rate->SelectProblemItem(2);
    w.Drag(300.0f);
    EXPECT_EQ(w.rate->selectedProblems, (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(w.rate->rateValue, 2);
    // The wait ends at one or more requests, so the equality below is what rules out a second one.
    w.AwaitSent(1, log);
    EXPECT_EQ(w.service.count(), 1u);
    EXPECT_EQ(log.Count("FEEDBACK RESULT"), 1u);
  }
  {
    // Here the closing window never showed its list; Send must still do nothing, just like the
    // second press on Rate.
    RateWorld w(Content{5});
    engine::Device::SetPlatform(std::string("Android"));
    w.rate->OnButtonRatePress();
    w.rate->OnButtonRatePress();
    w.rate->OnButtonSendPress();
    w.Frames(0.3f);
    EXPECT_EQ(engine::Device::openedUrls().size(), 1u);
    EXPECT_EQ(w.service.count(), 0u);
  }
}

// The id as a double, the way the metrics hold it, and the digits expected in the form.
struct IdCase {
  double stored;
  const char* sent;
};

// The mend: the player's id in plain whole-number digits, whatever its size.
TEST(FeedbackForm, PlayerIdIsPlainWholeNumberDigits) {
  // Fractions are cut towards zero: 12.9 gives 12 and -7.5 gives -7. Values beyond 64 bits stop at
  // the limits and NaN becomes 0, because converting such a double to an integer directly is
  // undefined in C++.
  const IdCase cases[] = {{0.0, "0"},
                          {123.0, "123"},
                          {kPlayerId, "4294967301"},
                          {12.9, "12"},
                          {-7.5, "-7"},
                          {1e30, "9223372036854775807"},
                          {-1e30, "-9223372036854775808"},
                          {std::nan(""), "0"}};
  for (const auto& c : cases) EXPECT_EQ(FeedbackForm::PlayerIdDigits(c.stored), c.sent) << c.stored;
  // The form's fields are still plain text here, brackets and slash included; the encoding is
  // applied later, when the request is sent.
  const auto fields = FeedbackForm::Fields(5.0, Utils::JSONList::Int{1, 0, 0, 1, 0}, "2.0/en").fields();
  EXPECT_EQ(fields, (HTTPRequestData::Fields{{"player_id", "5"}, {"answers", "[1,0,0,1,0]"}, {"game_version", "2.0/en"}}));
}

}  // namespace
