#include "ui/UiTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "ui/hud/ButtonUniversalScript.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/ThrowButton.hpp"
#include "ui/windows/CloseWindowButton.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/Window.hpp"
#include "ui/windows/WindowProcessor.hpp"

void RegisterUiTypes(engine::TypeRegistry& types) {
  types.Register<WindowProcessor>("WindowProcessor")
      .Field("inventoryWindow", &WindowProcessor::inventoryWindow)
      .Field("pickupSmallWindow", &WindowProcessor::pickupSmallWindow)
      .Field("pickupFullWindow", &WindowProcessor::pickupFullWindow)
      .Field("productionWindow", &WindowProcessor::productionWindow)
      .Field("charTasksWindow", &WindowProcessor::charTasksWindow)
      .Field("shopWindow", &WindowProcessor::shopWindow)
      .Field("chapterWindow", &WindowProcessor::chapterWindow)
      .Field("gameoverWindow", &WindowProcessor::gameoverWindow)
      .Field("dailyRewardWindow", &WindowProcessor::dailyRewardWindow)
      .Field("levelUpWindow", &WindowProcessor::levelUpWindow)
      .Field("specialWindow", &WindowProcessor::specialWindow)
      .Field("researchWindow", &WindowProcessor::researchWindow)
      .Field("consumeAnimTemplate", &WindowProcessor::consumeAnimTemplate)
      .Field("BridgeRestoreWindow", &WindowProcessor::BridgeRestoreWindow)
      .Field("LeaveBaseWarningWindow", &WindowProcessor::LeaveBaseWarningWindow)
      .Field("TutorialFinger", &WindowProcessor::TutorialFinger)
      .Field("PreviewCamera", &WindowProcessor::PreviewCamera)
      .Operation("showGameOverWindow", &WindowProcessor::showGameOverWindow)
      .Operation("showResearchWindow", &WindowProcessor::showResearchWindow)
      .Operation("showDailyRewardWindow", &WindowProcessor::showDailyRewardWindow)
      .Operation("ButtonClickSound", &WindowProcessor::ButtonClickSound);
  types.Register<GameOverWndController>("GameOverWndController");
  types.Register<LeavingBase>("LeavingBase");
  types.Register<RestoreBridge>("RestoreBridge").Field("bridgeObject", &RestoreBridge::bridgeObject);
  types.Register<SpecialWindowController>("SpecialWindowController")
      .Field("currency", &SpecialWindowController::currency);
  types.Register<ThrowButton>("ThrowButton").Field("invWindow", &ThrowButton::invWindow).Operation("Throw", &ThrowButton::Throw);
  types.Register<CloseWindowButton>("CloseWindowButton")
      .Field("window", &CloseWindowButton::window)
      .Operation("Close", &CloseWindowButton::Close);
  types.Register<Odin>("Odin").Operation("showShoppingWindow", &Odin::showShoppingWindow);
  types.Register<ChapterSwitcher>("ChapterSwitcher")
      .Field("socialVK", &ChapterSwitcher::socialVK)
      .Field("socialFB", &ChapterSwitcher::socialFB)
      .Field("targetScene", &ChapterSwitcher::targetScene)
      .Field("lang", &ChapterSwitcher::lang)
      .Field("socialBlock", &ChapterSwitcher::socialBlock)
      .Field("socialButton", &ChapterSwitcher::socialButton)
      .Field("chapterBlock1", &ChapterSwitcher::chapterBlock1)
      .Field("chapterBlock2", &ChapterSwitcher::chapterBlock2)
      .Field("backButton", &ChapterSwitcher::backButton)
      .Field("bgObject", &ChapterSwitcher::bgObject)
      .Field("endTimer", &ChapterSwitcher::endTimer)
      .Field("chapterNumber", &ChapterSwitcher::chapterNumber)
      .Operation("gotoScene", &ChapterSwitcher::gotoScene)
      .Operation("sceneTransfer", &ChapterSwitcher::sceneTransfer);
  types.Register<Window>("Window")
      .Field("buttonClose", &Window::buttonClose)
      .Operation("Open", &Window::Open)
      .Operation("Close", &Window::Close);
  types.Register<ButtonUniversalScript>("ButtonUniversalScript").Operation("SwapWeapons", &ButtonUniversalScript::SwapWeapons);
}
