/*
 * Builds one list of record classes per group and finds a list by the group's name. The classes
 * are written out by hand, since C++ cannot enumerate the types of a namespace; Entry turns each
 * into a RecordType by calling its Schema(). The first lookup, whatever name it asks for, builds
 * all three lists and so the schema of every class in them. Later lookups return the same vectors.
 */
#include "foundation/data/records/RecordTypes.hpp"

#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/data/records/Metrics.hpp"

namespace {

// The name is taken from the schema, so it cannot differ from the table name. Just the address of
// the schema is kept, so Schema() must return an object that outlives the lists, as a
// function-local static does.
template <class T>
RecordType Entry(const char* nameSpace) {
  const engine::sql::Schema& schema = T::Schema();
  return RecordType{nameSpace, schema.table, &schema};
}

// The using directive stays inside the function because the groups share class names: Buildings,
// Equipment, Targets and Popups exist in all three and would be ambiguous if two groups were
// visible at once.
std::vector<RecordType> Dict() {
  using namespace DictTypes;
  const char* ns = "DictTypes";
  return {Entry<Levels>(ns),        Entry<Locations>(ns),     Entry<StartZones>(ns),     Entry<Chapters_list>(ns),
          Entry<OnLevelManifest>(ns), Entry<OnLevelEvents>(ns), Entry<OnLevelZone>(ns),  Entry<EnemiesRoutes>(ns),
          Entry<FriendlyRoutes>(ns), Entry<EnemiesTypes>(ns),  Entry<Characters>(ns),     Entry<MainScenario>(ns),
          Entry<ExtraScenario>(ns), Entry<Targets>(ns),       Entry<Popups>(ns),         Entry<Equipment>(ns),
          Entry<AmmoUpgrade>(ns),   Entry<Recipes>(ns),       Entry<Shop>(ns),           Entry<Buildings>(ns),
          Entry<DailyRewards>(ns),  Entry<Special_offers>(ns), Entry<LoaderMain>(ns),    Entry<LoaderMini>(ns)};
}

// This is the order of declaration in Metrics.hpp, not an alphabetical one; sorting the list would
// change the order in which tables are rebuilt.
std::vector<RecordType> Metrics() {
  using namespace MetricsTypes;
  const char* ns = "MetricsTypes";
  return {Entry<Buildings>(ns),       Entry<CharactersPermanentHP>(ns), Entry<ChestsOpenTime>(ns),
          Entry<Equipment>(ns),       Entry<GenericChestsOpenTime>(ns), Entry<Inventory>(ns),
          Entry<SceneOpeningNumber>(ns), Entry<Targets>(ns),            Entry<Production>(ns),
          Entry<Popups>(ns),          Entry<SpecialOfferLog>(ns),       Entry<EquipmentUnlock>(ns),
          Entry<DailyRewards>(ns)};
}

std::vector<RecordType> L10n() {
  using namespace L10nTypes;
  const char* ns = "L10nTypes";
  return {Entry<Buildings>(ns),  Entry<Chapters>(ns),   Entry<Characters>(ns), Entry<EnemiesTypes>(ns),
          Entry<Equipment>(ns),  Entry<Equipment_description>(ns), Entry<Generic>(ns), Entry<LoaderMain>(ns),
          Entry<LoaderMini>(ns), Entry<Locations>(ns),  Entry<Popups>(ns),     Entry<Targets>(ns),
          Entry<TargetsComplite>(ns)};
}

}  // namespace

// The match is exact, case included: "dicttypes" gets the empty list. That list is static as well,
// because a reference to it is returned.
const std::vector<RecordType>& RecordTypesIn(std::string_view nameSpace) {
  static const std::vector<RecordType> dict = Dict();
  static const std::vector<RecordType> metrics = Metrics();
  static const std::vector<RecordType> l10n = L10n();
  static const std::vector<RecordType> none;
  if (nameSpace == "DictTypes") return dict;
  if (nameSpace == "MetricsTypes") return metrics;
  if (nameSpace == "L10nTypes") return l10n;
  return none;
}
