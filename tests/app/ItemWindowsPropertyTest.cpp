// Random plays of the item windows on the bundled content, through the pointer pipeline only:
// taps, double taps, drags and waits on whatever the windows show, searches with random loot,
// the shop through its zone. After every step the inventory and both balances may have changed
// only in the way the step's kind allows; each loot search ends once, and what was taken plus
// what was left equals what was offered. The progress file, reopened after one random step and
// at the end, holds the cache's rows and balances. Seeds and steps are printed on failure; a seed replays
// its run exactly; the seeds run in shards (see below).
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/GameTypes.hpp"
#include "app/play/PlayRunner.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/global/Global.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "tests/support/engine/TempDir.hpp"

namespace {

using Kind = play::Step::Kind;

// What a step may change: nothing, or one of the changes its kind allows.
enum class Allows { Nothing, Eat, Move, Buttons, Loot };

struct State {
  std::map<int, double> owned;  // item -> amount owned (sum of its rows' counts)
  double money = 0, gold = 0;
};

constexpr double kEps = 1e-4;

// Items the random loot draws from: food, medicine, colour 3, places 1 to 8, weapons, a
// permanent and a premium item.
const int kLootItems[] = {21, 22, 16, 196, 75, 77, 79, 78, 76, 195, 19, 45, 9, 84, 189, 81};
const char* kCounts[] = {"1", "2", "3", "0.5", "2.5"};
const double kWaits[] = {0.1, 0.16, 0.49, 0.51, 0.79, 0.81, 1.0, 1.2};
const char* kWindows[] = {"InventoryWindow", "ShopWindow", "PickupFull"};

class RandomPlay {
 public:
  explicit RandomPlay(std::uint64_t seed) : random_(seed) {
    setenv("VALDRA_DATA_DIR", dir_.path().c_str(), 1);
    RegisterGameTypes(e_.types());
    e_.scenes().LoadScene("Globals");
    play::Step base;
    base.kind = Kind::UntilScene;
    base.name = "Base";
    base.text = "until-scene Base";
    Do(base);
    Do(Wait(1.5));
    G::O->EventsServer->AddListener<SearchCorpseEvent>(engine::Handle<engine::Object>(G::O), this,
                                                       [this](const std::shared_ptr<SearchCorpseEvent>& ev) {
                                                         if (ev->status == SearchCorpseEvent::Status::EndSearch)
                                                           ends_.push_back(ev);
                                                       });
    model_ = Observe();
  }
  ~RandomPlay() { unsetenv("VALDRA_DATA_DIR"); }

  // The variant: every write of one step in `oneIn` fails, and that step finds the state as
  // it was before it.
  void FailWritesOneIn(int oneIn) { failOneIn_ = oneIn; }

  // One random step and its checks; false (with the reason in `why`) when a check fails.
  bool Advance(int n, std::string& why) {
    if (failOneIn_ > 0 && random_.Range(0, failOneIn_) == 0) return FailedStep(n, why);
    const int search = static_cast<int>(ends_.size());
    const bool lootOpen = Shown("Windows/PickupFull") || Shown("Windows/PickupSmall");
    auto [step, allows] = Pick(lootOpen);
    step.line = n;
    log_ << "step " << n << ": " << step.text << "\n";
    Do(step);
    const State now = Observe();
    if (!RowsSound(why)) return false;
    if (lootOpen || loot_) {
      // Searches are checked whole, when they end.
      if (!Shown("Windows/PickupFull") && !Shown("Windows/PickupSmall") && loot_) {
        if (static_cast<int>(ends_.size()) != search + 1) {
          why = "a search ended " + std::to_string(ends_.size() - search) + " times";
          return false;
        }
        if (!SearchConserves(now, why)) return false;
        loot_ = false;
      }
      model_ = now;
      return true;
    }
    if (static_cast<int>(ends_.size()) != search) {
      why = "an EndSearch without a search";
      return false;
    }
    if (!Allowed(allows, now, why)) return false;
    model_ = now;
    return true;
  }

  // A step whose every write fails: nothing it did reaches the file or the store's rows.
  bool FailedStep(int n, std::string& why) {
    if (Shown("Windows/PickupFull") || Shown("Windows/PickupSmall")) return true;  // searches are checked whole
    auto [step, allows] = Pick(false);
    (void)allows;
    if (step.kind == Kind::Search) {
      loot_ = false;  // a search's writes come with its window's steps, not its opening
      return true;
    }
    step.line = n;
    log_ << "step " << n << " (writes fail): " << step.text << "\n";
    Refuse(true);
    Do(step);
    Refuse(false);
    const State now = Observe();
    if (!RowsSound(why)) return false;
    if (now.owned != model_.owned || now.money != model_.money || now.gold != model_.gold) {
      std::string changed;
      Allowed(Allows::Nothing, now, changed);
      why = "a step whose writes failed " + changed;
      return false;
    }
    return true;
  }

  void Refuse(bool on) {
    SQLite::Database db(ProgressFile(), SQLite::OPEN_READWRITE);
    for (const char* table : {"Inventory", "Variables"})
      for (const char* op : {"INSERT", "UPDATE", "DELETE"}) {
        const std::string name = std::string("refuse_") + table + "_" + op;
        if (on)
          db.exec("CREATE TRIGGER " + name + " BEFORE " + op + " ON " + table +
                  " BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        else
          db.exec("DROP TRIGGER IF EXISTS " + name + ";");
      }
  }

  // The progress file, opened anew, holds the rows and both balances the store's cache holds.
  bool FileMatchesCache(std::string& why) {
    std::set<std::tuple<int, int, std::string, int>> cached, stored;
    for (const auto& r : G::O->Metrics->GetTableData<MetricsTypes::Inventory>())
      cached.insert({r->id, r->item_id, r->count.value_or(""), r->placement});
    SQLite::Database db(ProgressFile(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT id, item_id, count, placement FROM Inventory");
    while (q.executeStep())
      stored.insert({q.getColumn(0).getInt(), q.getColumn(1).getInt(), q.getColumn(2).getString(), q.getColumn(3).getInt()});
    if (cached != stored) {
      std::ostringstream diff;
      for (const auto& [id, item, count, place] : cached)
        if (!stored.count({id, item, count, place}))
          diff << " cache-only row " << id << " item " << item << " count " << count << " place " << place;
      for (const auto& [id, item, count, place] : stored)
        if (!cached.count({id, item, count, place}))
          diff << " file-only row " << id << " item " << item << " count " << count << " place " << place;
      why = "the file's inventory differs from the cache's:" + diff.str();
      return false;
    }
    for (const char* name : {"wood_rubles", "gold_rubles"}) {
      SQLite::Statement v(db, "SELECT number FROM Variables WHERE name = ?");
      v.bind(1, name);
      const double inFile = v.executeStep() ? v.getColumn(0).getDouble() : 0.0;
      const double inCache = G::O->Metrics->GetVariable(name).number;
      if (inFile != inCache) {
        std::ostringstream t;
        t << "the file's " << name << " is " << inFile << ", the cache's " << inCache;
        why = t.str();
        return false;
      }
    }
    return true;
  }

  std::string log() const { return log_.str(); }

 private:
  std::string ProgressFile() {
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir_.path()))
      if (f.path().extension() == ".db") return f.path().string();
    return "";
  }

  static play::Step Wait(double s) {
    play::Step w;
    w.kind = Kind::Wait;
    w.seconds = s;
    std::ostringstream t;
    t << "wait " << s;
    w.text = t.str();
    return w;
  }
  static play::Step Tap(Kind kind, const std::string& target) {
    play::Step s;
    s.kind = kind;
    s.target = target;
    s.text = (kind == Kind::Tap ? "tap " : "doubletap ") + target;
    return s;
  }

  void Do(const play::Step& s) {
    std::ostringstream sink;
    play::PlayRunner runner(e_, sink, 1.0f / 30.0f);
    runner.RunStep(s);
  }

  bool Shown(const std::string& path) { return e_.Find(path) != nullptr; }
  std::string OpenWindow() {
    for (const char* w : kWindows)
      if (Shown(std::string("Windows/") + w)) return std::string("Windows/") + w;
    if (Shown("Windows/Production")) return "Windows/Production";
    return "";
  }
  template <class T>
  const T& Of(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(random_.Range(0, static_cast<int>(v.size())))];
  }

  // The items of the icons shown below a window.
  std::vector<int> IconsIn(const std::string& window) {
    std::vector<int> out;
    engine::GameObject* root = e_.Find(window);
    if (!root) return out;
    for (DragHandler* h : root->GetComponentsInChildren<DragHandler>())
      if (h->dictData && !h->isMoneyItem) out.push_back(h->dictData->id);
    return out;
  }

  std::pair<play::Step, Allows> Pick(bool lootOpen) {
    const std::string window = OpenWindow();
    const int roll = random_.Range(0, 100);
    if (window.empty() && !lootOpen) {
      if (roll < 35) return {Tap(Kind::Tap, "GUI Layer/Bag Button"), Allows::Nothing};
      if (roll < 55) {
        play::Step z;
        z.kind = Kind::Zone;
        z.id = 2;
        z.text = "zone 2";
        return {z, Allows::Nothing};
      }
      if (roll < 85) {
        play::Step s;
        s.kind = Kind::Search;
        s.target = "BaseWorld";
        const int rows = random_.Range(1, 5);
        std::ostringstream t;
        t << "search BaseWorld :";
        for (int i = 0; i < rows; ++i) {
          play::LootEntry entry;
          if (random_.Range(0, 5) == 0) {
            entry.amount = random_.Range(1, 300);
            t << " $" << entry.amount;
          } else {
            entry.itemId = kLootItems[random_.Range(0, static_cast<int>(std::size(kLootItems)))];
            entry.count = kCounts[random_.Range(0, static_cast<int>(std::size(kCounts)))];
            t << " " << entry.itemId << "*" << entry.count;
          }
          s.loot.push_back(entry);
        }
        s.text = t.str();
        StartSearch(s);
        return {s, Allows::Loot};
      }
      return {Wait(kWaits[random_.Range(0, static_cast<int>(std::size(kWaits)))]), Allows::Nothing};
    }
    const std::string scope = lootOpen && window.empty() ? "Windows/PickupSmall" : window;
    std::vector<int> icons = IconsIn(scope);
    if (roll < 8) return {Wait(kWaits[random_.Range(0, static_cast<int>(std::size(kWaits)))]), Allows::Nothing};
    // A tap within 0.8 s of an earlier press of the same icon (a drag's too) is a double tap.
    if (roll < 30 && !icons.empty())
      return {Tap(Kind::Tap, "item:" + std::to_string(Of(icons)) + " in " + scope), Allows::Eat};
    if (roll < 45 && !icons.empty())
      return {Tap(Kind::DoubleTap, "item:" + std::to_string(Of(icons)) + " in " + scope), Allows::Eat};
    if (roll < 70 && !icons.empty() && scope != "Windows/PickupSmall") {
      static const std::vector<std::string> targets = {
          "Targets/Consume Target", "Targets/Split Target", "Targets/Trash Target", "Slots/Slot 1",
          "Slots/Slot 5", "Slots/Slot 7", "Slots/Slot 9", "Inventory/Scroll View/Viewport/Content#0",
          "Inventory/Scroll View/Viewport/Content#3", "Inventory/Scroll View/Viewport/Content#7",
          "LootCells/itemsContent#0", "LootCells/itemsContent#2"};
      play::Step d;
      d.kind = Kind::Drag;
      d.target = "item:" + std::to_string(Of(icons)) + " in " + scope;
      d.to = scope + "/" + Of(targets);
      d.text = "drag " + d.target + " -> " + d.to;
      return {d, Allows::Move};
    }
    static const std::vector<std::string> buttons = {"Inventory/Eat", "Inventory/Split", "Inventory/Delete",
                                                     "SellButton", "PickAll", "Close", "money"};
    const std::string b = Of(buttons);
    if (b == "money") return {Tap(Kind::Tap, "money"), Allows::Nothing};
    return {Tap(Kind::Tap, scope + "/" + b), Allows::Buttons};
  }

  void StartSearch(const play::Step& s) {
    loot_ = true;
    offered_.clear();
    offeredMoney_ = 0;
    for (const auto& e : s.loot) {
      if (e.itemId == 0) offeredMoney_ += e.amount;
      else offered_[e.itemId] += std::stod(e.count);
    }
    before_ = model_;
  }

  State Observe() {
    State s;
    for (const auto& r : G::O->Metrics->GetTableData<MetricsTypes::Inventory>())
      s.owned[r->item_id] += InventoryCount::Parse(r->count);
    s.money = G::O->Metrics->GetVariable("wood_rubles").number;
    s.gold = G::O->Metrics->GetVariable("gold_rubles").number;
    return s;
  }

  bool RowsSound(std::string& why) {
    for (const auto& r : G::O->Metrics->GetTableData<MetricsTypes::Inventory>()) {
      float count = 0;
      try {
        count = InventoryCount::Parse(r->count);
      } catch (const std::exception&) {
        why = "row " + std::to_string(r->id) + " has an unreadable count";
        return false;
      }
      if (r->id == 0 || r->item_id <= 0 || !(count > 0)) {
        why = "row " + std::to_string(r->id) + " of item " + std::to_string(r->item_id) + " count " +
              r->count.value_or("") + " is stored";
        return false;
      }
    }
    // Every shown icon of a stored row shows a row the store holds.
    for (DragHandler* h : e_.FindObjectsOfType<DragHandler>())
      if (h->rowData && h->rowData->id > 0) {
        bool exists = false;
        G::O->Metrics->GetRowData<MetricsTypes::Inventory>(h->rowData->id, exists);
        if (!exists) {
          why = "an icon shows row " + std::to_string(h->rowData->id) + ", which is gone";
          return false;
        }
      }
    return true;
  }

  std::shared_ptr<DictTypes::Equipment> Item(int id) {
    bool exists = false;
    auto row = G::O->Dictionary->GetRowData<DictTypes::Equipment>(id, exists);
    return exists ? row : nullptr;
  }

  // The changes of one step against the model.
  bool Allowed(Allows allows, const State& now, std::string& why) {
    std::map<int, double> delta;
    std::set<int> items;
    for (const auto& [k, v] : model_.owned) items.insert(k);
    for (const auto& [k, v] : now.owned) items.insert(k);
    for (int k : items) {
      const double d = (now.owned.count(k) ? now.owned.at(k) : 0) - (model_.owned.count(k) ? model_.owned.at(k) : 0);
      if (std::fabs(d) > kEps) delta[k] = d;
    }
    const double dMoney = now.money - model_.money, dGold = now.gold - model_.gold;
    std::ostringstream seen;
    for (const auto& [k, d] : delta) seen << " item " << k << " " << d;
    seen << " money " << dMoney << " gold " << dGold;
    if (delta.empty() && dMoney == 0 && dGold == 0) return true;
    if (delta.size() == 1) {
      const auto [item, d] = *delta.begin();
      const auto dict = Item(item);
      const bool edible = dict && (dict->colore_type == 31 || dict->colore_type == 32 || dict->colore_type == 3);
      const double had = model_.owned.count(item) ? model_.owned.at(item) : 0;
      // Eating takes one, or the last fraction.
      if ((allows == Allows::Eat || allows == Allows::Move || allows == Allows::Buttons) && edible && d < 0 &&
          (std::fabs(d + 1) < kEps || -d < 1 + kEps) && dMoney == 0 &&
          dGold == 0)
        return true;
      // Throwing away or deleting takes a row's count; never a permanent item.
      if ((allows == Allows::Move || allows == Allows::Buttons) && d < 0 && -d <= had + kEps && dMoney == 0 &&
          dGold == 0 && dict && dict->strength_type != 5)
        return true;
      if (allows == Allows::Buttons && dict) {
        // A sale pays the price times the count, rounded up.
        if (d < 0 && dGold == 0 && std::fabs(dMoney - std::ceil(dict->price * -d - 1e-6)) < 1.0 + kEps &&
            dict->strength_type != 5)
          return true;
        // A purchase adds one and charges three times the price.
        if (std::fabs(d - 1) < kEps &&
            ((dict->is_premium == 1 && dMoney == 0 && dGold == -3.0 * dict->price) ||
             (dict->is_premium == 0 && dGold == 0 && dMoney == -3.0 * dict->price)))
          return true;
      }
    }
    why = "step changed" + seen.str();
    return false;
  }

  // Taken plus left over equals offered; eaten loot (at most one a step) is the only loss.
  bool SearchConserves(const State& now, std::string& why) {
    const auto& end = ends_.back();
    std::map<int, double> left;
    double leftMoney = 0;
    if (end->lootItems)
      for (const auto& r : *end->lootItems) {
        if (r->item_id == 0) leftMoney += r->placement;
        else left[r->item_id] += InventoryCount::Parse(r->count);
      }
    std::set<int> items;
    for (const auto& [k, v] : before_.owned) items.insert(k);
    for (const auto& [k, v] : now.owned) items.insert(k);
    for (const auto& [k, v] : offered_) items.insert(k);
    for (int k : items) {
      auto at = [k](const std::map<int, double>& m) { return m.count(k) ? m.at(k) : 0.0; };
      const double lost = at(before_.owned) + at(offered_) - at(now.owned) - at(left);
      if (lost < -kEps) {
        why = "item " + std::to_string(k) + ": " + std::to_string(-lost) + " more than offered";
        return false;
      }
      const auto dict = Item(k);
      const bool edible = dict && (dict->colore_type == 31 || dict->colore_type == 32 || dict->colore_type == 3);
      if (lost > kEps && !(edible || (dict && dict->strength_type != 5))) {
        why = "item " + std::to_string(k) + ": " + std::to_string(lost) + " lost in a search";
        return false;
      }
    }
    if (std::fabs(now.money - before_.money - (offeredMoney_ - leftMoney)) > kEps || now.gold != before_.gold) {
      why = "a search paid " + std::to_string(now.money - before_.money) + " of " + std::to_string(offeredMoney_) +
            " offered, " + std::to_string(leftMoney) + " left";
      return false;
    }
    return true;
  }

  engine::Random random_;
  engine::test::TempDir dir_;
  engine::ScopedClock clock_{std::make_shared<engine::FakeClock>(1'800'000'000, 0)};
  engine::Engine e_;
  std::vector<std::shared_ptr<SearchCorpseEvent>> ends_;
  State model_, before_;
  std::map<int, double> offered_;
  double offeredMoney_ = 0;
  bool loot_ = false;
  int failOneIn_ = 0;
  std::ostringstream log_;
};

// The seeds are split into shards that CTest runs side by side. VALDRA_PROPERTY_SEEDS and
// VALDRA_PROPERTY_STEPS raise the totals; VALDRA_PROPERTY_SEED replays one seed alone (in shard 0).
constexpr int kShards = 20;

int FromEnv(const char* name, int fallback) {
  const char* env = std::getenv(name);
  const int n = env ? std::atoi(env) : 0;
  return n > 0 ? n : fallback;
}

// The seeds of one shard: an even share of the total, numbered from `first`.
std::vector<int> SeedsOf(int shard, int first) {
  if (const int only = FromEnv("VALDRA_PROPERTY_SEED", 0); only > 0)
    return shard == 0 ? std::vector<int>{only} : std::vector<int>{};
  const int total = FromEnv("VALDRA_PROPERTY_SEEDS", 200);
  const int per = (total + kShards - 1) / kShards;
  std::vector<int> out;
  for (int i = shard * per; i < std::min(total, (shard + 1) * per); ++i) out.push_back(first + i);
  return out;
}

// One seed's play of `steps` steps; `failOneIn` > 0 makes every write of one step in that many fail.
void Play(int seed, int steps, int failOneIn) {
  RandomPlay run(static_cast<std::uint64_t>(seed));
  if (failOneIn > 0) run.FailWritesOneIn(failOneIn);
  // The file is also reopened after one step drawn apart from the play, so the play stays as it was.
  engine::Random pick(static_cast<std::uint64_t>(seed) * 7919 + 17);
  const int reopenAt = pick.Range(1, steps + 1);
  std::string why;
  bool ok = true;
  try {
    for (int n = 1; n <= steps && ok; ++n) {
      ok = run.Advance(n, why);
      if (ok && n == reopenAt && !run.FileMatchesCache(why)) {
        ok = false;
        why = "after step " + std::to_string(n) + ", " + why;
      }
    }
  } catch (const std::exception& e) {
    ok = false;
    why = std::string("the step threw: ") + e.what();
  }
  if (ok) ok = run.FileMatchesCache(why);
  ASSERT_TRUE(ok) << "seed " << seed << " of " << steps << " steps (replay: VALDRA_PROPERTY_SEED=" << seed
                  << " VALDRA_PROPERTY_STEPS=" << steps << "): " << why << "\n"
                  << run.log();
}

class ItemWindowsProperty : public ::testing::TestWithParam<int> {};

TEST_P(ItemWindowsProperty, RandomPlaysChangeOnlyWhatTheirStepsAllow) {
  const int steps = FromEnv("VALDRA_PROPERTY_STEPS", 200);
  for (int seed : SeedsOf(GetParam(), 1)) {
    Play(seed, steps, 0);
    if (HasFatalFailure()) return;
  }
}

// The same plays with every write of one step in eight failing: that step changes nothing.
TEST_P(ItemWindowsProperty, AStepWhoseWritesFailChangesNothing) {
  const int steps = FromEnv("VALDRA_PROPERTY_STEPS", 200);
  for (int seed : SeedsOf(GetParam(), 1001)) {
    Play(seed, steps, 8);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Shards, ItemWindowsProperty, ::testing::Range(0, kShards));

}  // namespace
