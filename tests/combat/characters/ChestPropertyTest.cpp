// Chests under random play: hits, searches with partial takes, seconds of play, wall-clock
// jumps and scene reloads (the chest made and started again). After every step each chest's
// tag, countdown, label, loot and stored row are what a small model says, the model working
// from the stored open_time alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/support/combat/ChestWorld.hpp"

namespace {

using combat_test::ChestContent;
using combat_test::ChestWorld;

struct Model {
  enum class Phase { Ready, Open, Counting };
  struct Stored {
    std::int64_t openTime;
    int item;
  };
  ChestContent content;
  std::vector<int> extras;  // the content's own loot
  std::optional<Stored> stored;
  Phase phase = Phase::Ready;
  int timer = 0;
  int framesToStep = 0;
  std::string label;
  std::vector<int> loot;

  // One step of the countdown.
  void Step() {
    if (timer >= 1) {
      --timer;
      label = std::to_string(timer);
      framesToStep = 4;
    } else {
      phase = Phase::Ready;
    }
  }
  void Count(int from) {
    phase = Phase::Counting;
    timer = from;
    Step();  // the first step comes at once
  }
};

class ChestModelRun {
 public:
  explicit ChestModelRun(unsigned seed) : rng_(seed) {
    ChestContent a;
    a.name = "Wood";
    ChestContent b;
    b.name = "Metal";
    b.type = BaseCharacterManager::ChestType::Metal;
    b.characterID = 8;
    b.prizes = {5};
    ChestContent c;
    c.name = "Nameless";
    c.characterID = 0;
    c.prizes = {7, 9};
    for (const ChestContent& content : {a, b, c}) {
      Model m;
      m.content = content;
      models_.push_back(m);
      chests_.push_back(nullptr);
    }
    for (std::size_t i = 0; i < models_.size(); ++i) Start(i);
  }

  void Run(int steps) {
    for (int s = 0; s < steps && !::testing::Test::HasFailure(); ++s) {
      const std::size_t i = Pick(models_.size());
      switch (Pick(6)) {
        case 0: Hit(i); break;
        case 1: Search(i); break;
        case 2: Play(1 + static_cast<int>(Pick(12))); break;
        case 3: Jump(static_cast<int>(Pick(50)) - 5); break;
        case 4: Reload(i); break;
        default: Play(1); break;
      }
      Check(s);
    }
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  static bool Prize(const ChestContent& content, int id) {
    return std::find(content.prizes.begin(), content.prizes.end(), id) != content.prizes.end();
  }

  // Made as a scene makes it, with some loot of its own, then the game's start.
  void Start(std::size_t i) {
    Model& m = models_[i];
    ChestContent content = m.content;
    m.extras.clear();
    const std::size_t extra = Pick(3);
    for (std::size_t e = 0; e < extra; ++e) m.extras.push_back(10 + static_cast<int>(Pick(5)));
    content.loot = NewLootList();
    for (int id : m.extras) content.loot->push_back(combat_test::Loot({{id, 0}})->front());
    chests_[i] = cw_.AddChest(content);
    cw_.Ready();

    m.loot = m.extras;
    m.label.clear();
    m.timer = 0;
    const std::int64_t now = cw_.Now();
    if (m.content.characterID != 0 && m.stored) {
      if (m.stored->item >= 1) m.loot.push_back(m.stored->item);
      if (now - m.stored->openTime >= 1) m.phase = Model::Phase::Ready;
      else m.Count(static_cast<int>(m.stored->openTime - now));
      return;
    }
    const int prize = DrawnPrize(i);
    m.loot.push_back(prize);
    if (m.content.characterID != 0) m.stored = Model::Stored{now, prize};
    m.phase = Model::Phase::Ready;
  }

  // The prize the chest drew just now (the last of its loot): one of its prizes.
  int DrawnPrize(std::size_t i) {
    const LootList& loot = chests_[i]->lootDrop;
    if (loot->empty()) {
      ADD_FAILURE() << "no prize drawn";
      return 0;
    }
    const int id = loot->back()->item_id;
    EXPECT_TRUE(Prize(models_[i].content, id)) << id;
    return id;
  }

  void Hit(std::size_t i) {
    Model& m = models_[i];
    if (m.phase != Model::Phase::Ready) {
      // Not hittable: the melee looks only at "Enemy"; a hit that got through would open it.
      return;
    }
    cw_.Open(chests_[i]);
    m.phase = Model::Phase::Open;
  }

  // A search of an open chest that keeps a random part of what it holds.
  void Search(std::size_t i) {
    Model& m = models_[i];
    if (m.phase != Model::Phase::Open) return;
    std::vector<std::size_t> order(m.loot.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::shuffle(order.begin(), order.end(), rng_);
    order.resize(Pick(m.loot.size() + 1));
    std::sort(order.begin(), order.end());
    LootList left = NewLootList();
    std::vector<int> kept;
    for (std::size_t k : order) {
      left->push_back(combat_test::Loot({{m.loot[k], 0}})->front());
      kept.push_back(m.loot[k]);
    }
    cw_.EndSearch(chests_[i], left);
    if (!kept.empty()) {
      m.loot = kept;
      return;
    }
    const int prize = DrawnPrize(i);
    m.loot = {prize};
    if (m.content.characterID != 0) m.stored = Model::Stored{cw_.Now() + 30, prize};
    m.Count(30);
  }

  // Seconds of play, frame by frame.
  void Play(int seconds) {
    for (int s = 0; s < seconds; ++s) {
      for (int f = 0; f < 4; ++f) {
        cw_.w.Frames(1, ChestWorld::kFrame);
        for (Model& m : models_)
          if (m.phase == Model::Phase::Counting && --m.framesToStep == 0) m.Step();
      }
      cw_.Clock().Advance(1);
    }
  }

  // The wall clock moves without play (the game was in the background), also backward.
  void Jump(int seconds) { cw_.Clock().Advance(seconds); }

  // The scene is loaded again: the chest is made anew and started from what is stored.
  void Reload(std::size_t i) {
    cw_.engine().Destroy(&chests_[i]->gameObject());
    cw_.w.Frames(1, 0.0f);
    Start(i);
  }

  void Check(int step) {
    std::size_t rows = 0;
    for (std::size_t i = 0; i < models_.size(); ++i) {
      const Model& m = models_[i];
      CharacterManager* c = chests_[i];
      SCOPED_TRACE(testing::Message() << "step " << step << ", chest " << m.content.name);
      const char* tag = m.phase == Model::Phase::Ready ? "Enemy" : m.phase == Model::Phase::Open ? "DeadEnemyWithLoot" : "Chest";
      EXPECT_EQ(c->gameObject().tag(), tag);
      EXPECT_EQ(c->chestCurrentTimer, m.timer);
      EXPECT_EQ(ChestWorld::TimerShown(c), m.phase == Model::Phase::Counting);
      EXPECT_EQ(ChestWorld::Label(c), m.label);
      EXPECT_EQ(ChestWorld::Items(c->lootDrop), m.loot);
      EXPECT_EQ(c->isActive, m.phase != Model::Phase::Open);
      if (m.content.characterID == 0) continue;
      auto row = cw_.Stored(m.content.characterID);
      ASSERT_EQ(row != nullptr, m.stored.has_value());
      if (!row) continue;
      ++rows;
      EXPECT_EQ(row->open_time, m.stored->openTime);
      EXPECT_EQ(row->item_id, m.stored->item);
    }
    EXPECT_EQ(cw_.StoredCount(), rows);
  }

  std::mt19937 rng_;
  ChestWorld cw_;
  std::vector<Model> models_;
  std::vector<CharacterManager*> chests_;
};

TEST(ChestProperty, TagCountdownAndStoredRowFollowTheOpenTime) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ChestModelRun run(seed);
    run.Run(150);
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
