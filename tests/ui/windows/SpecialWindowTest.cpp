// The special offer window: its texts on every opening, the offer drawn (pictures, prices the
// same in any number format, the time left's components), the accept button's half second
// with one event however often it is tapped, the close button at once and silent, and the
// accept button armed again on every opening.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/EventHosts.hpp"
#include "tests/support/foundation/EventBus.hpp"
#include "tests/support/foundation/GameWorld.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/OfferText.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// The constructor deletes whatever Equipment row has this id, so the third slot of the shown offer
// has no item behind it whatever the dictionary holds.
constexpr int kMissingItem = 987654;

// "Windows" with its router and the offer window with every child it draws.
class SpecialWorld {
 public:
  game_test::GameWorld world;
  WindowProcessor* router = nullptr;
  engine::GameObject* window = nullptr;
  SpecialWindowController* offer = nullptr;
  std::vector<int> events;  // SpecialOfferEvent ids, in order

  // Boot's callback creates the event server, so the listener can be added once Boot has returned.
  // The "Windows" tree follows, built by hand with the child names the controller looks up.
  SpecialWorld() {
    RegisterUiTypes(world.engine.types());
    // Pins the two pictures the drawing test expects, so "Equipment/Knife" and "Equipment/Axe"
    // don't depend on the dictionary's own rows.
    world.EditDictionary("UPDATE Equipment SET pic = 'Knife' WHERE id = 1; UPDATE Equipment SET pic = 'Axe' WHERE id = 2;"
                         "DELETE FROM Equipment WHERE id = " + std::to_string(kMissingItem) + ";");
    world.Boot([](engine::GameObject& go, Global& g) { g.EventsServer = game_test::AddEventBus<SpecialOfferEventHost>(go); });
    // The lambda keeps `this`, so the world must stay where it was built for as long as events can
    // be raised.
    G::O->EventsServer->AddListener<SpecialOfferEvent>(engine::Handle<engine::Object>(G::O), this,
                                                      [this](const auto& e) { events.push_back(e->Id); });
    engine::Engine& e = world.engine;
    auto* windows = e.CreateObject("Windows");
    windows->AddComponent<engine::RectTransform>()->sizeDelta = {1920, 1080};
    router = windows->AddComponent<WindowProcessor>();
    window = e.CreateObject("SpecialWindow", windows);
    // Hidden from the start, so Open() turns true through the router's show and not by
    // construction.
    window->SetActive(false);
    offer = window->AddComponent<SpecialWindowController>();
    router->specialWindow = window;
    auto* background = e.CreateObject("BackgroundImage", window);
    // Half the width of "Windows" at the same height: fitting it takes a scale of 1920 / 960 = 2
    // across and 1080 / 1080 = 1 down, the two values the drawing test checks.
    background->AddComponent<engine::RectTransform>()->sizeDelta = {960, 1080};
    // Neither white nor fully transparent, so a restored backdrop can be told from the clear white
    // that closing leaves behind.
    background->AddComponent<engine::Image>()->color = {0.0f, 0.0f, 0.0f, 0.6f};
    auto* popup = e.CreateObject("Popup", window);
    popup->AddComponent<engine::CanvasGroup>();
    for (int k = 1; k <= 3; ++k) e.CreateObject("Slot" + std::to_string(k) + "Item", popup)->AddComponent<engine::Image>();
    e.CreateObject("AcceptButtonText", popup)->AddComponent<engine::TextMesh>();
    for (int k = 1; k <= 8; ++k) e.CreateObject("SpecTitle" + std::to_string(k), popup)->AddComponent<engine::TextMesh>();
    world.Frames(1);
  }

  // Goes through the router, which activates the window as well as handing over the offer. The
  // default time is 23 h 50 min 15 s, or 85815 seconds.
  void Show(int offerId = 7, std::int64_t left = 23 * 3600 + 50 * 60 + 15, double oldPrice = 4.99,
            double newPrice = 1.99) {
    router->ShowSpecialWindow(1, 2, kMissingItem, left, oldPrice, newPrice, offerId);
  }
  // The lookups are dereferenced unchecked: `name` must be a child of "Popup" that has a TextMesh,
  // so a test that removes a label must not read it afterwards.
  std::string Text(const std::string& name) { return window->Find("Popup/" + name)->GetComponent<engine::TextMesh>()->text; }
  std::string Sprite(const std::string& name) { return window->Find("Popup/" + name)->GetComponent<engine::Image>()->sprite; }
  engine::Image* Background() { return window->Find("BackgroundImage")->GetComponent<engine::Image>(); }
  float PopupAlpha() { return window->Find("Popup")->GetComponent<engine::CanvasGroup>()->alpha; }
  bool Open() const { return window->activeSelf(); }
};

// Inheriting the world lets the tests use its members directly; googletest builds a new fixture
// for each test, so events and window state don't carry over.
class SpecialWindowTest : public ::testing::Test, public SpecialWorld {};

// A number format with "," as its decimal point and "." between thousands, for the whole program.
class CommaLocale {
 public:
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits: a stream using this facet would
    // write 1234567.5 with two decimals as 1.234.567,50.
    std::string do_grouping() const override { return "\3"; }
  };
  // The new locale owns the facet and frees it with its last copy, so there is no delete here.
  // Setting the global locale returns the previous one, kept for the destructor to put back.
  CommaLocale() : old_(std::locale::global(std::locale(std::locale::classic(), new Comma))) {}
  ~CommaLocale() { std::locale::global(old_); }

 private:
  std::locale old_;
};

TEST(OfferTextTest, PricesHaveTwoDecimalsAndAPointInAnyNumberFormat) {
  struct Case {
    double value;
    const char* shown;
  };
  // 2.675 is stored as slightly less than 2.675, so plain rounding of the binary value would give
  // 2.67 where 2.68 is expected. A small negative must lose its sign along with its digits, and
  // 1e20 is beyond a 64-bit integer, so counting in whole cents of that type would overflow.
  const std::vector<Case> cases{
      {2.55, "2.55 RUB"},     {10, "10.00 RUB"},      {0, "0.00 RUB"},       {4.999, "5.00 RUB"},
      {2.675, "2.68 RUB"},    {2.674, "2.67 RUB"},    {99.995, "100.00 RUB"}, {1234567.5, "1234567.50 RUB"},
      {0.001, "0.00 RUB"},    {-1.5, "-1.50 RUB"},    {-0.001, "0.00 RUB"},   {1e20, "100000000000000000000.00 RUB"},
  };
  CommaLocale comma;
  for (const Case& c : cases) EXPECT_EQ(OfferText::Price(c.value, "RUB"), c.shown) << c.value;
  // Not-a-number and infinity give no text at all, which lets the caller tell them from a price of
  // zero.
  EXPECT_EQ(OfferText::Price(std::nan(""), "RUB"), std::nullopt);
  EXPECT_EQ(OfferText::Price(HUGE_VAL, "RUB"), std::nullopt);
}

TEST(OfferTextTest, TheTimeLeftShowsItsHoursAndMinutesComponents) {
  struct Case {
    std::int64_t seconds;
    const char* shown;
  };
  // Whole days and spare seconds are dropped: 48 h and 61 s leaves 0h 1m. Negative times truncate
  // towards zero and both parts keep the sign: -5400 s is -1 h with -1800 s over, so -30m.
  const std::vector<Case> cases{
      {23 * 3600 + 50 * 60 + 15, "23h 50m"}, {25 * 3600, "1h 0m"}, {24 * 3600, "0h 0m"}, {59, "0h 0m"},
      {60, "0h 1m"}, {3599, "0h 59m"}, {0, "0h 0m"}, {-(90 * 60), "-1h -30m"}, {48 * 3600 + 61, "0h 1m"},
  };
  for (const Case& c : cases) EXPECT_EQ(OfferText::TimeLeft(c.seconds), c.shown) << c.seconds;
}

TEST_F(SpecialWindowTest, AnOpeningTranslatesAndDrawsTheOffer) {
  CommaLocale comma;
  // 90300 seconds is one day, one hour and five minutes, and the day is not shown. The old price
  // goes to SpecTitle5 and the new one to SpecTitle6; different values expose a swap.
  Show(7, 25 * 3600 + 5 * 60, 2.55, 10);
  EXPECT_TRUE(Open());
  EXPECT_EQ(offer->_specOfferId, 7);
  EXPECT_EQ(offer->currency, "RUB");
  EXPECT_EQ(Text("AcceptButtonText"), "Buy");
  EXPECT_EQ(Text("SpecTitle1"), "Special offer");
  EXPECT_EQ(Text("SpecTitle7"), "Best value");
  EXPECT_EQ(Text("SpecTitle5"), "2.55 RUB");
  EXPECT_EQ(Text("SpecTitle6"), "10.00 RUB");
  EXPECT_EQ(Text("SpecTitle8"), "1h 5m");
  EXPECT_EQ(Sprite("Slot1Item"), "Equipment/Knife");
  EXPECT_EQ(Sprite("Slot2Item"), "Equipment/Axe");
  EXPECT_EQ(Sprite("Slot3Item"), "Equipment/");  // no such item: no picture
  // The backdrop fitted to "Windows": the height exactly, the width covering it.
  EXPECT_FLOAT_EQ(window->Find("BackgroundImage")->transform().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(window->Find("BackgroundImage")->transform().localScale().x, 2.0f);
}

// A frame is 0.1 s. If the second tap restarted the wait, the window would still be open at 0.6 s,
// as it would then close at 0.7 s.
TEST_F(SpecialWindowTest, TwoQuickAcceptsCloseAfterHalfASecondWithOneEvent) {
  Show(7);
  offer->AcceptButtonHandler();
  world.Frames(2);  // 0.2 s
  offer->AcceptButtonHandler();
  EXPECT_TRUE(Open());
  EXPECT_FALSE(offer->isActive);
  world.Frames(2);  // 0.4 s
  EXPECT_TRUE(Open());
  EXPECT_TRUE(events.empty());
  world.Frames(2);  // 0.6 s
  EXPECT_FALSE(Open());
  EXPECT_TRUE(offer->isActive);
  EXPECT_EQ(events, std::vector<int>{7});
  EXPECT_EQ(Background()->color, (engine::Color{1.0f, 1.0f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(PopupAlpha(), 0.0f);
  // Another full second, long enough for a second closing routine to raise its event if the later
  // tap had started one.
  world.Frames(10);
  EXPECT_EQ(events, std::vector<int>{7});
}

TEST_F(SpecialWindowTest, CloseHidesAtOnceWithoutAnEventAndTheNextOpeningShowsItAgain) {
  Show(7);
  // No frame is stepped before the checks, so hiding can't depend on a routine.
  offer->CloseButtonHandler();
  EXPECT_FALSE(Open());
  EXPECT_EQ(Background()->color.a, 0.0f);
  EXPECT_FLOAT_EQ(PopupAlpha(), 0.0f);
  world.Frames(10);
  EXPECT_TRUE(events.empty());
  Show(8);
  EXPECT_EQ(Background()->color, (engine::Color{0.0f, 0.0f, 0.0f, 0.6f}));  // as the content drew it
  EXPECT_FLOAT_EQ(PopupAlpha(), 1.0f);
}

// A close during the accept's half second stops the closing routine before it re-arms accept.
TEST_F(SpecialWindowTest, ACloseDuringTheAcceptsHalfSecondLeavesTheNextOpeningsAcceptWorking) {
  Show(7);
  offer->AcceptButtonHandler();
  world.Frames(2);
  offer->CloseButtonHandler();
  world.Frames(10);
  EXPECT_TRUE(events.empty());
  // A different offer id proves that the event comes from this opening and not from the
  // interrupted accept of offer 7.
  Show(8);
  offer->AcceptButtonHandler();
  world.Frames(6);
  EXPECT_FALSE(Open());
  EXPECT_EQ(events, std::vector<int>{8});
}

TEST_F(SpecialWindowTest, AMissingChildIsLoggedAndTheRestDrawn) {
  // Removed at once rather than at the end of a frame, so the child is already gone when Show
  // looks for it.
  world.engine.DestroyImmediate(window->Find("Popup/SpecTitle8"));
  engine::LogCapture log;
  Show(7, 3600, 1, 2);
  EXPECT_EQ(log.Count("SpecialWindowController: no child 'SpecTitle8' to draw"), 2u);  // Translate, SetSpec
  EXPECT_EQ(Text("SpecTitle6"), "2.00 RUB");
}

TEST_F(SpecialWindowTest, APriceThatIsNoNumberIsLoggedAndLeftEmpty) {
  engine::LogCapture log;
  // The old price is the bad one; the new price must still be drawn, so one failure doesn't end
  // the drawing.
  Show(7, 3600, std::nan(""), 2);
  EXPECT_EQ(Text("SpecTitle5"), "");
  EXPECT_EQ(Text("SpecTitle6"), "2.00 RUB");
  EXPECT_EQ(log.Count("SpecialWindowController: offer 7 has a price that is no number; its label left empty"), 1u);
}

}  // namespace
