#pragma once
// Every named variable the progress store declares, with the value a new game starts from.
// A name missing here cannot be read, and a written name missing here is deleted at the next opening.
#include <array>
#include <optional>
#include <string_view>

struct ProgressVariable {
  std::string_view name;
  double number = 0;
  std::optional<std::string_view> text;  // absent: no text
};

inline constexpr std::array<ProgressVariable, 33> kProgressVariables{{
    {"main_scenario_id", 0, std::nullopt},  // 0: a game start switches to step 1
    {"extra_scenario_id", 0, std::nullopt},
    {"health", 100, std::nullopt},
    {"food", 100, std::nullopt},
    {"energy", 13, std::nullopt},  // the maximum
    {"oxygen", 100, std::nullopt},
    {"exp", 0, std::nullopt},
    {"active_weapon_slot", 9, std::nullopt},
    {"ammo1", 0, std::nullopt},
    {"ammo2", 0, std::nullopt},
    {"ammo3", 0, std::nullopt},
    {"wood_rubles", 100, std::nullopt},
    {"gold_rubles", 0, std::nullopt},  // the first run sets 3
    {"attack_up", 0, std::nullopt},
    {"speed_up", 0, std::nullopt},
    {"health_up", 0, std::nullopt},
    {"accuracy_up", 0, std::nullopt},
    {"attack_delta", 1, std::nullopt},
    {"speed_delta", 1, std::nullopt},
    {"health_delta", 10, std::nullopt},
    {"shoot_delta", 1, std::nullopt},
    {"game_initialized", 0, std::nullopt},
    {"game_start_time", 0, std::nullopt},
    {"current_base", 1, std::nullopt},
    {"player_corpse_scene", 0, ""},  // empty: no corpse
    {"player_corpse_position", 0, ""},
    {"enemys_routes_id", 0, std::nullopt},  // absent: no routes
    {"friendly_routes_id", 0, std::nullopt},
    {"food_tutorial_status", 0, std::nullopt},
    {"weapon_tutorial_status", 0, std::nullopt},
    {"chars_tasks_wnd_counter", 0, std::nullopt},
    {"incident_date", 0, std::nullopt},  // absent: the loading screen makes the first one
    {"id", 0, std::nullopt},
}};
