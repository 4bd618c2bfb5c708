/*
 * Enters the UI widget classes in a type registry, pairing each class with the text name content
 * uses for it and each listed member with a text key. Member pointers tie a key to its field, so
 * renaming a member in C++ stops the build here until the pointer is updated. The texts have no
 * such check: they must match what content already says, and a changed one cuts off content that
 * still uses the old name.
 */
#include "foundation/ui/UiWidgetTypes.hpp"

#include "engine/core/TypeRegistry.hpp"
#include "foundation/ui/ButtonClickSound.hpp"
#include "foundation/ui/ButtonController.hpp"
#include "foundation/ui/ClickHandler.hpp"
#include "foundation/ui/DraggHandler.hpp"
#include "foundation/ui/Draggable.hpp"
#include "foundation/ui/DropHandler.hpp"
#include "foundation/ui/ImageScaler.hpp"
#include "foundation/ui/InfoItem.hpp"
#include "foundation/ui/ScrollTable.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"

// A new widget needs its header included above and its own chain here. A field added to a widget
// class gets a key only once it is listed in that class's chain.
void RegisterUiWidgetTypes(engine::TypeRegistry& types) {
  types.Register<ScrollTable>("ScrollTable")
      .Field("rowsNumber", &ScrollTable::rowsNumber)
      .Field("rowHeight", &ScrollTable::rowHeight)
      .Field("rowBackground", &ScrollTable::rowBackground)
      .Field("executeInEditMode", &ScrollTable::executeInEditMode)
      .Field("OnScroll", &ScrollTable::OnScroll)
      .Field("OnRowTap", &ScrollTable::OnRowTap);
  types.Register<ClickHandler>("ClickHandler")
      .Field("disableHandler", &ClickHandler::disableHandler)
      .Field("onClick", &ClickHandler::onClick);
  types.Register<DraggHandler>("DraggHandler")
      .Field("disableHandler", &DraggHandler::disableHandler)
      .Field("onDrag", &DraggHandler::onDrag);
  types.Register<DropHandler>("DropHandler")
      .Field("disableHandler", &DropHandler::disableHandler)
      .Field("onDrop", &DropHandler::onDrop);
  // Registered by name alone: content can attach it, but this table gives it no field keys.
  types.Register<Draggable>("Draggable");
  types.Register<ButtonClickSound>("ButtonClickSound");
  // The one chain with an operation. Wired UI events call registered operations, which take no
  // arguments, so this entry lets content start OnButtonAnimation by name.
  types.Register<ButtonController>("ButtonController")
      .Field("OnTap", &ButtonController::OnTap)
      .Operation("OnButtonAnimation", &ButtonController::OnButtonAnimation);
  types.Register<ImageScaler>("ImageScaler");
  types.Register<InfoItem>("InfoItem")
      .Field("infoImage", &InfoItem::infoImage)
      .Field("infoText", &InfoItem::infoText)
      .Field("lifeTime", &InfoItem::lifeTime);
  types.Register<SimpleObjectMove>("SimpleObjectMove")
      .Field("targetLocalX", &SimpleObjectMove::targetLocalX)
      .Field("targetLocalY", &SimpleObjectMove::targetLocalY)
      .Field("targetX", &SimpleObjectMove::targetX)
      .Field("targetY", &SimpleObjectMove::targetY)
      .Field("needMove", &SimpleObjectMove::needMove)
      .Field("actionsCompleted", &SimpleObjectMove::actionsCompleted)
      .Field("actionsCompletedLast", &SimpleObjectMove::actionsCompletedLast)
      .Field("targetLocalScaleX", &SimpleObjectMove::targetLocalScaleX)
      .Field("targetLocalScaleY", &SimpleObjectMove::targetLocalScaleY)
      .Field("selfDestroyOnComplete", &SimpleObjectMove::selfDestroyOnComplete)
      .Field("selfDestroyFade", &SimpleObjectMove::selfDestroyFade)
      .Field("selfDestroyType", &SimpleObjectMove::selfDestroyType)
      .Field("buttonVelocity", &SimpleObjectMove::buttonVelocity)
      .Field("buttonVelocity3", &SimpleObjectMove::buttonVelocity3)
      .Field("smoothTime", &SimpleObjectMove::smoothTime)
      .Field("smoothTimeScale", &SimpleObjectMove::smoothTimeScale);
}
