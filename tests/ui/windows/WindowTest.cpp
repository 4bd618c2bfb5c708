// The template window's opening and closing choreography, stepped in frames of 10 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/RectTransform.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/FoundationTypes.hpp"
#include "foundation/ui/Transition.hpp"
#include "tests/support/engine/UiBuilder.hpp"
#include "ui/UiTypes.hpp"
#include "ui/windows/Window.hpp"

namespace {

using engine::GameObject;
using engine::Handle;

constexpr float kDt = 0.01f;

class WindowTest : public ::testing::Test {
 protected:
  engine::test::ScopedScreen screen{2000, 1300};  // height / width 0.65: content scale 0.8
  engine::Engine e;
  GameObject* gui = engine::test::MakeCanvas(e, "GUI Layer");
  std::vector<std::string> heard;  // "open:<name>" and "close:<name>", in order

  // A window as the templates build it; children left out on request.
  Window* Make(bool withContent = true, bool withBackground = true, bool withButton = true) {
    GameObject* root = e.CreateObject("Wnd", gui);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::CanvasGroup>();
    if (withBackground) engine::test::MakeBox(e, root, "Background", {0, 0}, {2000, 1300});
    if (withContent) {
      GameObject* content = engine::test::MakeBox(e, root, "Content", {0, 0}, {900, 700}, false);
      content->AddComponent<engine::CanvasGroup>();
    }
    GameObject* button = withButton ? engine::test::MakeBox(e, root, "Close", {0, 0}, {90, 90}) : nullptr;
    auto* wnd = root->AddComponent<Window>();
    wnd->buttonClose = button;
    return wnd;
  }
  void Listen(Window& w) {
    w.eventOpen.AddListener([this](Window& wnd) { heard.push_back("open:" + wnd.gameObject().name()); });
    w.eventClose.AddListener([this](Window& wnd) { heard.push_back("close:" + wnd.gameObject().name()); });
  }
  // Frames up to `seconds` of game time since the test began.
  void RunTo(float seconds) {
    while (e.time().time + kDt / 2 < seconds) e.Tick(kDt);
  }
  int Count(const std::string& what) const { return static_cast<int>(std::count(heard.begin(), heard.end(), what)); }
};

TEST_F(WindowTest, OpeningParksTheContentThenChainsItsStepsAtTenthsOfASecond) {
  Window* w = Make();
  Listen(*w);
  GameObject* button = w->buttonClose.Get();
  auto* bg = w->gameObject().Find("Background")->GetComponent<engine::Image>();
  bg->color = {0.2f, 0.3f, 0.4f, 1.0f};
  w->Open();  // on the frame of creation: before the starting step
  EXPECT_EQ(bg->color, (engine::Color{1, 1, 1, 0}));
  EXPECT_FALSE(button->activeSelf());
  EXPECT_EQ(w->content.Get(), nullptr);

  e.Tick(kDt);  // the starting step parks the content
  ASSERT_NE(w->content.Get(), nullptr);
  MegaObject& content = *w->content.Get();
  EXPECT_EQ(content.gameObject().name(), "Content");
  EXPECT_EQ(content.rectTransform()->anchoredPosition(), glm::vec2(0.0f, Window::kParkedY));
  EXPECT_EQ(content.canvasGroup()->alpha, 0.0f);
  EXPECT_EQ(content.transform().localScale(), glm::vec3(0.8f, 0.8f, 0.0f));

  RunTo(0.09f);
  EXPECT_EQ(bg->color.a, 0.0f);
  RunTo(0.19f);  // the backdrop fades in from 0.1 s, the content waits
  EXPECT_GT(bg->color.a, 0.2f);
  EXPECT_LT(bg->color.a, 0.6f);
  EXPECT_EQ(content.canvasGroup()->alpha, 0.0f);
  EXPECT_EQ(content.transform().localPosition().y, Window::kParkedY);
  RunTo(0.28f);  // content fading in and sliding up from 0.2 s; nothing announced yet
  EXPECT_GT(content.canvasGroup()->alpha, 0.2f);
  EXPECT_GT(content.transform().localPosition().y, Window::kParkedY);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(button->activeSelf());

  RunTo(0.34f);  // 0.3 s: button shown and eventOpen, while the content still slides
  EXPECT_EQ(heard, std::vector<std::string>{"open:Wnd"});
  EXPECT_TRUE(button->activeSelf());
  EXPECT_FLOAT_EQ(bg->color.a, 1.0f);
  EXPECT_LT(content.transform().localPosition().y, -1.0f);

  RunTo(1.0f);
  EXPECT_EQ(content.transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(content.canvasGroup()->alpha, 1.0f);
  EXPECT_EQ(bg->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(heard.size(), 1u);  // once
}

// A double tap on the close button must not close twice (the results window's closing spends
// the raid's energy point).
TEST_F(WindowTest, CloseActsOnceHoweverOftenItIsCalled) {
  const std::size_t listenersBefore = Transition::completedEvent.size();
  Window* w = Make();
  Listen(*w);
  Handle<GameObject> alive(&w->gameObject());
  w->Open();
  RunTo(0.5f);
  engine::LogCapture log;
  w->Close();
  e.Tick(kDt);
  w->Close();
  w->Close();
  EXPECT_EQ(log.Count("is already closing"), 2u);
  RunTo(0.7f);  // the fade lasts 0.25 s
  ASSERT_TRUE(alive.Get());
  EXPECT_GT(w->canvasGroup()->alpha, 0.0f);
  RunTo(0.8f);
  EXPECT_EQ(heard, (std::vector<std::string>{"open:Wnd", "close:Wnd"}));
  EXPECT_FALSE(alive.Get());
  RunTo(1.5f);
  EXPECT_EQ(Count("close:Wnd"), 1);
  EXPECT_EQ(Transition::completedEvent.size(), listenersBefore);  // OnClose took itself off
}

// A close listener that closes the window again (a controller reacting to its own window's
// close) finds the fade already over: the window must not announce its closing again.
TEST_F(WindowTest, CloseFromACloseListenerIsIgnored) {
  Window* w = Make();
  Listen(*w);
  int closes = 0;
  w->eventClose.AddListener([&closes](Window& wnd) {
    if (++closes < 3) wnd.Close();  // bounded, so a repeat shows as a count, not a deep recursion
  });
  Handle<GameObject> alive(&w->gameObject());
  w->Open();
  RunTo(0.4f);
  w->Close();
  RunTo(1.0f);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(Count("close:Wnd"), 1);
  EXPECT_FALSE(alive.Get());
}

TEST_F(WindowTest, OpensAndClosesWithOrWithoutButtonAndHandlers) {
  struct Case {
    const char* name;
    bool button, handlers;
  };
  for (const Case& c : {Case{"both", true, true}, Case{"no button", false, true}, Case{"no handlers", true, false},
                        Case{"neither", false, false}}) {
    SCOPED_TRACE(c.name);
    heard.clear();
    engine::LogCapture log;
    Window* w = Make(true, true, c.button);
    if (c.handlers) Listen(*w);
    // Handlers run in the order added.
    if (c.handlers) w->eventClose.AddListener([this](Window&) { heard.push_back("second"); });
    Handle<GameObject> alive(&w->gameObject());
    const float began = static_cast<float>(e.time().time);
    w->Open();
    RunTo(began + 0.4f);
    w->Close();
    RunTo(began + 0.8f);
    EXPECT_FALSE(alive.Get());
    if (c.handlers) {
      EXPECT_EQ(heard, (std::vector<std::string>{"open:Wnd", "close:Wnd", "second"}));
    }
    for (const engine::LogEntry& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  }
}

TEST_F(WindowTest, OtherCompletionsLeaveAClosingWindowAlone) {
  Window* w = Make();
  Listen(*w);
  Handle<GameObject> alive(&w->gameObject());
  w->Open();
  RunTo(0.5f);
  // Another object's group fading out faster than the window's.
  GameObject* other = e.CreateObject("Other", gui);
  auto* otherGroup = other->AddComponent<engine::CanvasGroup>();
  w->Close();
  w->StartRoutine(Transition::FadeOut(otherGroup, 0.05f));
  RunTo(0.6f);
  EXPECT_EQ(otherGroup->alpha, 0.0f);
  for (const char* name : {"FadeIn", "Scale", "Move", "MoveLocal"})
    Transition::completedEvent.Raise(name, &w->gameObject());  // own object, other tweens
  Transition::completedEvent.Raise("FadeOut", other);
  Transition::completedEvent.Raise("FadeOut", nullptr);
  e.Tick(kDt);
  EXPECT_TRUE(alive.Get());
  EXPECT_EQ(Count("close:Wnd"), 0);
  RunTo(0.8f);
  EXPECT_FALSE(alive.Get());
  EXPECT_EQ(Count("close:Wnd"), 1);
}

TEST_F(WindowTest, AWindowDestroyedBeforeItsOpeningEndsNeverAnnouncesIt) {
  for (float at : {0.05f, 0.15f, 0.25f}) {
    SCOPED_TRACE(at);
    heard.clear();
    engine::LogCapture log;
    Window* w = Make();
    Listen(*w);
    const float began = static_cast<float>(e.time().time);
    w->Open();
    RunTo(began + at);
    e.Destroy(&w->gameObject());
    RunTo(began + 1.0f);
    EXPECT_TRUE(heard.empty());
    for (const engine::LogEntry& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
  }
}

TEST_F(WindowTest, ATemplateLackingAChildFailsWithTheNameMapsLookupError) {
  {
    SCOPED_TRACE("no Content: the starting step fails, the frame goes on");
    engine::LogCapture log;
    Window* w = Make(false, true);
    e.Tick(kDt);
    EXPECT_TRUE(log.Contains("The given key 'Content' was not present"));
    EXPECT_EQ(w->content.Get(), nullptr);
  }
  {
    SCOPED_TRACE("no Background: Open fails, nothing scheduled");
    Window* w = Make(true, false);
    Listen(*w);
    try {
      w->Open();
      ADD_FAILURE() << "Open went on without a backdrop";
    } catch (const std::out_of_range& err) {
      EXPECT_NE(std::string(err.what()).find("'Background'"), std::string::npos) << err.what();
    }
    RunTo(static_cast<float>(e.time().time) + 1.0f);
    EXPECT_TRUE(heard.empty());
  }
}

// The rating window's bare template from the bundled content, made under "GUI Layer".
TEST_F(WindowTest, TheRatingTemplateLoadsOpensAndCloses) {
  e.scenes().SetContentRoot(VALDRA_CONTENT_DIR);
  RegisterFoundationTypes(e.types());
  RegisterUiTypes(e.types());
  engine::LogCapture log;
  GameObject* made = e.resources().Instantiate("RateWindow/RateGameWnd", gui);
  ASSERT_NE(made, nullptr);
  Window* w = made->GetComponent<Window>();
  ASSERT_NE(w, nullptr);
  Handle<GameObject> alive(made);
  Listen(*w);
  w->Open();
  RunTo(0.4f);
  EXPECT_EQ(heard, std::vector<std::string>{"open:RateGameWnd"});
  w->Close();
  RunTo(0.8f);
  EXPECT_FALSE(alive.Get());
  EXPECT_EQ(heard, (std::vector<std::string>{"open:RateGameWnd", "close:RateGameWnd"}));
  for (const engine::LogEntry& entry : log.entries()) EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;
}

}  // namespace
