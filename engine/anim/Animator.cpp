/*
 * Runs the state machine of one object: requests and parameter values go into the layers, and the
 * happenings they report come back out as calls to state behaviours and event receivers. Advance
 * moves all layers first and Dispatch makes the calls afterwards, so no hook runs while a layer is
 * being moved. A hook may destroy the animator, reset it or give it another controller;
 * SetController and Reset therefore raise controllerEpoch_, and the running loops stop once it has
 * changed. Parameters, states and layers are reached by name, and a wrong name is warned about and
 * ignored. The static functions at the end serve content loading and live copies.
 */
#include "engine/anim/Animator.hpp"

#include <cmath>
#include <typeindex>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

namespace {
// currentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNone;
const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "";
}
}  // namespace

// What belongs to the old controller is dropped before the null check. behaviours_ and layers_ are
// indexed by its layers and states, and receivers_ is keyed by the addresses of its events, which
// would mean nothing under another controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ++controllerEpoch_;
  receivers_.clear();
  behaviours_.clear();
  layers_.clear();
  if (!controller_) return;
  // layers_ has the same size and order as controller_->layers from here on, and the range checks
  // against layerCount() depend on it.
  layers_.resize(controller_->layers.size());
  for (const auto& layer : controller_->layers) {
    // States without behaviours get an empty list too, so behaviours_[layer][state] can be indexed
    // for any state.
    auto& perState = behaviours_.emplace_back(layer.states.size());
    for (std::size_t s = 0; s < layer.states.size(); ++s)
      for (const TypeInfo* type : layer.states[s].behaviours)
        perState[s].push_back(std::static_pointer_cast<StateMachineBehaviour>(type->make()));
  }
  Reset();
}

void Animator::Reset() {
  ++controllerEpoch_;  // what the running pass still holds belongs to before
  if (!controller_) return;
  params_.Reset(*controller_);
  for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(controller_->layers[i]);
}

// The insert tells whether the key is new, so the set itself is the once-only test. It is not
// cleared by SetController: a key already reported stays silent under the next controller as well.
void Animator::WarnOnce(const std::string& key, const std::string& text) const {
  if (warned_.insert(key).second) Log::Warning("Animator on '" + name() + "': " + text);
}

// Gives the index only when both name and type match, else warns and returns -1. With a bool
// parameter "run", GetFloat("run") warns "no float parameter 'run'" and returns 0. The type word
// in `what` is part of the key, so asking for the same name as an int still warns once of its own.
int Animator::FindParameter(const std::string& name, AnimatorParameterType type, const char* what) const {
  const int i = controller_ ? controller_->FindParameter(name) : -1;
  if (i < 0 || controller_->parameters[static_cast<std::size_t>(i)].type != type) {
    WarnOnce(std::string("parameter ") + what + name, std::string("no ") + TypeName(type) + " parameter '" + name + "'");
    return -1;
  }
  return i;
}

void Animator::SetFloat(const std::string& n, float v) {
  if (int i = FindParameter(n, AnimatorParameterType::Float, "float "); i >= 0) params_.Set(i, v);
}
void Animator::SetInteger(const std::string& n, int v) {
  if (int i = FindParameter(n, AnimatorParameterType::Int, "int "); i >= 0) params_.Set(i, v);
}
void Animator::SetBool(const std::string& n, bool v) {
  // Flags share the numeric slots of the other parameters: 1 is set, 0 is clear, and GetBool takes
  // anything but 0 as true.
  if (int i = FindParameter(n, AnimatorParameterType::Bool, "bool "); i >= 0) params_.Set(i, v ? 1.0 : 0.0);
}
void Animator::SetTrigger(const std::string& n) {
  if (int i = FindParameter(n, AnimatorParameterType::Trigger, "trigger "); i >= 0) params_.Set(i, 1.0);
}
void Animator::ResetTrigger(const std::string& n) {
  if (int i = FindParameter(n, AnimatorParameterType::Trigger, "trigger "); i >= 0) params_.Set(i, 0.0);
}
float Animator::GetFloat(const std::string& n) const {
  int i = FindParameter(n, AnimatorParameterType::Float, "float ");
  return i >= 0 ? static_cast<float>(params_.value(i)) : 0.0f;
}
int Animator::GetInteger(const std::string& n) const {
  int i = FindParameter(n, AnimatorParameterType::Int, "int ");
  return i >= 0 ? static_cast<int>(params_.value(i)) : 0;
}
bool Animator::GetBool(const std::string& n) const {
  int i = FindParameter(n, AnimatorParameterType::Bool, "bool ");
  return i >= 0 && params_.value(i) != 0.0;
}
bool Animator::HasParameter(const std::string& n) const { return controller_ && controller_->FindParameter(n) >= 0; }

// Turns a state name and a layer, or -1 to search, into a pair of indexes. With layer 0 holding
// Idle and layer 1 holding Idle and Wave, a search for Wave gives layer 1, state 1, and one for
// Idle gives layer 0, state 0. On failure it warns, returns -1 and leaves stateIndex at -1.
int Animator::ResolveLayer(const std::string& state, int layer, int& stateIndex) {
  stateIndex = -1;
  if (!controller_) {
    WarnOnce("no controller", "no controller to play '" + state + "'");
    return -1;
  }
  if (layer >= static_cast<int>(controller_->layers.size()) || layer < -1) {
    WarnOnce("layer " + std::to_string(layer), "no layer " + std::to_string(layer));
    return -1;
  }
  if (layer >= 0) {
    stateIndex = controller_->layers[static_cast<std::size_t>(layer)].FindState(state);
  } else {
    // The test on stateIndex ends the search at the first layer that matches. If none does, layer
    // is still -1 and the warning below names no layer.
    for (std::size_t i = 0; i < controller_->layers.size() && stateIndex < 0; ++i)
      if ((stateIndex = controller_->layers[i].FindState(state)) >= 0) layer = static_cast<int>(i);
  }
  if (stateIndex < 0) {
    WarnOnce("state " + std::to_string(layer) + " " + state,
             "no state '" + state + "'" + (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
    return -1;
  }
  return layer;
}

void Animator::CrossFade(const std::string& state, float seconds, int layer) {
  int s = -1;
  int l = ResolveLayer(state, layer, s);
  if (l < 0) return;
  // Written as a negated comparison so that NaN, which is not >= 0, becomes 0 along with the
  // negative values.
  if (!(seconds >= 0.0f)) seconds = 0.0f;
  layers_[static_cast<std::size_t>(l)].RequestCrossFade(s, seconds);
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
  int s = -1;
  int l = ResolveLayer(state, layer, s);
  if (l < 0) return;
  if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
  layers_[static_cast<std::size_t>(l)].RequestPlay(s, normalizedTime);
}

// Being 0 without a controller, it lets the range checks of the getters below cover the null case
// too; past such a check controller_ can be used.
int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

int Animator::GetLayerIndex(const std::string& n) const {
  for (int i = 0; i < layerCount(); ++i)
    if (controller_->layers[static_cast<std::size_t>(i)].name == n) return i;
  return -1;
}

// Checks nothing: callers need a controller and valid indexes. The time is passed in, so the same
// code describes the current state, the next one or the moment of a happening, while the speed
// comes from the parameters as they are now.
AnimatorStateInfo Animator::Info(int layer, int state, double time) const {
  const AnimatorStateDef& s = controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  const AnimationClipDef& clip = controller_->clips[static_cast<std::size_t>(s.clip)];
  return AnimatorStateInfo{s.name, time, clip.length, AnimatorLayerPlayback::StateSpeed(s, params_), clip.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const auto& l = layers_[static_cast<std::size_t>(layer)];
  return Info(layer, l.currentState(), l.currentTime());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const auto& l = layers_[static_cast<std::size_t>(layer)];
  return l.inTransition() ? Info(layer, l.nextState(), l.nextTime()) : AnimatorStateInfo{};
}

bool Animator::IsInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[static_cast<std::size_t>(layer)].inTransition();
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return kNone;
  return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(layers_[static_cast<std::size_t>(layer)].currentState())].name;
}

// listed_ is never cleared. The system keeps the handle of a disabled animator and merely skips
// it, so adding it again on a later enable would advance it twice a frame.
void Animator::OnEnable() {
  if (listed_) return;
  listed_ = true;
  AnimationSystem::Of(gameObject().engine()).Add(*this);
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  // The controller stays alive through the hooks even if one of them swaps it.
  const auto controller = controller_;
  happenings_.clear();
  // speed may be negative, so the layers must accept a negative step although dt itself is >= 0.
  const float scaled = dt * speed;
  for (std::size_t i = 0; i < layers_.size(); ++i)
    layers_[i].Advance(*controller, static_cast<int>(i), params_, scaled, happenings_);
  if (!happenings_.empty()) Dispatch();
}

// Goes through the happenings in the order they were gathered. Any call made here may destroy this
// animator, so the local handle is asked before a member is read.
void Animator::Dispatch() {
  const Handle<Animator> self(this);
  const unsigned epoch = controllerEpoch_;
  // Swapped out: the buffers keep their room from frame to frame.
  std::swap(happenings_, dispatching_);
  happenings_.clear();
  for (const AnimatorHappening& h : dispatching_) {
    if (!self.Get() || controllerEpoch_ != epoch) return;  // destroyed, reset or another controller taken
    if (h.kind == AnimatorHappening::Kind::Event) {
      FireEvent(*h.event);
      continue;
    }
    // A copy: a hook may reset or swap what this animator holds.
    const auto hooks = behaviours_[static_cast<std::size_t>(h.layer)][static_cast<std::size_t>(h.state)];
    if (hooks.empty()) continue;
    // Taken once, before the hooks: all behaviours of the state get the same info even if one of
    // them changes the parameter that drives the speed.
    const AnimatorStateInfo info = Info(h.layer, h.state, h.time);
    for (const auto& b : hooks) {
      // Tested between behaviours too, since one of them can end the pass for those after it.
      if (!self.Get() || controllerEpoch_ != epoch) return;
      Engine::Guard(&gameObject(), h.kind == AnimatorHappening::Kind::Enter ? "OnStateEnter" : "OnStateExit", [&] {
        if (h.kind == AnimatorHappening::Kind::Enter) b->OnStateEnter(*this, info, h.layer);
        else b->OnStateExit(*this, info, h.layer);
      });
    }
  }
}

// Calls the event's function on the components that have an operation of that name. The bound
// calls are cached per event, so the components are searched again only when the cache is out of
// date.
void Animator::FireEvent(const AnimationEventDef& event) {
  GameObject& go = gameObject();
  // Held here: the entry lives through the calls even if a receiver drops the receivers.
  std::shared_ptr<Receivers>& slot = receivers_[&event];
  if (!slot) slot = std::make_shared<Receivers>();
  const std::shared_ptr<Receivers> held = slot;
  Receivers& r = *held;
  // A changed count shows that components came or went. The handles below catch the case where a
  // receiver was destroyed and a new component brought the count back to what it was.
  bool stale = !r.built || r.componentCount != go.componentCount();
  for (const auto& c : r.calls) stale = stale || !c.component.Get();
  if (stale) {
    r.calls.clear();
    r.built = true;
    r.componentCount = go.componentCount();
    const TypeRegistry& types = go.engine().types();
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
      Component* c = go.GetComponentAt(i);
      // typeid of the dereferenced pointer gives the component's actual class, not Component; a
      // class that is not registered cannot receive events.
      const TypeInfo* info = types.Find(std::type_index(typeid(*c)));
      if (!info || (!info->FindOperation(event.function) && !info->argOperations.count(event.function))) continue;
      try {
        // This context only gives a binding error its file and place. An argument that does not
        // fit throws, and that receiver is left out while the others still get the event.
        LoadContext ctx(controller_->file, nullptr);
        ctx.where = "event '" + event.function + "'";
        r.calls.push_back({Handle<Component>(c), info->BindOperation(event.function, event.argument ? &*event.argument : nullptr, ctx)});
      } catch (const ContentError& e) {
        WarnOnce("event arg " + event.function + info->name, e.what());
      }
    }
  }
  if (r.calls.empty()) {
    WarnOnce("event " + event.function, "no receiver for animation event '" + event.function + "'");
    return;
  }
  // A receiver may add components (seen at the next event) or make this animator take another
  // controller, which drops the receivers: stop then.
  const unsigned epoch = controllerEpoch_;
  for (std::size_t i = 0; i < r.calls.size() && epoch == controllerEpoch_; ++i) {
    // Asked anew before each call, because an earlier receiver may have destroyed this one.
    Component* target = r.calls[i].component.Get();
    if (!target) continue;
    Engine::Guard(&go, "animation event", [&] { r.calls[i].call(*target); });
  }
}

// The controller object is handed over directly and not looked up by path, so one set from code
// without a path is copied as well.
void Animator::CopyController(const Animator& from, Animator& to, const CopyMap&) {
  to.controllerPath_ = from.controllerPath_;
  to.SetController(from.controller_);
}

void Animator::CopyPlayback(const Animator& from, Animator& to, const CopyMap&) {
  // Layer, state and parameter indexes have a meaning only within one controller, so nothing is
  // copied unless both animators hold the same object.
  if (to.controller_ != from.controller_) return;
  to.params_ = from.params_;
  to.layers_ = from.layers_;
}

void Animator::ReadController(Animator& animator, const nlohmann::json& j, LoadContext& ctx) {
  std::string path;
  FieldCodec<std::string>::Read(j, path, ctx);
  std::shared_ptr<const AnimatorController> controller;
  try {
    controller = AnimationSystem::Of(animator.gameObject().engine()).LoadController(path);
  } catch (const ContentError& e) {
    // An error in the controller's file is raised again through the context of the load that named
    // it.
    ctx.Fail(e.what());
  }
  animator.controllerPath_ = path;
  animator.SetController(controller);
  // Once every component of the tree exists: an event argument that does not fit the
  // operation of a receiver on this object fails the load, before anything plays.
  Animator* a = &animator;
  // Captured by pointer, so the context must live until the deferred calls have run. The
  // controller is captured by shared_ptr and survives even if the animator has taken another by
  // then.
  LoadContext* c = &ctx;
  ctx.Defer([a, c, controller] {
    GameObject& go = a->gameObject();
    const TypeRegistry& types = go.engine().types();
    for (std::size_t ci = 0; ci < controller->clips.size(); ++ci) {
      const auto& clip = controller->clips[ci];
      for (std::size_t ei = 0; ei < clip.events.size(); ++ei) {
        const auto& ev = clip.events[ei];
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
          Component* comp = go.GetComponentAt(i);
          const TypeInfo* info = types.Find(std::type_index(typeid(*comp)));
          // The same receiver test as in FireEvent. Change both together, or the load would check
          // other components than those the event reaches.
          if (!info || (!info->FindOperation(ev.function) && !info->argOperations.count(ev.function))) continue;
          LoadContext check(controller->file, nullptr);
          check.where = "clips[" + std::to_string(ci) + "] (" + clip.name + ").events '" + ev.function + "'";
          try {
            // The bound call is thrown away; what counts here is whether binding throws.
            info->BindOperation(ev.function, ev.argument ? &*ev.argument : nullptr, check);
          } catch (const ContentError& e) {
            c->Fail(e.what());
          }
        }
      }
    }
  });
}

}  // namespace engine
