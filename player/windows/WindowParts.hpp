#pragma once
// Small steps every inventory-type window and panel takes on its parts: tints, pictures, tabs,
// labels, texts by key, the services it draws from, and the survivor's numbers to put back when an action fails.
#include <string>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/l10n/LocalizationManagerException.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/IconParts.hpp"

namespace WindowParts {

inline engine::Color Bytes(int r, int g, int b, int a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
inline engine::Color Off() { return Bytes(70, 70, 70, 255); }  // a disabled button or locked item
inline engine::Color On() { return Bytes(255, 255, 255, 255); }

inline void Tint(engine::GameObject* go, const engine::Color& color) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color = color;
}
inline void SetAlpha(engine::GameObject* go, float alpha) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color.a = alpha;
}
using IconParts::SelectTab;
using IconParts::SetSprite;
inline void SetLabel(engine::GameObject* go, const std::string& text) {
  if (!go) return;
  if (auto* label = go->GetComponent<engine::TextMesh>()) label->text = text;
}

// A text by key; a key the texts lack is logged and shows nothing, so one missing text does not
// stop a window from drawing.
inline std::string TextOf(const std::string& key) {
  try {
    return GlobalServices::Text(key);
  } catch (const LocalizationManagerException& e) {
    engine::Log::Warning(std::string("Window text: ") + e.what());
    return {};
  }
}

inline PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }
inline ObjectsGenerator& Factory() { return Services::Require(&Global::ObjectsGenerator, "ObjectsGenerator"); }

// The live icon of a selection, or null for none or a destroyed one.
inline DragHandler* IconOf(const engine::Handle<engine::GameObject>& handle) {
  engine::GameObject* go = handle.Get();
  if (!go || !go->IsAlive()) return nullptr;
  return go->GetComponent<DragHandler>();
}

inline bool IsEdible(int coloreType) { return coloreType == 31 || coloreType == 32; }

// The survivor's numbers an eat or an equipment change touches, to put back on failure.
struct PlayerNumbers {
  explicit PlayerNumbers(const PlayerData& p)
      : level(p.level), expMax(p.expMax), foodMax(p.foodMax), healthMax(p.healthMax), food(p.food), health(p.health) {}
  void RestoreTo(PlayerData& p) const {
    p.level = level;
    p.expMax = expMax;
    p.foodMax = foodMax;
    p.healthMax = healthMax;
    p.food = food;
    p.health = health;
  }
  int level, expMax;
  float foodMax, healthMax, food, health;
};

// The same with the experience, for grants (prizes, daily rewards) that may raise the level.
struct GrantNumbers {
  explicit GrantNumbers(const PlayerData& p) : numbers(p), exp(p.exp) {}
  void RestoreTo(PlayerData& p) const {
    numbers.RestoreTo(p);
    p.exp = exp;
  }
  PlayerNumbers numbers;
  int exp;
};

}  // namespace WindowParts
