#pragma once
// Which inventory row the HUD's quick food and quick healing buttons use. Offered the rows in
// table order, it keeps one choice per kind: a row of the kind in placement 0 (backpack) or 999
// (accepted as the backpack; nothing else writes it) takes the place of the choice while the
// best amount so far, cut to a whole number, is 0, or when its amount is larger (food) or
// smaller (medicine). So food takes the piece that restores most, healing the piece that
// restores least, the first of equal ones.
#include <cstddef>
#include <optional>

class QuickItemChoice {
 public:
  static constexpr int kFood = 31;      // colore_type of food
  static constexpr int kMedicine = 32;  // colore_type of medicine
  static bool QuickPlacement(int placement) { return placement == 0 || placement == 999; }

  // One row: its position in the caller's list, placement, the item's colore_type and
  // influence_common (the amount it restores). Rows of other kinds or placements are passed by.
  void Offer(std::size_t index, int placement, int coloreType, float amount);

  // The position of the chosen row of kFood or kMedicine; none when no row qualified (and for
  // any other kind).
  std::optional<std::size_t> Chosen(int coloreType) const;

 private:
  struct Best {
    int amount = 0;  // whole part of the chosen row's amount
    std::optional<std::size_t> index;
  };
  static void Consider(Best& best, std::size_t index, float amount, bool largest);

  Best food_, medicine_;
};
