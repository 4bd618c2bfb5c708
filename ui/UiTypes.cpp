/*
 * Fills a type registry with the UI components, giving each class, field and operation a string
 * name through which it can be reached without its C++ declaration. RegisterUiTypes is the entry
 * point: it registers the debug panels first, then the windows, HUD, popups and chapter screens,
 * all into the registry passed in. Each chain belongs to the type named at its head, so two types
 * can use the same field or operation name. The strings are separate from the C++ identifiers:
 * renaming a member leaves its string alone, while changing a string breaks whatever looks it up
 * by the old name.
 */
#include "ui/UiTypes.hpp"

#include "engine/core/FieldLimit.hpp"
#include "engine/core/TypeRegistry.hpp"
#include "foundation/global/Global.hpp"
#include "ui/debug/ButtonTestScript.hpp"
#include "ui/debug/DRAFT.hpp"
#include "ui/debug/EButton.hpp"
#include "ui/debug/EMenu.hpp"
#include "ui/debug/EMenuItem.hpp"
#include "ui/debug/Menu.hpp"
#include "ui/debug/MenuItem.hpp"
#include "ui/hud/BalanceUpdateListener.hpp"
#include "ui/hud/ButtonUniversalScript.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/PlayerStatusGUI.hpp"
#include "ui/hud/ThrowButton.hpp"
#include "ui/windows/CloseWindowButton.hpp"
#include "ui/popups/PopupButtonRelay.hpp"
#include "ui/popups/PopupController.hpp"
#include "ui/popups/PopupsManager.hpp"
#include "ui/windows/ChapterSwitcher.hpp"
#include "ui/windows/RaidCompletedWnd.hpp"
#include "ui/windows/RaidStar.hpp"
#include "ui/windows/RateGameWnd.hpp"
#include "ui/windows/GameOverWndController.hpp"
#include "ui/windows/LeavingBase.hpp"
#include "ui/windows/DailyRewardWindowController.hpp"
#include "ui/windows/LevelUpWindowController.hpp"
#include "ui/windows/RestoreBridge.hpp"
#include "ui/windows/SpecialWindowController.hpp"
#include "ui/windows/Window.hpp"
#include "ui/windows/WindowProcessor.hpp"

namespace {

// The test scenes' panels; nothing in the game's flow uses them.
void RegisterDebugPanels(engine::TypeRegistry& types) {
  // The third argument of Field is optional and declares a limit on the value: `seconds` is held
  // to 0 through 3600, one hour, while `popupID` has no limit declared here.
  types.Register<DRAFT>("DRAFT")
      .Field("popupID", &DRAFT::popupID)
      .Field("seconds", &DRAFT::seconds, engine::FieldLimit::Within(0.0f, 3600.0f))
      .Operation("InvokeWaypointEvent", &DRAFT::InvokeWaypointEvent)
      .Operation("InvokeKillEvent", &DRAFT::InvokeKillEvent)
      .Operation("LoadScene", &DRAFT::LoadScene)
      .Operation("Test", &DRAFT::Test)
      .Operation("ShowPopup", &DRAFT::ShowPopup)
      .Operation("ZoneEvent", &DRAFT::ZoneEvent)
      .Operation("HeroGetItemEvent", &DRAFT::HeroGetItemEvent)
      .Operation("HeroGetMoneyEvent", &DRAFT::HeroGetMoneyEvent)
      .Operation("HeroGetXpEvent", &DRAFT::HeroGetXpEvent)
      .Operation("ShowCharactersTasks", &DRAFT::ShowCharactersTasks)
      .Operation("TestTransition", &DRAFT::TestTransition)
      .Operation("GotoDraftScene", &DRAFT::GotoDraftScene)
      .Operation("ShowRateWindow", &DRAFT::ShowRateWindow)
      .Operation("ShowRaidWindow", &DRAFT::ShowRaidWindow)
      .Operation("SendRequest", &DRAFT::SendRequest)
      .Operation("InitiateTutorial", &DRAFT::InitiateTutorial);
  // The operation string repeats the member's spelling, "updateBalace". Whatever calls it by name
  // must use that exact spelling, so changing it here means changing the callers too.
  types.Register<ButtonTestScript>("ButtonTestScript")
      .Operation("updateBalace", &ButtonTestScript::updateBalace)
      .Operation("GameOver", &ButtonTestScript::GameOver)
      .Operation("LevelUp", &ButtonTestScript::LevelUp)
      .Operation("Special", &ButtonTestScript::Special);
  types.Register<EButton>("EButton").Operation("Press", &EButton::Press);
  types.Register<EMenuItem>("EMenuItem").Field("button", &EMenuItem::button);
  // Registered by name alone: the type is known to the registry, but it offers no fields or
  // operations through this chain.
  types.Register<EMenu>("EMenu");
  types.Register<MenuItem>("MenuItem").Field("btn", &MenuItem::btn);
  types.Register<Menu>("Menu").Field("menuItem", &Menu::menuItem);
}

}  // namespace

// The registry is changed in place and nothing is returned. Window content needs these names
// before it is instantiated: the rating template test calls this function and the foundation's
// counterpart before it loads the template.
void RegisterUiTypes(engine::TypeRegistry& types) {
  RegisterDebugPanels(types);
  // Listing a window here doesn't make it count as open. CheckOpened counts eight of these
  // windows, and pickups, chapter, research, bridge, base warning, finger and camera are outside
  // that set. ShowSpecialWindow takes seven arguments and is not among the named operations; it is
  // called from C++ with the offer's data.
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
  // `isActive` is exposed as a field on this controller and on the level-up one, so it can be set
  // by name. The special offer controller has a flag of the same name that is left out of its
  // chain.
  types.Register<GameOverWndController>("GameOverWndController")
      .Field("isActive", &GameOverWndController::isActive)
      .Operation("SetTimer", &GameOverWndController::SetTimer)
      .Operation("Translate", &GameOverWndController::Translate)
      .Operation("SaveAmmoButton", &GameOverWndController::SaveAmmoButton)
      .Operation("RestartButton", &GameOverWndController::RestartButton);
  // Power, speed, health and accuracy each take two entries, an animator field and a button
  // handler. A further stat would need both: with the field alone its button could not be reached
  // by name, with the handler alone its animator could not be set.
  types.Register<LevelUpWindowController>("LevelUpWindowController")
      .Field("isActive", &LevelUpWindowController::isActive)
      .Field("powerAnimator", &LevelUpWindowController::powerAnimator)
      .Field("speedAnimator", &LevelUpWindowController::speedAnimator)
      .Field("healthAnimator", &LevelUpWindowController::healthAnimator)
      .Field("accuracyAnimator", &LevelUpWindowController::accuracyAnimator)
      .Field("buttonAnimator", &LevelUpWindowController::buttonAnimator)
      .Operation("Translate", &LevelUpWindowController::Translate)
      .Operation("PowerButtonHandler", &LevelUpWindowController::PowerButtonHandler)
      .Operation("SpeedButtonHandler", &LevelUpWindowController::SpeedButtonHandler)
      .Operation("HealthButtonHandler", &LevelUpWindowController::HealthButtonHandler)
      .Operation("AccuracyButtonHandler", &LevelUpWindowController::AccuracyButtonHandler)
      .Operation("OkButtonHandler", &LevelUpWindowController::OkButtonHandler);
  // The two reward buttons have separate operations, so the choice is carried by the name that is
  // called and not by an argument.
  types.Register<DailyRewardWindowController>("DailyRewardWindowController")
      .Field("networkDelay", &DailyRewardWindowController::networkDelay)
      .Operation("ButtonHandler1", &DailyRewardWindowController::ButtonHandler1)
      .Operation("ButtonHandler2", &DailyRewardWindowController::ButtonHandler2)
      .Operation("CloseButtonHandler", &DailyRewardWindowController::CloseButtonHandler);
  // Food and energy have parallel sets of fields: cell, icon, button and button text. The strings
  // don't follow one pattern ("cellFood" but "buttonObjectFood"), so check the exact name before
  // wiring one of them.
  types.Register<LeavingBase>("LeavingBase")
      .Field("cellEnergy", &LeavingBase::cellEnergy)
      .Field("cellFood", &LeavingBase::cellFood)
      .Field("iconEnergy", &LeavingBase::iconEnergy)
      .Field("iconFood", &LeavingBase::iconFood)
      .Field("typeIcon", &LeavingBase::typeIcon)
      .Field("cellObject", &LeavingBase::cellObject)
      .Field("buttonObjectFood", &LeavingBase::buttonObjectFood)
      .Field("buttonObjectEnergy", &LeavingBase::buttonObjectEnergy)
      .Field("buttonTextObjectFood", &LeavingBase::buttonTextObjectFood)
      .Field("buttonTextObjectEnergy", &LeavingBase::buttonTextObjectEnergy)
      .Field("textObject", &LeavingBase::textObject)
      .Field("isFoodWindow", &LeavingBase::isFoodWindow)
      .Operation("clickButton", &LeavingBase::clickButton)
      .Operation("showCamp", &LeavingBase::showCamp);
  // The suffixes 1 and 2 tie together the entries for each of the two items. Names such as
  // "restoreItemCount1" and "itemCount1" are different members, and where two members share a type
  // a mismatched string and pointer would still compile, so compare both halves of a line when
  // editing.
  types.Register<RestoreBridge>("RestoreBridge")
      .Field("restoreButton", &RestoreBridge::restoreButton)
      .Field("restoreButtonText", &RestoreBridge::restoreButtonText)
      .Field("restoreHeader", &RestoreBridge::restoreHeader)
      .Field("restoreItem1", &RestoreBridge::restoreItem1)
      .Field("restoreItem2", &RestoreBridge::restoreItem2)
      .Field("restoreItemCount1", &RestoreBridge::restoreItemCount1)
      .Field("restoreItemCount2", &RestoreBridge::restoreItemCount2)
      .Field("bridgeObject", &RestoreBridge::bridgeObject)
      .Field("itemId1", &RestoreBridge::itemId1)
      .Field("itemId2", &RestoreBridge::itemId2)
      .Field("itemCount1", &RestoreBridge::itemCount1)
      .Field("itemCount2", &RestoreBridge::itemCount2)
      .Field("itemInvested1", &RestoreBridge::itemInvested1)
      .Field("itemInvested2", &RestoreBridge::itemInvested2)
      .Field("restoreLocked", &RestoreBridge::restoreLocked)
      .Operation("InvestResource", &RestoreBridge::InvestResource)
      .Operation("DoRestore", &RestoreBridge::DoRestore)
      .Operation("closeRestore", &RestoreBridge::closeRestore);
  // The offer id and the `isActive` flag are left out because they change while the window runs:
  // each opening sets the id, and accept clears the flag until the window has closed. Prices,
  // pictures and time also arrive with each show, which leaves the currency as the one value to
  // set by name.
  types.Register<SpecialWindowController>("SpecialWindowController")
      .Field("currency", &SpecialWindowController::currency)
      .Operation("AcceptButtonHandler", &SpecialWindowController::AcceptButtonHandler)
      .Operation("CloseButtonHandler", &SpecialWindowController::CloseButtonHandler);
  types.Register<ThrowButton>("ThrowButton").Field("invWindow", &ThrowButton::invWindow).Operation("Throw", &ThrowButton::Throw);
  // The target is a field, so one button class can serve different windows, each instance holding
  // its own reference.
  types.Register<CloseWindowButton>("CloseWindowButton")
      .Field("window", &CloseWindowButton::window)
      .Operation("Close", &CloseWindowButton::Close);
  // Some operations, such as "showResearchWindow" and "showGameOverWindow", have the same names as
  // those of WindowProcessor. They don't clash, because a name is looked up within its type, but a
  // caller must address the right component.
  types.Register<Odin>("Odin")
      .Field("LocationName", &Odin::LocationName)
      .Field("LocationIcon", &Odin::LocationIcon)
      .Field("taskBlock", &Odin::taskBlock)
      .Field("taskText", &Odin::taskText)
      .Field("taskCheckImage", &Odin::taskCheckImage)
      .Field("taskIcon", &Odin::taskIcon)
      .Field("taskAvatar", &Odin::taskAvatar)
      .Field("taskButton", &Odin::taskButton)
      .Field("taskCounter", &Odin::taskCounter)
      .Field("infoBlock", &Odin::infoBlock)
      .Field("infoPrefab", &Odin::infoPrefab)
      .Field("weaponDurabilityFill", &Odin::weaponDurabilityFill)
      .Field("enemyBlock", &Odin::enemyBlock)
      .Field("enemyTitle", &Odin::enemyTitle)
      .Field("enemyBar", &Odin::enemyBar)
      .Field("enemyFace", &Odin::enemyFace)
      .Field("smoothTime", &Odin::smoothTime)
      .Field("emptyFood", &Odin::emptyFood)
      .Field("emptyHeal", &Odin::emptyHeal)
      .Field("taskOrd", &Odin::taskOrd)
      .Field("taskDone", &Odin::taskDone)
      .Field("foodButton", &Odin::foodButton)
      .Field("healButton", &Odin::healButton)
      .Field("ammoBlock", &Odin::ammoBlock)
      .Field("clipValue", &Odin::clipValue)
      .Field("ammoValue", &Odin::ammoValue)
      .Field("researchButton", &Odin::researchButton)
      .Field("fingerObj", &Odin::fingerObj)
      .Operation("UpdatePinnedObjects", &Odin::UpdatePinnedObjects)
      .Operation("showProductionWindow", &Odin::showProductionWindow)
      .Operation("showShoppingWindow", &Odin::showShoppingWindow)
      .Operation("showResearchWindow", &Odin::showResearchWindow)
      .Operation("showDailyWindow", &Odin::showDailyWindow)
      .Operation("showGameOverWindow", &Odin::showGameOverWindow)
      .Operation("showTask", &Odin::showTask)
      .Operation("hideTask", &Odin::hideTask)
      .Operation("showTaskButton", &Odin::showTaskButton)
      .Operation("hideTaskButton", &Odin::hideTaskButton)
      .Operation("fingerClick", &Odin::fingerClick)
      .Operation("fingerHide", &Odin::fingerHide)
      .Operation("setMaxClip", &Odin::setMaxClip)
      .Operation("dressingEvent", &Odin::dressingEvent)
      .Operation("useInventoryItem", &Odin::useInventoryItem);
  types.Register<PlayerStatusGUI>("PlayerStatusGUI")
      .Field("expText", &PlayerStatusGUI::expText)
      .Field("oxyBar", &PlayerStatusGUI::oxyBar)
      .Field("oxyBarMask", &PlayerStatusGUI::oxyBarMask)
      .Field("foodBar", &PlayerStatusGUI::foodBar)
      .Field("foodValue", &PlayerStatusGUI::foodValue)
      .Field("enCellParent", &PlayerStatusGUI::enCellParent)
      .Field("levelText", &PlayerStatusGUI::levelText)
      .Field("healthBar", &PlayerStatusGUI::healthBar)
      .Field("healthValue", &PlayerStatusGUI::healthValue)
      .Field("radIcon", &PlayerStatusGUI::radIcon)
      .Operation("returnFoodBar", &PlayerStatusGUI::returnFoodBar)
      .Operation("returnHealthBar", &PlayerStatusGUI::returnHealthBar);
  // Fields without operations: the chain lets the two blocks and their values be wired up, and
  // gives no way to call the listener by name.
  types.Register<BalanceUpdateListener>("BalanceUpdateListener")
      .Field("moneyBlock", &BalanceUpdateListener::moneyBlock)
      .Field("goldBlock", &BalanceUpdateListener::goldBlock)
      .Field("goldValue", &BalanceUpdateListener::goldValue)
      .Field("moneyValue", &BalanceUpdateListener::moneyValue);
  types.Register<PopupsManager>("PopupsManager")
      .Field("popupTemplate", &PopupsManager::popupTemplate)
      .Operation("ShowNext", &PopupsManager::ShowNext);
  // Extend adds to a type instead of introducing it. Global is declared in the foundation, while
  // PopupsManager belongs to the UI, so the field that joins them is added here, where both
  // headers are included.
  types.Extend<Global>("Global").Field("PopupsManager", &Global::PopupsManager);
  types.Register<PopupController>("PopupController")
      .Operation("OnButtonPress", &PopupController::OnButtonPress)
      .Operation("OnButtonAnimation", &PopupController::OnButtonAnimation)
      .Operation("OnAnimationClose", &PopupController::OnAnimationClose)
      .Operation("ClosePopup", &PopupController::ClosePopup)
      .Operation("DestroyPopup", &PopupController::DestroyPopup);
  // The operation has the same name as one on PopupController, but this entry is bound to the
  // relay's own method. A call by name reaches whichever of the two components it is addressed to.
  types.Register<PopupButtonRelay>("PopupButtonRelay")
      .Operation("OnButtonAnimation", &PopupButtonRelay::OnButtonAnimation);
  // Both plain settings, such as the target scene and language, and references to screen parts are
  // exposed as fields, and three operations start the screen's actions. The two chapter blocks are
  // separate fields, so a third would need its own member and its own line here.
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
      .Operation("sceneTransfer", &ChapterSwitcher::sceneTransfer)
      .Operation("goSocial", &ChapterSwitcher::goSocial);
  // The content and backdrop have no entries because the window finds them itself, as children
  // named "Content" and "Background". The close button has a field instead, and may be left unset:
  // the window opens and closes without it.
  types.Register<Window>("Window")
      .Field("buttonClose", &Window::buttonClose)
      .Operation("Open", &Window::Open)
      .Operation("Close", &Window::Close);
  // Inherit brings in the entries of Window, so "buttonClose", "Open" and "Close" work on this
  // type without being listed again. Window is registered just above; keep that order when moving
  // entries.
  types.Register<RaidCompletedWnd>("RaidCompletedWnd")
      .Inherit<Window>()
      .Field("digitsTimeUpdate", &RaidCompletedWnd::digitsTimeUpdate)
      .Operation("OnPrizesClick", &RaidCompletedWnd::OnPrizesClick);
  types.Register<RaidStar>("RaidStar").Operation("Activate", &RaidStar::Activate);
  // The rotation is limited to the same size in both directions, -3600 through 3600. The poses use
  // the Offset limit, whose bounds are defined with FieldLimit, so a change there reaches every
  // field that uses it.
  types.Register<RateGameWnd>("RateGameWnd")
      .Field("defaultRate", &RateGameWnd::defaultRate)
      .Field("digitsRotation", &RateGameWnd::digitsRotation, engine::FieldLimit::Within(-3600.0f, 3600.0f))
      .Field("handlePoses", &RateGameWnd::handlePoses, engine::FieldLimit::Offset())
      .Operation("OnButtonRatePress", &RateGameWnd::OnButtonRatePress)
      .Operation("ShowProblemsList", &RateGameWnd::ShowProblemsList)
      .Operation("SelectProblemItem", &RateGameWnd::SelectProblemItem)
      .Operation("OnButtonSendPress", &RateGameWnd::OnButtonSendPress);
  types.Register<ButtonUniversalScript>("ButtonUniversalScript").Operation("SwapWeapons", &ButtonUniversalScript::SwapWeapons);
}
