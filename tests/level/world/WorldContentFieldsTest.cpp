// Content of the world's props that cannot work is refused at load, naming what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/world/BaseGateHandler.hpp"
#include "level/world/BridgeManager.hpp"
#include "tests/support/level/LevelWorld.hpp"

namespace {

TEST(WorldContentFieldsTest, BadGateTypesAndBridgeComponentsFailTheLoadTable) {
  struct Case {
    const char* component;
    const char* says;  // empty: loads
  };
  // The fourth row shows that an amount may be left out. For an entry of the wrong type the
  // message must give its index, so that a content author can find it.
  const std::vector<Case> cases{
      {R"({"type": "BaseGateHandler", "gateType": 1})", ""},
      {R"({"type": "BaseGateHandler", "gateType": 2})", "gateType must be 0 (base gate) or 1 (raid gate), not 2"},
      {R"({"type": "BaseGateHandler", "gateType": -1})", "not -1"},
      {R"({"type": "BridgeManager", "bridgeComponents": [{"itemID": 76, "amount": 10}, {"itemID": 77}]})", ""},
      {R"({"type": "BridgeManager", "bridgeComponents": {"itemID": 76}})", "expected an array"},
      {R"({"type": "BridgeManager", "bridgeComponents": [76, 77]})", "expected {itemID, amount, alreadySpent}"},
      {R"({"type": "BridgeManager", "bridgeComponents": [{"item": 76}]})", "unknown key 'item'"},
      {R"({"type": "BridgeManager", "bridgeComponents": [{"itemID": "76"}]})", "bridgeComponents[0]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // A new world for each row keeps a half-loaded scene from a refused row out of the next one.
    level_test::LevelWorld w;
    const std::string json = std::string(R"({"objects": [{"name": "Prop", "components": [{"type": "BoxCollider"}, )") +
                             c.component + "]}]}";
    if (std::string(c.says).empty()) {
      EXPECT_NO_THROW(w.OpenScene("Props", json));
      continue;
    }
    try {
      w.OpenScene("Props", json);
      // This is reached only if OpenScene returned without throwing, that is, if bad content was
      // accepted.
      ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      // The message must name the scene as well as the fault, because the component alone does not
      // say where to look.
      EXPECT_NE(std::string(e.what()).find("Props"), std::string::npos) << e.what();
    }
  }
}

// A copy of a bridge repairs on its own records, not on the original's.
TEST(WorldContentFieldsTest, ACopiedBridgeHasComponentRecordsOfItsOwn) {
  level_test::LevelWorld w;
  w.OpenScene("Props", R"({"objects": [{"name": "Bridge", "components": [
      {"type": "BridgeManager", "bridgeComponents": [{"itemID": 76, "amount": 10}, {"itemID": 77, "amount": 5}]}]}]})");
  engine::GameObject* original = w.engine.Find("Bridge");
  engine::GameObject* copy = w.engine.Instantiate(*original);
  auto* a = original->GetComponent<BridgeManager>();
  auto* b = copy->GetComponent<BridgeManager>();
  // This stops the test before the indexing below could run past the end of a shorter list.
  ASSERT_EQ(b->bridgeComponents->size(), 2u);
  EXPECT_NE(a->bridgeComponents, b->bridgeComponents);
  // A separate list is not enough: the entries are shared pointers, so copying only the list would
  // leave both bridges writing alreadySpent to the same records.
  EXPECT_NE((*a->bridgeComponents)[0], (*b->bridgeComponents)[0]);
  // The copy must still carry the original's values, so new but empty records would fail here.
  EXPECT_EQ((*b->bridgeComponents)[1]->amount, 5);
}

}  // namespace
