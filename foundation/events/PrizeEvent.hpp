#pragma once
// The reward of a character's task: unlocked, then received.
#include <memory>
#include <vector>

#include "foundation/events/GameEvent.hpp"

struct PrizeEvent : GameEvent {
  enum class Phase : int { Unlocked = 0, Received = 1 };
  enum class PrizeType : int { Eqp = 1, Money = 2, Xp = 3 };
  struct Prize {
    PrizeType prizeType{};  // no member has the value 0
    int prizeID = 0;        // Eqp: DictTypes::Equipment id
    int prizeNumber = 0;    // item count, money or experience
  };

  Phase phase{};
  int targetID = 0;  // MetricsTypes::Targets row id
  int dictTargetID = 0;  // DictTypes::Targets id
  std::shared_ptr<std::vector<Prize>> prizes{};  // Received: the prizes granted

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("phase", phase);
    f("targetID", targetID);
    f("dictTargetID", dictTargetID);
    f("prizes", prizes);
  }
};

inline const char* EnumName(PrizeEvent::Phase v) {
  switch (v) {
    case PrizeEvent::Phase::Unlocked: return "Unlocked";
    case PrizeEvent::Phase::Received: return "Received";
  }
  return nullptr;
}

inline const char* EnumName(PrizeEvent::PrizeType v) {
  switch (v) {
    case PrizeEvent::PrizeType::Eqp: return "Eqp";
    case PrizeEvent::PrizeType::Money: return "Money";
    case PrizeEvent::PrizeType::Xp: return "Xp";
  }
  return nullptr;
}
