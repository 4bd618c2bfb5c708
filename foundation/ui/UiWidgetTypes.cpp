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
  types.Register<Draggable>("Draggable");
  types.Register<ButtonClickSound>("ButtonClickSound");
  types.Register<ButtonController>("ButtonController")
      .Field("OnTap", &ButtonController::OnTap)
      .Operation("OnButtonAnimation", &ButtonController::OnButtonAnimation);
  types.Register<ImageScaler>("ImageScaler");
  types.Register<InfoItem>("InfoItem")
      .Field("infoImage", &InfoItem::infoImage)
      .Field("infoText", &InfoItem::infoText)
      .Field("lifeTime", &InfoItem::lifeTime);
}
