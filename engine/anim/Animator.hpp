#pragma once
// The animation state machine of an object: plays the controller named by `controller` (a
// resource path, "Animators/Character"), one AnimatorLayerPlayback per layer, advanced by the
// AnimationSystem in the animate phase while the component is active and enabled.
//
//   animator->SetBool("isAttacking", true);
//   animator->CrossFade("Idle", 0.3f);           // over 0.3 s; 0 switches at once
//   animator->Play("Wood", -1, 1.0f);            // from the end; with a negative speed it runs back
//   animator->GetCurrentAnimatorStateInfo(0).IsName("Rifle Hit");
//
// Requests (CrossFade, Play) take effect at the next advance; the rules for a cross-fade to the
// state already playing or fading in are in AnimatorLayerPlayback.hpp (ignored while it plays).
// layer -1 means the first layer that has a state of that name. A missing state, layer or
// parameter (or one of another type) is refused and logged once per name and animator.
// State behaviours (StateMachineBehaviour) and animation events run in the animate phase.
// An event calls its operation on every component of this object whose registered type has it
// (no receiver: logged once per event name); an argument that does not fit a receiver's
// operation fails the content load that placed the animator.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorLayerPlayback.hpp"
#include "engine/anim/AnimatorParameters.hpp"
#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class CopyMap;
class LoadContext;

class Animator : public Component {
 public:
  // Playback speed: multiplies the frame time of every layer, fades included; negative plays
  // the states backward. [Limit: finite]
  float speed = 1.0f;

  // Takes a controller: parameters to their defaults, each layer at its default state (entered
  // at the next advance), behaviours made afresh. Null leaves the animator without one.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  const std::string& controllerPath() const { return controllerPath_; }

  void SetFloat(const std::string& name, float value);
  void SetInteger(const std::string& name, int value);
  void SetBool(const std::string& name, bool value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  float GetFloat(const std::string& name) const;   // 0 (logged once) for a missing parameter
  int GetInteger(const std::string& name) const;
  bool GetBool(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // seconds: fade length in seconds of game time times `speed`, [Limit: >= 0]; 0 (or a negative
  // or NaN value) switches at once.
  void CrossFade(const std::string& state, float seconds, int layer = -1);
  // normalizedTime: 0 the start, 1 the end of the state's clip; kept within 0..1 for a clip that
  // does not loop; NaN or infinite plays from 0.
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);

  int layerCount() const;
  int GetLayerIndex(const std::string& name) const;  // -1 for none
  // The state playing on `layer` (during a fade, the one fading out); empty info without a
  // controller or for a missing layer.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The state fading in on `layer`; empty when no fade runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  const std::string& currentStateName(int layer) const;  // "" without one

  // Back to the start: parameters to their defaults, every layer at its default state (entered
  // at the next advance), requests dropped. Calls no hooks; called from a hook or event, the
  // rest of that pass's hooks and events are dropped (as when another controller is taken).
  void Reset();

  // One advance by the AnimationSystem: dt in seconds of scaled game time, >= 0.
  void Advance(float dt);

  // Content: reads the "controller" field and, once the tree is built, checks that each event's
  // argument fits the receivers on the object.
  static void ReadController(Animator& animator, const nlohmann::json& j, LoadContext& ctx);
  // Live copies (Engine::Instantiate of an object): the copy takes the same controller, then
  // where each layer is (states, times, fades, requests) and the parameters' values. Its state
  // behaviours are its own, made afresh; they see no enter for the states the copy starts in.
  static void CopyController(const Animator& from, Animator& to, const CopyMap& map);
  static void CopyPlayback(const Animator& from, Animator& to, const CopyMap& map);

 protected:
  void OnEnable() override;

 private:
  struct Receiver {
    Handle<Component> component;
    std::function<void(Component&)> call;
  };
  struct Receivers {
    std::size_t componentCount = 0;
    bool built = false;
    std::vector<Receiver> calls;
  };

  int FindParameter(const std::string& name, AnimatorParameterType type, const char* what) const;
  int ResolveLayer(const std::string& state, int layer, int& stateIndex);
  AnimatorStateInfo Info(int layer, int state, double time) const;
  void Dispatch();
  void FireEvent(const AnimationEventDef& event);
  void WarnOnce(const std::string& key, const std::string& text) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string controllerPath_;
  AnimatorParameters params_;
  std::vector<AnimatorLayerPlayback> layers_;
  // [layer][state] the behaviours this animator made for the state.
  std::vector<std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>>> behaviours_;
  std::vector<AnimatorHappening> happenings_;
  std::vector<AnimatorHappening> dispatching_;
  unsigned controllerEpoch_ = 0;  // changes with SetController and Reset: a running pass stops
  std::unordered_map<const AnimationEventDef*, std::shared_ptr<Receivers>> receivers_;
  mutable std::set<std::string> warned_;
  bool listed_ = false;
};

}  // namespace engine
