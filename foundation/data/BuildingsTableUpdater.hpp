#pragma once
// Gives every static building its progress row when the scene starts: built for the base's
// standing buildings (ids 1, 6 and 7), a ruin for the others, production locked. Rows that
// exist are never changed, and rows of buildings gone from the static table stay.
#include "engine/core/Behaviour.hpp"

class BuildingsTableUpdater : public engine::Behaviour {
 public:
  // Reads G.O.Dictionary, writes G.O.Metrics.
  void UpdateBuildingsTable();

 protected:
  void Start() override;
};
