#pragma once
// An animator controller read from content: parameters, clips with their events, and layers of
// states joined by transitions. Immutable once read; every Animator that names the same
// resource path shares one (AnimationSystem::LoadController).
//
//   {"parameters": [{"name": "Speed", "type": "float", "default": 0}, ...],
//    "clips": [{"name": "Walk", "length": 1.0, "loop": true,
//               "events": [{"time": 0.5, "function": "FootstepNoise"}]}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1, "speedParameter": "SpeedMultiplier",
//                            "behaviours": ["HitAnimatorStateMachineBehaviour"],
//                            "transitions": [{"to": "Walk", "duration": 0.25,
//                                             "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1}]}]}],
//                "anyState": [{"to": "Die", "conditions": [{"parameter": "isDead", "mode": "if"}]}]}]}
//
// Parameter types: "float", "int", "bool", "trigger". Condition modes: "if", "ifNot" (bool or
// trigger), "greater", "less" (float or int), "equals", "notEqual" (int). A transition needs
// conditions or an "exitTime" (normalised time of the state, [Limit: >= 0]); "duration" is the
// fade in seconds [Limit: >= 0], "offset" the normalised time the target starts at [Limit: 0..1].
// Any-state transitions are tried before the current state's own and skip their target while it
// is the current state unless "canTransitionToSelf" is true.
//
// Bad input fails the read with a ContentError naming the file and the place inside it: unknown
// keys, a state, clip, parameter or behaviour that does not exist, a clip length <= 0, an event
// outside its clip, a condition that does not fit its parameter's type.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct TypeInfo;
class TypeRegistry;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  double defaultValue = 0.0;  // a bool or trigger holds 0 or 1, an int a whole number
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into AnimatorController::parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  double threshold = 0.0;  // exact for every int
};

struct AnimatorTransitionDef {
  int target = 0;  // state index in the same layer
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0.0f;     // normalised time of the source state
  float duration = 0.0f;     // seconds of the fade; 0 switches at once
  float offset = 0.0f;       // normalised time the target starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

// A named operation called when playback crosses `time` seconds into the clip: on every
// component of the animated object whose type has it, with no argument or the one given.
struct AnimationEventDef {
  float time = 0.0f;              // seconds into the clip, [Limit: 0..length]
  double normalizedTime = 0.0;    // time / length
  std::string function;
  std::optional<nlohmann::json> argument;  // a text, an int or a float
};

struct AnimationClipDef {
  std::string name;
  float length = 1.0f;  // seconds, [Limit: > 0]
  bool loop = false;
  std::vector<AnimationEventDef> events;  // in order of time
};

struct AnimatorStateDef {
  std::string name;  // the short name; unique within its layer
  int clip = 0;      // index into AnimatorController::clips
  float speed = 1.0f;
  int speedParameter = -1;  // a float parameter multiplying `speed`, -1 for none
  std::vector<const TypeInfo*> behaviours;  // state behaviour types, made per animator
  std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorLayerDef {
  std::string name;
  std::vector<AnimatorStateDef> states;
  int defaultState = 0;
  std::vector<AnimatorTransitionDef> anyState;

  int FindState(std::string_view shortName) const;  // -1 when absent
};

class AnimatorController {
 public:
  std::string file;  // where it was read from, for messages
  std::vector<AnimatorParameterDef> parameters;
  std::vector<AnimationClipDef> clips;
  std::vector<AnimatorLayerDef> layers;  // at least one

  int FindParameter(std::string_view name) const;  // -1 when absent

  // Reads a controller; behaviours are looked up in `types` (registered with
  // StateMachineBehaviour::Register). Throws ContentError naming `file` and the place.
  static std::shared_ptr<const AnimatorController> Read(const nlohmann::json& doc, const std::string& file,
                                                        const TypeRegistry& types);
};

}  // namespace engine
