/*
 * Turns the JSON text of a controller into an AnimatorController, checking it on the way. FromJson
 * parses the text and hands its parts to a Reader, whose methods return false at the first fault
 * and leave the place and reason in `error`. Parameters are read first, then for each layer its
 * states and after them its transitions, because conditions and transitions store indices that are
 * looked up by name in the lists already read. The object itself is created only once the whole
 * text has passed. A static initialiser registers FromJson as the loader for the controller file
 * extension.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/scene/DescriptionFile.h"
#include "engine/scene/Resources.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>

namespace engine {

LANTERN_REGISTER(AnimatorController) {
  t.Field("parameters", &AnimatorController::parameters_, Access::Private);
  t.Field("layers", &AnimatorController::layers_, Access::Private);
}

// Gives the position in parameters_, the same numbering AnimatorCondition::parameter uses, so the
// order of the parameters must not change once conditions refer to them.
int AnimatorController::FindParameter(int nameHash) const {
  for (size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

namespace {

using nlohmann::json;
using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

// Reading stops at the first fault; `Fail` keeps where it was found.
struct Reader {
  std::string error;

  // Returns false so that a check can end with `return Fail(...)`. A later call overwrites the
  // text, so callers must stop at the first false to keep the first fault.
  bool Fail(const std::string& where, const std::string& what) {
    error = where + ": " + what;
    return false;
  }

  // An absent optional key leaves `out` as it was, so the caller can preset a default. An empty
  // text is refused even when the key is optional.
  bool Text(const json& j, const char* key, const std::string& where, std::string& out, bool required) {
    auto it = j.find(key);
    if (it == j.end()) return !required || Fail(where, fmt::format("\"{}\" is missing", key));
    if (!it->is_string() || it->get<std::string>().empty())
      return Fail(where, fmt::format("\"{}\" must be a non-empty text", key));
    out = it->get<std::string>();
    return true;
  }

  // An absent key is fine and keeps the default already in `out`. Callers that must know whether
  // the key was there have to look for themselves.
  bool Number(const json& j, const char* key, const std::string& where, float& out, float min) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // Checked as a double, before the narrowing to float. The negated comparison would turn down a
    // NaN too, which `< min` would let through.
    if (!it->is_number() || !(it->get<double>() >= min) || it->get<double>() > 1e7)
      return Fail(where, fmt::format("\"{}\" must be a number from {} up", key, min));
    out = it->get<float>();
    return true;
  }

  bool Flag(const json& j, const char* key, const std::string& where, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return Fail(where, fmt::format("\"{}\" must be true or false", key));
    out = it->get<bool>();
    return true;
  }

  // `out` ends up pointing either into `j` or at one shared empty array, so it is not null after a
  // call and callers can loop without a test. It owns nothing: `j` must outlive its use.
  bool List(const json& j, const char* key, const std::string& where, const json*& out) {
    static const json kEmpty = json::array();
    auto it = j.find(key);
    out = &kEmpty;
    if (it == j.end()) return true;
    if (!it->is_array()) return Fail(where, fmt::format("\"{}\" must be a list", key));
    out = &*it;
    return true;
  }

  // Appends in file order, which fixes the indices that conditions refer to. The duplicate check
  // compares names with those read so far.
  bool Parameters(const json& list, std::vector<AnimatorParameter>& out) {
    static const std::map<std::string, Type> kTypes = {
        {"Float", Type::Float}, {"Int", Type::Int}, {"Bool", Type::Bool}, {"Trigger", Type::Trigger}};
    for (size_t i = 0; i < list.size(); ++i) {
      std::string where = fmt::format("parameters[{}]", i);
      const json& p = list[i];
      if (!p.is_object()) return Fail(where, "expected an object");
      AnimatorParameter param;
      std::string type;
      if (!Text(p, "name", where, param.name, true) || !Text(p, "type", where, type, true)) return false;
      auto t = kTypes.find(type);
      if (t == kTypes.end()) return Fail(where, "\"type\" must be Float, Int, Bool or Trigger");
      param.type = t->second;
      param.nameHash = Animator::StringToHash(param.name);
      for (const auto& other : out)
        if (other.name == param.name) return Fail(where, fmt::format("a second parameter named {}", param.name));
      if (auto d = p.find("default"); d != p.end()) {
        // A Float takes 2 as well as 2.5, an Int takes 2 but not 2.0, and both Bool and Trigger
        // take true or false.
        bool ok = param.type == Type::Float ? d->is_number()
                  : param.type == Type::Int ? d->is_number_integer()
                                            : d->is_boolean();
        if (!ok) return Fail(where, "\"default\" does not fit the type");
        if (param.type == Type::Float) param.defaultFloat = d->get<float>();
        else if (param.type == Type::Int) param.defaultInt = d->get<int>();
        else param.defaultBool = d->get<bool>();
      }
      out.push_back(std::move(param));
    }
    return true;
  }

  // `here` names the layer itself in messages, while `where_layer` is the prefix for things inside
  // it, dot included: "layers[1]." gives "layers[1].states[0]", and an empty prefix gives
  // "states[0]".
  bool States(const json& list, const std::string& layer_name, const std::string& here, const std::string& where_layer,
              std::vector<AnimatorControllerState>& out) {
    if (list.empty()) return Fail(here, "a layer needs at least one state");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string where = fmt::format("{}states[{}]", where_layer, i);
      const json& s = list[i];
      if (!s.is_object()) return Fail(where, "expected an object");
      AnimatorControllerState state;
      std::string tag;
      // The lower bound of -1e7 lets a speed be negative; a length must be 0 or more. Keys left
      // out keep the defaults of AnimatorControllerState.
      if (!Text(s, "name", where, state.name, true) || !Number(s, "length", where, state.length, 0) ||
          !Number(s, "speed", where, state.speed, -1e7f) || !Flag(s, "loop", where, state.loop) ||
          !Text(s, "tag", where, tag, false))
        return false;
      for (const auto& other : out)
        if (other.name == state.name) return Fail(where, fmt::format("a second state named {}", state.name));
      state.shortNameHash = Animator::StringToHash(state.name);
      // Needs the final layer name: state Idle in layer "Base Layer" is hashed as "Base
      // Layer.Idle", so equal state names in two layers have different paths.
      state.fullPathHash = Animator::StringToHash(layer_name + "." + state.name);
      state.tagHash = Animator::StringToHash(tag);
      out.push_back(std::move(state));
    }
    return true;
  }

  // Finds a state by exact name and writes its index to `out` only on success; on failure `out`
  // keeps its value and the error is set.
  bool StateIndex(const std::vector<AnimatorControllerState>& states, const std::string& name, const std::string& where,
                  int& out) {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return out = static_cast<int>(i), true;
    return Fail(where, fmt::format("no state named {}", name));
  }

  // Resolves the parameter's name to an index into `params` and checks that the mode suits its
  // type, so both must be known before the threshold is read.
  bool Condition(const json& c, const std::string& where, const std::vector<AnimatorParameter>& params,
                 AnimatorCondition& out) {
    static const std::map<std::string, Mode> kModes = {{"If", Mode::If},         {"IfNot", Mode::IfNot},
                                                       {"Greater", Mode::Greater}, {"Less", Mode::Less},
                                                       {"Equals", Mode::Equals},   {"NotEqual", Mode::NotEqual}};
    if (!c.is_object()) return Fail(where, "expected an object");
    std::string param, mode;
    if (!Text(c, "parameter", where, param, true) || !Text(c, "mode", where, mode, true)) return false;
    auto m = kModes.find(mode);
    if (m == kModes.end()) return Fail(where, "\"mode\" must be If, IfNot, Greater, Less, Equals or NotEqual");
    out.mode = m->second;
    // Marks "not found". The struct's own default of 0 would be a valid index and would hide an
    // unknown name.
    out.parameter = -1;
    for (size_t i = 0; i < params.size(); ++i)
      if (params[i].name == param) out.parameter = static_cast<int>(i);
    if (out.parameter < 0) return Fail(where, fmt::format("no parameter named {}", param));
    Type type = params[out.parameter].type;
    // If and IfNot need a Bool or Trigger, Greater and Less a Float or Int, and what remains,
    // Equals and NotEqual, an Int. So Equals on a Float parameter is refused.
    bool fits = (out.mode == Mode::If || out.mode == Mode::IfNot)            ? (type == Type::Bool || type == Type::Trigger)
                : (out.mode == Mode::Greater || out.mode == Mode::Less)      ? (type == Type::Float || type == Type::Int)
                                                                             : type == Type::Int;
    if (!fits) return Fail(where, fmt::format("mode {} does not fit parameter {}", mode, param));
    // Optional for each mode; without it the threshold stays 0.
    if (auto t = c.find("threshold"); t != c.end()) {
      if (!t->is_number()) return Fail(where, "\"threshold\" must be a number");
      out.threshold = t->get<float>();
    }
    return true;
  }

  // `layer.states` must be filled before this runs, since names become indices into it: with
  // states Idle and Walk, a transition from Idle to Walk is stored as from 0, to 1.
  bool Transitions(const json& list, const std::string& where_layer, const std::vector<AnimatorParameter>& params,
                   AnimatorControllerLayer& layer) {
    for (size_t i = 0; i < list.size(); ++i) {
      std::string where = fmt::format("{}transitions[{}]", where_layer, i);
      const json& t = list[i];
      if (!t.is_object()) return Fail(where, "expected an object");
      AnimatorTransition tr;
      std::string from, to;
      if (!Text(t, "from", where, from, true) || !Text(t, "to", where, to, true)) return false;
      // "Any" is tested before the lookup and leaves `from` at kAnyState. A state that is itself
      // called Any can therefore be a target but not a source.
      if (from != "Any" && !StateIndex(layer.states, from, where, tr.from)) return false;
      if (!StateIndex(layer.states, to, where, tr.to)) return false;
      // Presence is asked separately because Number also returns true for a missing key, and an
      // exit time of 0 is a valid one that must differ from none.
      if (t.contains("exitTime")) {
        tr.hasExitTime = true;
        if (!Number(t, "exitTime", where, tr.exitTime, 0)) return false;
      }
      const json* conditions = nullptr;
      if (!List(t, "conditions", where, conditions)) return false;
      for (size_t k = 0; k < conditions->size(); ++k) {
        AnimatorCondition c;
        if (!Condition((*conditions)[k], fmt::format("{}.conditions[{}]", where, k), params, c)) return false;
        tr.conditions.push_back(c);
      }
      // With neither, nothing would hold the transition back from firing at once.
      if (tr.conditions.empty() && !tr.hasExitTime) return Fail(where, "a transition needs a condition or an exit time");
      layer.transitions.push_back(std::move(tr));
    }
    return true;
  }

  // `where` is empty for a one-layer file whose layer is the whole text.
  bool Layer(const json& l, const std::string& where, const std::vector<AnimatorParameter>& params,
             AnimatorControllerLayer& out) {
    std::string here = where.empty() ? "controller" : where;
    std::string prefix = where.empty() ? "" : where + ".";
    if (!l.is_object()) return Fail(here, "expected an object");
    // Preset before the name is read, since Text leaves it alone when the key is absent. Two
    // unnamed entries in "layers" thus both become the base layer and fail as duplicates.
    out.name = AnimatorController::kBaseLayer;
    std::string default_state;
    const json *states = nullptr, *transitions = nullptr;
    // The order matters: `&&` runs left to right, and States needs both the name and the `states`
    // list that the earlier calls fill in.
    if (!Text(l, "name", here, out.name, false) || !List(l, "states", here, states) ||
        !List(l, "transitions", here, transitions) || !States(*states, out.name, here, prefix, out.states) ||
        !Text(l, "defaultState", here, default_state, false))
      return false;
    // Without the key the default stays at index 0, the first state, which exists because States
    // refuses an empty list.
    if (!default_state.empty() && !StateIndex(out.states, default_state, prefix + "defaultState", out.defaultState))
      return false;
    return Transitions(*transitions, prefix, params, out);
  }
};

}  // namespace

// Returns a new controller, or null with `error` set; on success `error` is not touched.
AnimatorController* AnimatorController::FromJson(std::string_view text, std::string name, std::string& error) {
  // The `false` turns exceptions off, so malformed text comes back as a discarded value, tested on
  // the next line.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return error = "an animator controller is a JSON object", nullptr;
  Reader r;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorControllerLayer> layers;
  const json* params = nullptr;
  bool ok = r.List(j, "parameters", "controller", params) && r.Parameters(*params, parameters);
  // The presence of "layers" picks the form. When it is there, "states" and the like at the top
  // are not read; otherwise the root object is itself read as the one layer.
  if (ok && j.contains("layers")) {
    const json* list = nullptr;
    ok = r.List(j, "layers", "controller", list);
    if (ok && list->empty()) ok = r.Fail("controller", "\"layers\" is empty");
    // `ok` is part of the loop condition, so reading ends with the first bad layer. That layer is
    // still pushed, but the whole list is dropped at the failure return.
    for (size_t i = 0; ok && i < list->size(); ++i) {
      AnimatorControllerLayer layer;
      ok = r.Layer((*list)[i], fmt::format("layers[{}]", i), parameters, layer);
      for (const auto& other : layers)
        if (ok && other.name == layer.name) ok = r.Fail(fmt::format("layers[{}]", i), "a second layer named " + layer.name);
      layers.push_back(std::move(layer));
    }
  } else if (ok) {
    AnimatorControllerLayer layer;
    ok = r.Layer(j, "", parameters, layer);
    layers.push_back(std::move(layer));
  }
  std::vector<std::string> posed;
  const json* paths = nullptr;
  // After an earlier fault List is skipped and `paths` stays null; the loop below tests `ok`
  // first, so it is not followed then.
  ok = ok && r.List(j, "posedTransforms", "controller", paths);
  for (size_t i = 0; ok && i < paths->size(); ++i) {
    const json& path = (*paths)[i];
    if (!path.is_string() || path.get<std::string>().empty())
      ok = r.Fail(fmt::format("posedTransforms[{}]", i), "a path must be a non-empty text");
    else
      posed.push_back(path.get<std::string>());
  }
  // The local vectors clean up after themselves here, and no object has been allocated yet that
  // would need freeing.
  if (!ok) return error = r.error, nullptr;
  auto* c = new AnimatorController();
  c->SetName(std::move(name));
  c->parameters_ = std::move(parameters);
  c->layers_ = std::move(layers);
  c->posed_transforms_ = std::move(posed);
  return c;
}

// The flag exists only to make the registration run during static initialisation; the comma
// expression discards the call's result and yields true.
[[maybe_unused]] static const bool kLoader = (Resources::RegisterLoader(AnimatorController::kFileExtension,
                                                                     &LoadDescriptionFile<&AnimatorController::FromJson>),
                                             true);

}  // namespace engine
