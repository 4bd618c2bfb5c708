/*
 * Turns the JSON of an animator controller into parameters, clips and layers that refer to each
 * other by index. Parameters and clips are read first because states name them, then the states of
 * all layers, then the transitions, which name states and parameters. References are resolved on
 * the way, so an unknown name, or a parameter, clip or state given twice, fails the read with the
 * place held in ctx_.where. The result is handed out as const, since several animators share it.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <initializer_list>

#include "engine/anim/StateMachineBehaviour.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/TypeRegistry.hpp"

namespace engine {

// Transitions, the default state and the playback all refer to a state by this index, so the order
// of `states` must stay as it was read.
int AnimatorLayerDef::FindState(std::string_view shortName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == shortName) return static_cast<int>(i);
  return -1;
}

// Also used on the half-built controller: Parameter looks for a duplicate before adding its entry,
// and later steps resolve names with it.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Walks the document keeping ctx.where on the place being read.
class Reader {
 public:
  Reader(const std::string& file, const TypeRegistry& types) : ctx_(file, nullptr), types_(types) {}

  std::shared_ptr<const AnimatorController> Read(const nlohmann::json& doc) {
    auto out = std::make_shared<AnimatorController>();
    out->file = ctx_.file();
    // A plain pointer for the helpers to fill; `out` owns the controller during the read.
    c_ = out.get();
    Object(doc, {"parameters", "clips", "layers"});
    ReadArray(doc, "parameters", false, [&](const nlohmann::json& j) { Parameter(j); });
    ReadArray(doc, "clips", false, [&](const nlohmann::json& j) { Clip(j); });
    // Checked by hand instead of through ReadArray, because the array must not be empty and is
    // walked twice below.
    if (!doc.contains("layers") || !doc["layers"].is_array() || doc["layers"].empty()) {
      ctx_.where.clear();
      ctx_.Fail("\"layers\" must be an array of at least one layer");
    }
    // States first, so that transitions may name any state of their layer.
    const auto& layers = doc["layers"];
    for (std::size_t i = 0; i < layers.size(); ++i) {
      ctx_.where = "layers[" + std::to_string(i) + "]";
      LayerStates(layers[i]);
    }
    for (std::size_t i = 0; i < layers.size(); ++i) {
      ctx_.where = "layers[" + std::to_string(i) + "]";
      // The first pass added one layer per element in order, so index i means the same layer in
      // the document and in c_.
      LayerTransitions(layers[i], c_->layers[i]);
    }
    return out;
  }

 private:
  // Refuses keys outside the list, so that a misspelt optional key such as "lop" for "loop" is an
  // error and not silently a default.
  void Object(const nlohmann::json& j, std::initializer_list<const char*> keys) {
    if (!j.is_object()) ctx_.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
        ctx_.Fail("unknown key '" + it.key() + "'");
  }
  // Often called for the check alone, ahead of Field, which passes over a key that is not there.
  const nlohmann::json& Required(const nlohmann::json& j, const char* key) {
    if (!j.contains(key)) ctx_.Fail(std::string("missing \"") + key + "\"");
    return j[key];
  }
  // Runs `each` on the elements with the place set to match, such as layers[0].states[2], and puts
  // the caller's place back at the end. An optional array that is absent counts as empty. The
  // place is held as a copy because the callbacks change ctx_.where.
  template <class F>
  void ReadArray(const nlohmann::json& j, const char* key, bool required, F&& each) {
    const std::string base = ctx_.where;
    const std::string prefix = base.empty() ? key : base + "." + key;
    if (!j.contains(key)) {
      if (required) ctx_.Fail(std::string("missing \"") + key + "\"");
      return;
    }
    const auto& a = j[key];
    ctx_.where = prefix;
    if (!a.is_array()) ctx_.Fail("expected an array");
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Set afresh for each element, so a callback may leave its own suffix behind, as Parameter
      // does with ".default".
      ctx_.where = prefix + "[" + std::to_string(i) + "]";
      each(a[i]);
    }
    ctx_.where = base;
  }
  // Leaves `out` untouched when the key is absent, so the default from the struct stands.
  template <class M>
  void Field(const nlohmann::json& j, const char* key, M& out) {
    if (!j.contains(key)) return;
    const std::string base = ctx_.where;
    ctx_.where = base + "." + key;
    FieldCodec<M>::Read(j[key], out, ctx_);
    ctx_.where = base;
  }
  // For text that must be present and not empty: names, references to other entries, and words
  // such as the "type" and "mode" values.
  std::string Name(const nlohmann::json& j, const char* key = "name") {
    std::string s;
    Required(j, key);
    Field(j, key, s);
    if (s.empty()) ctx_.Fail(std::string("\"") + key + "\" must not be empty");
    return s;
  }

  void Parameter(const nlohmann::json& j) {
    Object(j, {"name", "type", "default"});
    AnimatorParameterDef p;
    p.name = Name(j);
    if (c_->FindParameter(p.name) >= 0) ctx_.Fail("parameter '" + p.name + "' given twice");
    const std::string type = Name(j, "type");
    if (type == "float") p.type = AnimatorParameterType::Float;
    else if (type == "int") p.type = AnimatorParameterType::Int;
    else if (type == "bool") p.type = AnimatorParameterType::Bool;
    else if (type == "trigger") p.type = AnimatorParameterType::Trigger;
    else ctx_.Fail("unknown parameter type '" + type + "' (float, int, bool, trigger)");
    if (j.contains("default")) {
      ctx_.where += ".default";
      switch (p.type) {
        case AnimatorParameterType::Float: p.defaultValue = ReadNumber<float>(j["default"], ctx_); break;
        case AnimatorParameterType::Int: p.defaultValue = ReadInteger<int>(j["default"], ctx_); break;
        // Bools and triggers are kept as 1 or 0, the same form Animator's setters use.
        default: {
          bool b = false;
          FieldCodec<bool>::Read(j["default"], b, ctx_);
          p.defaultValue = b ? 1.0 : 0.0;
        }
      }
    }
    c_->parameters.push_back(std::move(p));
  }

  void Clip(const nlohmann::json& j) {
    Object(j, {"name", "length", "loop", "events"});
    AnimationClipDef clip;
    clip.name = Name(j);
    for (const auto& other : c_->clips)
      if (other.name == clip.name) ctx_.Fail("clip '" + clip.name + "' given twice");
    Required(j, "length");
    Field(j, "length", clip.length);
    // Has to hold before the events are read, as their normalized time is divided by the length.
    // The negated form refuses NaN too.
    if (!(clip.length > 0.0f)) ctx_.Fail("a clip's \"length\" must be above 0 seconds");
    Field(j, "loop", clip.loop);
    ReadArray(j, "events", false, [&](const nlohmann::json& e) {
      Object(e, {"time", "function", "argument"});
      AnimationEventDef ev;
      Required(e, "time");
      Field(e, "time", ev.time);
      // Both ends are allowed: an event may lie at 0 or exactly at the clip's length.
      if (ev.time < 0.0f || ev.time > clip.length) ctx_.Fail("event time outside the clip's length");
      ev.function = Name(e, "function");
      if (e.contains("argument")) {
        const auto& a = e["argument"];
        if (!a.is_string() && !a.is_number()) ctx_.Fail("an event's \"argument\" is a text, an int or a float");
        // Kept as JSON, because the type it has to fit depends on the receiver and is settled only
        // when an operation is bound.
        ev.argument = a;
      }
      // The event's place as a fraction of the clip: 0.5 s in a clip of 2 s gives 0.25. The cast
      // makes the division run in double.
      ev.normalizedTime = static_cast<double>(ev.time) / clip.length;
      clip.events.push_back(std::move(ev));
    });
    // Puts the events in time order however the file lists them; the stable sort keeps events of
    // equal time in the order written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    c_->clips.push_back(std::move(clip));
  }

  // First pass over a layer. "transitions" and "anyState" are accepted as keys here but read later
  // by LayerTransitions, once the states they name exist.
  void LayerStates(const nlohmann::json& j) {
    Object(j, {"name", "defaultState", "states", "anyState"});
    AnimatorLayerDef layer;
    layer.name = Name(j);
    ReadArray(j, "states", true, [&](const nlohmann::json& s) {
      Object(s, {"name", "clip", "speed", "speedParameter", "behaviours", "transitions"});
      AnimatorStateDef state;
      state.name = Name(s);
      if (layer.FindState(state.name) >= 0) ctx_.Fail("state '" + state.name + "' given twice in its layer");
      const std::string base = ctx_.where;
      const std::string clip = Name(s, "clip");
      auto it = std::find_if(c_->clips.begin(), c_->clips.end(), [&](const AnimationClipDef& c) { return c.name == clip; });
      // Name has put the place back by now, so it is set by hand to report an unknown clip at
      // ".clip".
      ctx_.where = base + ".clip";
      if (it == c_->clips.end()) ctx_.Fail("no clip '" + clip + "'");
      ctx_.where = base;
      state.clip = static_cast<int>(it - c_->clips.begin());
      Field(s, "speed", state.speed);
      if (s.contains("speedParameter")) {
        const std::string name = Name(s, "speedParameter");
        ctx_.where = base + ".speedParameter";
        state.speedParameter = c_->FindParameter(name);
        if (state.speedParameter < 0) ctx_.Fail("no parameter '" + name + "'");
        if (c_->parameters[state.speedParameter].type != AnimatorParameterType::Float)
          ctx_.Fail("speed parameter '" + name + "' is not a float");
        ctx_.where = base;
      }
      ReadArray(s, "behaviours", false, [&](const nlohmann::json& b) {
        if (!b.is_string()) ctx_.Fail("expected a behaviour's type name");
        const TypeInfo* info = types_.Find(b.get<std::string>());
        if (!info) ctx_.Fail("no state behaviour '" + b.get<std::string>() + "'");
        // SetController casts what make() returns to StateMachineBehaviour without a check of its
        // own, so a type with another base must be stopped here.
        if (!info->make || info->base != std::type_index(typeid(StateMachineBehaviour)))
          ctx_.Fail("'" + b.get<std::string>() + "' is not a state behaviour");
        state.behaviours.push_back(info);
      });
      layer.states.push_back(std::move(state));
    });
    // ReadArray lets an empty array through, yet an animator needs a state to start each layer in.
    if (layer.states.empty()) ctx_.Fail("a layer needs at least one state");
    if (j.contains("defaultState")) {
      const std::string name = Name(j, "defaultState");
      layer.defaultState = layer.FindState(name);
      ctx_.where += ".defaultState";
      if (layer.defaultState < 0) ctx_.Fail("no state '" + name + "'");
    }
    c_->layers.push_back(std::move(layer));
  }

  void LayerTransitions(const nlohmann::json& j, AnimatorLayerDef& layer) {
    const std::string base = ctx_.where;
    ReadArray(j, "states", true, [&](const nlohmann::json& s) {
      // LayerStates has already checked these names and refused duplicates, so the lookup finds
      // exactly the state this element made. The reference stays valid because no state is added
      // in this pass.
      AnimatorStateDef& state = layer.states[static_cast<std::size_t>(layer.FindState(s["name"].get<std::string>()))];
      ReadArray(s, "transitions", false, [&](const nlohmann::json& t) { state.transitions.push_back(Transition(t, layer, false)); });
    });
    ctx_.where = base;
    ReadArray(j, "anyState", false, [&](const nlohmann::json& t) { layer.anyState.push_back(Transition(t, layer, true)); });
  }

  // Reads a transition of one state or, with `any`, of the layer's "anyState" list. Only the
  // second kind may have "canTransitionToSelf"; for the first, Object refuses the key, so the
  // Field call for it further down changes nothing.
  AnimatorTransitionDef Transition(const nlohmann::json& j, const AnimatorLayerDef& layer, bool any) {
    if (any) Object(j, {"to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
    else Object(j, {"to", "conditions", "exitTime", "duration", "offset"});
    AnimatorTransitionDef t;
    const std::string base = ctx_.where;
    const std::string to = Name(j, "to");
    // Looked up in this layer only: a transition cannot lead to another layer.
    t.target = layer.FindState(to);
    ctx_.where = base + ".to";
    if (t.target < 0) ctx_.Fail("no state '" + to + "' in layer '" + layer.name + "'");
    ctx_.where = base;
    if (j.contains("exitTime")) {
      // Kept apart from the value, since an exit time of 0 is valid and differs from having none.
      t.hasExitTime = true;
      Field(j, "exitTime", t.exitTime);
      if (t.exitTime < 0.0f) ctx_.Fail("\"exitTime\" must be 0 or more");
    }
    Field(j, "duration", t.duration);
    if (t.duration < 0.0f) ctx_.Fail("\"duration\" must be 0 or more seconds");
    Field(j, "offset", t.offset);
    if (t.offset < 0.0f || t.offset > 1.0f) ctx_.Fail("\"offset\" must be within 0..1");
    Field(j, "canTransitionToSelf", t.canTransitionToSelf);
    ReadArray(j, "conditions", false, [&](const nlohmann::json& c) { t.conditions.push_back(Condition(c)); });
    // At least one of the two has to say when the transition is taken.
    if (t.conditions.empty() && !t.hasExitTime) ctx_.Fail("a transition needs conditions or an \"exitTime\"");
    return t;
  }

  AnimatorCondition Condition(const nlohmann::json& j) {
    Object(j, {"parameter", "mode", "threshold"});
    AnimatorCondition c;
    const std::string name = Name(j, "parameter");
    c.parameter = c_->FindParameter(name);
    if (c.parameter < 0) ctx_.Fail("no parameter '" + name + "'");
    const AnimatorParameterType type = c_->parameters[static_cast<std::size_t>(c.parameter)].type;
    const std::string mode = Name(j, "mode");
    const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    if (mode == "if") c.mode = AnimatorConditionMode::If;
    else if (mode == "ifNot") c.mode = AnimatorConditionMode::IfNot;
    else if (mode == "greater") c.mode = AnimatorConditionMode::Greater;
    else if (mode == "less") c.mode = AnimatorConditionMode::Less;
    else if (mode == "equals") c.mode = AnimatorConditionMode::Equals;
    else if (mode == "notEqual") c.mode = AnimatorConditionMode::NotEqual;
    else ctx_.Fail("unknown condition mode '" + mode + "'");
    const bool flagMode = c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
    const bool intMode = c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
    // "if" and "ifNot" go with bools and triggers, the other modes with numbers, and "equals" and
    // "notEqual" with ints alone. For a float with "equals", flag and flagMode are both false, but
    // intMode is true and the type is not Int, so it fails; "greater" on the same float passes.
    if (flag != flagMode || (intMode && type != AnimatorParameterType::Int))
      ctx_.Fail("mode '" + mode + "' does not fit parameter '" + name + "'");
    if (!flagMode) {
      Required(j, "threshold");
      // The threshold is read in the parameter's own type. The suffix added to the place is not
      // taken off here; ReadArray restores it.
      if (type == AnimatorParameterType::Int) {
        ctx_.where += ".threshold";
        c.threshold = ReadInteger<int>(j["threshold"], ctx_);
      } else {
        float f = 0.0f;
        Field(j, "threshold", f);
        c.threshold = f;
      }
    } else if (j.contains("threshold")) {
      // A flag mode compares with nothing, so a threshold given for it is refused instead of being
      // ignored.
      ctx_.Fail("mode '" + mode + "' takes no \"threshold\"");
    }
    return c;
  }

  LoadContext ctx_;
  const TypeRegistry& types_;
  AnimatorController* c_ = nullptr;
};

}  // namespace

// The Reader lasts for this one call, but the controller keeps pointers to TypeInfo entries found
// in `types`, so the registry must outlive it.
std::shared_ptr<const AnimatorController> AnimatorController::Read(const nlohmann::json& doc, const std::string& file,
                                                                   const TypeRegistry& types) {
  return Reader(file, types).Read(doc);
}

}  // namespace engine
