/*
 * Tests how the bus carries an event from a sender to its listeners. A host component for each
 * event type sits on the same object as the bus and holds that type's registrations, so adding,
 * removing and sending all need a live host. The fixture builds one such object, and Recorder
 * components write their calls into one shared journal, which shows the order across receivers.
 * Recorders can also change listeners, send again, destroy objects or throw from inside a call,
 * which covers dispatches that are disturbed while they run.
 */
#include "foundation/events/EventsServer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/events/EventHosts.hpp"

namespace {

// A listening component that records its calls in a shared journal and can run a step of the
// test from inside its call.
class Recorder : public engine::Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

  // Writes its journal entry before it runs `during`, so entries from a nested send come after
  // this call's own, and a throwing step still leaves its entry behind.
  void OnHero(std::shared_ptr<HeroEvent> e) {
    journal_.push_back(label_ + ":" + EnumName(e->status));
    last = e;
    if (during) during(*this, e);
  }
  // A second operation on the same receiver, with a different parameter form. It lets a test check
  // that removing OnHero leaves this registration alone.
  void OnHeroByRef(const std::shared_ptr<HeroEvent>&) { journal_.push_back(label_ + ":ref"); }

  // Left empty, the recorder just journals. It stays set between sends, so a step that must act
  // once has to guard itself.
  std::function<void(Recorder&, const std::shared_ptr<HeroEvent>&)> during;
  std::shared_ptr<HeroEvent> last;

 private:
  std::vector<std::string>& journal_;
  std::string label_;
};

std::shared_ptr<HeroEvent> Hero(HeroEvent::Status status = HeroEvent::Status::Ready) {
  auto e = std::make_shared<HeroEvent>();
  e->status = status;
  return e;
}

class EventsServerTest : public ::testing::Test {
 protected:
  EventsServerTest() {
    // Hosts get their invoker before they wake, as content sets it.
    events->SetActive(false);
    bus = events->AddComponent<EventsServer>();
    events->AddComponent<HeroEventHost>()->invoker = "Events/HeroEvent";
    events->AddComponent<TestEventHost>()->invoker = "Events/TestEvent";
    events->SetActive(true);
  }

  Recorder* MakeRecorder(const std::string& label) {
    return engine.CreateObject(label)->AddComponent<Recorder>(journal, label);
  }
  void Send(HeroEvent::Status status = HeroEvent::Status::Ready) { bus->Invoke(Hero(status)); }
  // Empties the journal as it reads it, so each expectation covers only the sends since the
  // previous one.
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  // Must stay above `events`, whose initialiser already calls CreateObject on it.
  engine::Engine engine;
  engine::GameObject* events = engine.CreateObject("Events");
  EventsServer* bus = nullptr;
  std::vector<std::string> journal;
};

using V = std::vector<std::string>;

// Four registrations are made: a, b, a again and a's by-reference operation. One removal of a with
// OnHero drops the first and third together, which leaves b and then `a:ref` in their old order.
TEST_F(EventsServerTest, ListenersRunInOrderAddedAndOneRemoveTakesEveryEqualRegistration) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(a, &Recorder::OnHeroByRef);
  auto sent = Hero();
  bus->Invoke(sent);
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "b:Ready", "a:Ready", "a:ref"}));
  EXPECT_EQ(a->last, sent) << "listeners get the sender's own object";

  bus->RemoveListener<HeroEvent>(a, &Recorder::OnHero);
  // Removing a receiver that was never registered raises no error and leaves the list as it was.
  bus->RemoveListener<HeroEvent>(MakeRecorder("never added"), &Recorder::OnHero);
  Send();
  EXPECT_EQ(TakeJournal(), (V{"b:Ready", "a:ref"})) << "the same receiver's other operation stays";
}

// During the first send a removes itself and b and adds c, yet b is still called and c is not. The
// second send then reaches c alone.
TEST_F(EventsServerTest, ChangesDuringADispatchShowFromTheNextOne) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  Recorder* c = MakeRecorder("c");
  // Runs once, because a takes itself off the list here; c is therefore registered a single time.
  a->during = [&](Recorder& self, const auto&) {
    bus->RemoveListener<HeroEvent>(&self, &Recorder::OnHero);
    bus->RemoveListener<HeroEvent>(b, &Recorder::OnHero);
    bus->AddListener<HeroEvent>(c, &Recorder::OnHero);
  };
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);

  Send();
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "b:Ready"}));
  Send();
  EXPECT_EQ(TakeJournal(), (V{"c:Ready"}));
}

// Covers a receiver destroyed before the send and one destroyed during it by an earlier listener.
// Both must be skipped while they are only marked as destroyed, and again after a frame has freed
// their memory.
TEST_F(EventsServerTest, DestroyedReceiversAreSkippedAndNewOnesRunAfterEarlierOnes) {
  Recorder* early = MakeRecorder("early");
  Recorder* doomed = MakeRecorder("doomed");
  Recorder* killedMidSend = MakeRecorder("killedMidSend");
  early->during = [&](Recorder&, const auto&) {
    if (killedMidSend) engine.Destroy(&killedMidSend->gameObject());
    // early runs on every send of this test, so without this the second send would destroy an
    // object that is already freed.
    killedMidSend = nullptr;
  };
  bus->AddListener<HeroEvent>(early, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(doomed, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(killedMidSend, &Recorder::OnHero);
  engine.Destroy(&doomed->gameObject());

  Send();
  EXPECT_EQ(TakeJournal(), (V{"early:Ready"}));
  engine.Tick(0.02f);  // frees them; their registrations must not be called
  Send();
  EXPECT_EQ(TakeJournal(), (V{"early:Ready"})) << "freed while the listener list stood unchanged";
  bus->AddListener<HeroEvent>(MakeRecorder("late"), &Recorder::OnHero);
  Send();
  EXPECT_EQ(TakeJournal(), (V{"early:Ready", "late:Ready"}));
}

// The nested Died send starts inside a's Ready call and reaches both listeners before b gets
// Ready, hence a:Ready, a:Died, b:Died, b:Ready.
TEST_F(EventsServerTest, NestedSendsRunToTheirEndBeforeTheOuterGoesOn) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  a->during = [&](Recorder&, const std::shared_ptr<HeroEvent>& e) {
    // The nested send reaches a as well; answering only Ready stops it from sending without end.
    if (e->status == HeroEvent::Status::Ready) Send(HeroEvent::Status::Died);
  };
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);
  Send();
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "a:Died", "b:Died", "b:Ready"}));
}

// The outer send works from the list a, b and keeps it, so b still gets Ready after its removal.
// The nested send starts after the change and works from a, c.
TEST_F(EventsServerTest, ANestedSendAfterAChangeSeesItWhileTheOuterKeepsItsList) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  Recorder* c = MakeRecorder("c");
  a->during = [&](Recorder&, const std::shared_ptr<HeroEvent>& e) {
    // On the nested Died call a must not change the list or send again.
    if (e->status != HeroEvent::Status::Ready) return;
    bus->RemoveListener<HeroEvent>(b, &Recorder::OnHero);
    bus->AddListener<HeroEvent>(c, &Recorder::OnHero);
    Send(HeroEvent::Status::Died);
  };
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);
  Send();
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "a:Died", "c:Died", "b:Ready"}));
}

// The exception passes through Invoke to the caller, and b is not reached. The second send shows
// that a broken-off dispatch leaves the bus usable, with both registrations in place.
TEST_F(EventsServerTest, ListenerErrorEndsTheDispatchAndReachesTheSender) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  a->during = [](Recorder&, const auto&) { throw std::runtime_error("listener failed"); };
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);
  EXPECT_THROW(Send(), std::runtime_error);
  EXPECT_EQ(TakeJournal(), (V{"a:Ready"}));
  a->during = nullptr;
  Send();
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "b:Ready"}));
}

TEST_F(EventsServerTest, MissingHostFailsEveryOperationAndChangesNothing) {
  Recorder* a = MakeRecorder("a");
  int calls = 0;
  auto onDressing = [&](const std::shared_ptr<DressingEvent>&) { ++calls; };
  std::string message = "Event host of DressingEvent is not detected";
  // Takes `message` by reference, so the same helper checks the HeroEvent text once the string is
  // changed further down.
  auto expectMissing = [&](const std::function<void()>& op) {
    try {
      op();
      ADD_FAILURE() << "no error";
    } catch (const EventsServerException& e) {
      EXPECT_EQ(e.what(), message);
    }
  };
  // The key stands in for the method when the listener is a lambda: removal finds the registration
  // by the address of this variable.
  const int key = 0;
  expectMissing([&] { bus->AddListener<DressingEvent>(a, &key, onDressing); });
  expectMissing([&] { bus->RemoveListener<DressingEvent>(a, &key); });
  expectMissing([&] { bus->Invoke(std::make_shared<DressingEvent>()); });

  // A host added later is found at once; the refused registration was never made.
  events->SetActive(false);
  events->AddComponent<DressingEventHost>()->invoker = "Events/DressingEvent";
  events->SetActive(true);
  bus->Invoke(std::make_shared<DressingEvent>());
  EXPECT_EQ(calls, 0);
  bus->AddListener<DressingEvent>(a, &key, onDressing);
  bus->Invoke(std::make_shared<DressingEvent>());
  EXPECT_EQ(calls, 1);

  // The DressingEvent host exists by now, so this exception comes from the null pointer and not
  // from a missing host.
  EXPECT_THROW(bus->Invoke(std::shared_ptr<DressingEvent>()), EventsServerException) << "a null event is refused";

  // A destroyed host is gone for the very next call.
  engine.Destroy(events->GetComponent<HeroEventHost>());
  message = "Event host of HeroEvent is not detected";
  // No frame has run since the host was destroyed; being marked as destroyed is enough for the bus
  // to pass over it.
  expectMissing([&] { bus->AddListener<HeroEvent>(a, &Recorder::OnHero); });
}

// Registrations belong to the host that was first when they were made. When `first` is destroyed,
// a's registration goes with it; the next send finds `second` empty and journals nothing, and b,
// added afterwards, is the only one called.
TEST_F(EventsServerTest, TheFirstLiveHostIsFoundOnEveryCallAsComponentsComeAndGo) {
  engine::GameObject* go = engine.CreateObject("Other events");
  go->SetActive(false);
  // Added ahead of the bus and the hosts, so that freeing it shifts their places in the component
  // list.
  auto* filler = go->AddComponent<Recorder>(journal, "filler");
  auto* other = go->AddComponent<EventsServer>();
  auto* first = go->AddComponent<HeroEventHost>();
  auto* second = go->AddComponent<HeroEventHost>();
  first->invoker = second->invoker = "Events/HeroEvent";
  go->SetActive(true);
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");

  other->AddListener<HeroEvent>(a, &Recorder::OnHero);
  other->Invoke(Hero());
  engine.Destroy(filler);
  engine.Tick(0.02f);  // the hosts move up in the component list
  other->Invoke(Hero());
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "a:Ready"}));

  engine.Destroy(first);
  other->Invoke(Hero());
  other->AddListener<HeroEvent>(b, &Recorder::OnHero);
  other->Invoke(Hero());
  EXPECT_EQ(TakeJournal(), (V{"b:Ready"}));

  engine.Destroy(second);
  // With both hosts destroyed there is none to fall back on, and the send fails as it would
  // without a host.
  EXPECT_THROW(other->Invoke(Hero()), EventsServerException);
}

// The first send makes the bus find a host that is then freed. A remembered pointer would dangle,
// so adding b and sending must both reach the replacement.
TEST_F(EventsServerTest, AHostFreedAndAddedAgainServesTheNextSend) {
  Recorder* a = MakeRecorder("a");
  Recorder* b = MakeRecorder("b");
  bus->AddListener<HeroEvent>(a, &Recorder::OnHero);
  Send();
  engine.Destroy(events->GetComponent<HeroEventHost>());
  engine.Tick(0.02f);  // frees the host the bus found last
  events->SetActive(false);
  events->AddComponent<HeroEventHost>()->invoker = "Events/HeroEvent";
  events->SetActive(true);
  bus->AddListener<HeroEvent>(b, &Recorder::OnHero);
  Send();
  EXPECT_EQ(TakeJournal(), (V{"a:Ready", "b:Ready"})) << "a's registration went with the old host";
}

TEST_F(EventsServerTest, CallbackWithAnOwnerIsSkippedOnceTheOwnerIsGoneAndRemovedByItsKey) {
  Recorder* owner = MakeRecorder("owner");
  int first = 0, second = 0;
  // Both hold 0; what tells the two registrations apart is the address of each variable, so
  // removing by `&keyA` leaves the one under `&keyB`.
  const int keyA = 0, keyB = 0;
  bus->AddListener<HeroEvent>(owner, &keyA, [&](const std::shared_ptr<HeroEvent>&) { ++first; });
  bus->AddListener<HeroEvent>(owner, &keyB, [&](const std::shared_ptr<HeroEvent>&) { ++second; });
  bus->RemoveListener<HeroEvent>(owner, &keyA);
  Send();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  engine.Destroy(&owner->gameObject());
  // The owner is destroyed but not yet freed, and the lambda is already skipped: `second` stays at
  // 1.
  Send();
  EXPECT_EQ(second, 1);
}

TEST_F(EventsServerTest, HostWithoutInvokerIsReportedWhenItWakes) {
  engine::LogCapture log;
  // The object is active, so the host wakes within this call, before an invoker could be set. That
  // is why the fixture deactivates the object first.
  events->AddComponent<TargetEventHost>();
  EXPECT_TRUE(log.Contains("Invoker is not defined for event 'TargetEvent'"));
}

TEST_F(EventsServerTest, TraceIsOneEntryOnlyWhenTurnedOn) {
  engine::LogCapture log;
  Send();
  EXPECT_TRUE(log.entries().empty()) << "no listeners and no trace: nothing happens";
  // The trace does not depend on listeners: the event below has none and still gives exactly one
  // entry.
  bus->debugTrace = true;
  Send();
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].text,
            "EVENT: HeroEvent\n"
            "status: Ready   victimID: 0   value: 0   isPlayer: False   buildingID: 0   money: 0   exp: 0   "
            "raidTime: 0   killedEnemies: 0   wastedHP: 0   ");
}

TEST_F(EventsServerTest, DeveloperDevicesMuteWaypointAndRouteTraces) {
  bus->debugTrace = true;
  bus->waypointTraceMutedDevices = {"dev-1", "dev-2"};
  bus->routeTraceMutedDevices = {"dev-1"};
  struct Case {
    std::string device;
    bool waypointTraced, routeTraced;
  };
  // "player" is on neither list, "dev-2" only on the waypoint list and "dev-1" on both. TestEvent
  // has no such list here and is traced for all three.
  for (const Case& c : {Case{"player", true, true}, Case{"dev-2", false, true}, Case{"dev-1", false, false}}) {
    bus->deviceId = c.device;
    // A fresh capture for each device, so entries logged for the one before cannot satisfy the
    // checks.
    engine::LogCapture log;
    bus->TraceEvent(std::make_shared<WaypointEvent>());
    bus->TraceEvent(std::make_shared<RouteEvent>());
    bus->TraceEvent(std::make_shared<TestEvent>());
    EXPECT_EQ(log.Contains("EVENT: WaypointEvent"), c.waypointTraced) << c.device;
    EXPECT_EQ(log.Contains("EVENT: RouteEvent"), c.routeTraced) << c.device;
    EXPECT_TRUE(log.Contains("EVENT: TestEvent")) << c.device;
  }
}

}  // namespace
