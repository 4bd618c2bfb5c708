// The full loot window driven through the pointer pipeline: a loot item held and dragged into
// the backpack grid, and a money tap; nothing but the money reaches the inventory before the
// close, which then writes the item once.
#include <gtest/gtest.h>

#include "foundation/events/SearchCorpseEvent.hpp"
#include "tests/support/player/IconsWorld.hpp"

namespace player_test {
namespace {

using Row = std::tuple<int, std::string, int>;  // item, count, placement

std::shared_ptr<MetricsTypes::Inventory> Loot(int item, const std::string& count, int placement = 0) {
  auto r = std::make_shared<MetricsTypes::Inventory>();
  r->item_id = item;
  r->count = count;
  r->placement = placement;
  return r;
}

engine::GameObject* IconIn(engine::GameObject* cell) {
  for (std::size_t i = 0; i < cell->childCount(); ++i)
    if (cell->GetChild(i)->IsAlive() && cell->GetChild(i)->GetComponent<DragHandler>()) return cell->GetChild(i);
  return nullptr;
}

TEST(LootWindowPointer, ADraggedItemIsWrittenAtTheCloseAndATappedMoneyAtOnce) {
  IconsWorld w;
  engine::GameObject& bus = G::O->EventsServer->gameObject();
  bus.SetActive(false);
  bus.AddComponent<SearchCorpseEventHost>()->invoker = "events/SearchCorpseEvent";
  bus.SetActive(true);
  std::vector<std::size_t> leftovers;  // rows left at each EndSearch
  G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), &leftovers,
                                                     [&](const std::shared_ptr<SearchCorpseEvent>& e) {
                                                       if (e->status == SearchCorpseEvent::Status::EndSearch)
                                                         leftovers.push_back(e->lootItems->size());
                                                     });
  w.Progress().SetVariable("wood_rubles", 100);
  auto* content = engine::test::MakeBox(w.world.engine, w.window, "itemsContent", {0, 0}, {1280, 720}, false);
  w.inventory->itemsContent = content;
  w.inventory->invetoryContent = w.grid;
  auto ev = std::make_shared<SearchCorpseEvent>();
  ev->status = SearchCorpseEvent::Status::ShowWindow;
  ev->lootItems = std::make_shared<std::vector<std::shared_ptr<MetricsTypes::Inventory>>>(
      std::vector<std::shared_ptr<MetricsTypes::Inventory>>{Loot(3, "1"), Loot(0, "40", 40)});
  w.inventory->pickupItems(ev);
  // The loot cells' layout is content: lay them out in a row above the grid.
  for (std::size_t k = 0; k < content->childCount(); ++k) {
    auto* rt = content->GetChild(k)->GetComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->pivot = glm::vec2(0.5f);
    rt->SetAnchoredPosition({100.0f + 150 * k, 300});
  }
  w.Frame();
  ASSERT_EQ(content->childCount(), 3u);

  w.HoldDrag(IconIn(content->GetChild(0)), w.cells[0]);
  ASSERT_NE(IconIn(w.cells[0]), nullptr);
  EXPECT_EQ(IconIn(w.cells[0])->GetComponent<DragHandler>()->rowData->item_id, 3);
  EXPECT_TRUE(w.StoredRows().empty());

  w.Tap(IconIn(content->GetChild(1)));
  EXPECT_EQ(w.Variable("wood_rubles"), 140);
  w.Tap(IconIn(content->GetChild(1)) ? IconIn(content->GetChild(1)) : content->GetChild(1));  // nothing left there
  w.Wait(1.0f);
  EXPECT_EQ(w.Variable("wood_rubles"), 140);

  w.inventory->closePickup();
  EXPECT_EQ(w.StoredRows(), (std::vector<Row>{{3, "1", 0}}));
  EXPECT_EQ(leftovers, std::vector<std::size_t>{0});
  EXPECT_EQ(w.Variable("wood_rubles"), 140);
}

}  // namespace
}  // namespace player_test
