/*
 * Runs one state machine per controller layer, steered by parameters that callers set by hash.
 * Calls that need the controller go through Bound first, which rebuilds the runtime data when the
 * controller is not the one it was built for; parameter values and layer states then share their
 * indices with the controller's lists. Setting a parameter only stores it: Advance tests the
 * values later and switches states. Enabled animators stand in one shared list, which AdvanceAll
 * walks.
 */
#include "engine/animation/Animator.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <fmt/core.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace engine {

// Only the controller and the speed are registered; parameter values and layer states are runtime
// data that Bound makes from the controller.
LANTERN_REGISTER(Animator) {
  t.Field("runtimeAnimatorController", &Animator::controller_);
  t.Field("speed", &Animator::speed_);
}

namespace {

// Holds plain pointers and owns nothing, so an animator has to leave the list before it goes away.
std::vector<Animator*>& Live() {
  static std::vector<Animator*> animators;
  return animators;
}

// The reflected CRC-32 table, worked out at compile time: entry i is what eight shift steps make
// of the byte i.
constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[i] = c;
  }
  return table;
}();

constexpr const char* kNoController = "Animator is not playing an AnimatorController";
constexpr const char* kNoPosedTransform = "{}: no transform at '{}' to pose";

}  // namespace

// Hashes with the top bit set come out negative: "123456789" gives 0xCBF43926, which is -873187034
// as an int.
int Animator::StringToHash(std::string_view name) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : name) c = kCrcTable[(c ^ ch) & 0xFF] ^ (c >> 8);
  return static_cast<int>(c ^ 0xFFFFFFFFu);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
  int h = Animator::StringToHash(name);
  return h == fullPathHash || h == shortNameHash || h == nameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

bool Animator::Bound() {
  AnimatorController* c = controller_.get();
  if (c == nullptr) {
    // Forgetting the handle means that the same controller, set again later, starts over from its
    // defaults.
    bound_ = {};
    values_.clear();
    layers_.clear();
    return false;
  }
  // SetRuntimeAnimatorController only stores the reference, so a new controller is noticed here,
  // at the next call that needs it. Until then the old values stay.
  if (bound_ == c->handle()) return true;
  bound_ = c->handle();
  values_.clear();
  for (const auto& p : c->parameters()) values_.push_back(ParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool});
  layers_.clear();
  for (const auto& l : c->layers()) layers_.push_back(LayerState{l.defaultState, 0});
  posed_.clear();
  // The rest pose is whatever the transforms hold at this moment, and binding can be set off by a
  // mere getter, so pose changes made before the first call become part of it. A path that is not
  // found is warned about once per binding and left out.
  for (const std::string& path : c->posedTransforms()) {
    Transform* t = transform()->Find(path);
    if (t == nullptr) {
      Debug::LogWarning(fmt::format(kNoPosedTransform, ToString(), path));
      continue;
    }
    posed_.push_back(PosedTransform{t, t->localPosition(), t->localRotation()});
  }
  return true;
}

Animator::ParameterValue* Animator::Parameter(int id, AnimatorControllerParameterType type) {
  if (!Bound()) {
    Debug::LogWarning(kNoController);
    return nullptr;
  }
  int index = controller_->FindParameter(id);
  // The type must match exactly: SetBool on a Trigger parameter is refused, although both are kept
  // in `b`. The pointer returned is into values_ and lasts only until the next rebuild.
  if (index < 0 || controller_->parameters()[index].type != type) {
    std::string name = index < 0 ? fmt::format("Hash {}", id) : controller_->parameters()[index].name;
    Debug::LogWarning(fmt::format("Parameter '{}' does not exist.", name));
    return nullptr;
  }
  return &values_[index];
}

using ParamType = AnimatorControllerParameterType;

void Animator::SetFloat(int id, float value) {
  if (auto* p = Parameter(id, ParamType::Float)) p->f = value;
}
float Animator::GetFloat(int id) {
  auto* p = Parameter(id, ParamType::Float);
  return p ? p->f : 0.0f;
}
void Animator::SetInteger(int id, int value) {
  if (auto* p = Parameter(id, ParamType::Int)) p->i = value;
}
int Animator::GetInteger(int id) {
  auto* p = Parameter(id, ParamType::Int);
  return p ? p->i : 0;
}
void Animator::SetBool(int id, bool value) {
  if (auto* p = Parameter(id, ParamType::Bool)) p->b = value;
}
bool Animator::GetBool(int id) {
  auto* p = Parameter(id, ParamType::Bool);
  return p ? p->b : false;
}
void Animator::SetTrigger(int id) {
  if (auto* p = Parameter(id, ParamType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(int id) {
  if (auto* p = Parameter(id, ParamType::Trigger)) p->b = false;
}

void Animator::Enter(size_t layer, int state, float normalizedTime) {
  LayerState& l = layers_[layer];
  // Negative infinity stands for "no time given". The current state then runs on undisturbed,
  // while an explicit 0 restarts it.
  if (std::isinf(normalizedTime) && normalizedTime < 0) {
    if (l.state == state) return;
    normalizedTime = 0;
  }
  l.state = state;
  l.normalized_time = normalizedTime;
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!Bound()) {
    Debug::LogWarning(kNoController);
    return;
  }
  const auto& layers = controller_->layers();
  for (size_t li = 0; li < layers.size(); ++li) {
    // Any negative layer searches them all in order, and the first match wins. An index past the
    // last layer matches nothing and ends in the warning.
    if (layer >= 0 && static_cast<size_t>(layer) != li) continue;
    const auto& states = layers[li].states;
    for (size_t si = 0; si < states.size(); ++si)
      if (states[si].shortNameHash == stateNameHash || states[si].fullPathHash == stateNameHash) {
        Enter(li, static_cast<int>(si), normalizedTime);
        return;
      }
  }
  Debug::LogWarning(fmt::format("{}: Animator.Play: state could not be found", ToString()));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) {
  AnimatorStateInfo info;
  if (!Bound()) return info;
  if (layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) {
    Debug::LogError(fmt::format("{}: Invalid Layer Index '{}'", ToString(), layerIndex));
    return info;
  }
  const LayerState& l = layers_[layerIndex];
  // Relies on the layer's state being a valid index; Play stores only indices it has found, the
  // others come from the controller's default states and transitions.
  const AnimatorControllerState& s = controller_->layers()[layerIndex].states[l.state];
  info.fullPathHash = s.fullPathHash;
  info.shortNameHash = s.shortNameHash;
  info.nameHash = s.fullPathHash;
  info.tagHash = s.tagHash;
  info.normalizedTime = l.normalized_time;
  info.speed = s.speed;
  // A 2 second state at speed -0.5 reports 4 seconds. Speed 0 reports the plain length to avoid
  // the division, and the animator's own speed is not counted in.
  info.length = s.speed != 0 ? s.length / std::fabs(s.speed) : s.length;
  info.loop = s.loop;
  return info;
}

bool Animator::HasState(int layerIndex, int stateID) {
  if (!Bound() || layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) return false;
  for (const auto& s : controller_->layers()[layerIndex].states)
    if (s.shortNameHash == stateID || s.fullPathHash == stateID) return true;
  return false;
}

int Animator::layerCount() { return Bound() ? static_cast<int>(layers_.size()) : 0; }

std::string Animator::GetLayerName(int layerIndex) {
  if (!Bound() || layerIndex < 0 || static_cast<size_t>(layerIndex) >= layers_.size()) return {};
  return controller_->layers()[layerIndex].name;
}

int Animator::GetLayerIndex(std::string_view layerName) {
  if (!Bound()) return -1;
  const auto& layers = controller_->layers();
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == layerName) return static_cast<int>(i);
  return -1;
}

int Animator::parameterCount() { return Bound() ? static_cast<int>(values_.size()) : 0; }

bool Animator::Holds(const AnimatorCondition& c) const {
  const ParameterValue& v = values_[c.parameter];
  bool is_float = controller_->parameters()[c.parameter].type == ParamType::Float;
  // Greater and Less work on either number type; If and IfNot read the flag that Bool and Trigger
  // parameters share. Equals and NotEqual cut the threshold to a whole number, so 2.9 compares as
  // 2.
  float number = is_float ? v.f : static_cast<float>(v.i);
  switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    case AnimatorConditionMode::Equals: return v.i == static_cast<int>(c.threshold);
    case AnimatorConditionMode::NotEqual: return v.i != static_cast<int>(c.threshold);
  }
  return false;
}

void Animator::Advance(float dt) {
  if (!Bound()) return;
  // The pose is written back on each advance, before the layers move, so changes made to these
  // transforms since the last one are overwritten. Transforms whose reference has become null are
  // passed over.
  for (const PosedTransform& p : posed_) {
    if (!p.transform) continue;
    p.transform->SetLocalPosition(p.localPosition);
    p.transform->SetLocalRotation(p.localRotation);
  }
  const auto& layers = controller_->layers();
  for (size_t li = 0; li < layers.size(); ++li) {
    LayerState& l = layers_[li];
    const AnimatorControllerState& s = layers[li].states[l.state];
    // A step of 0.1 s at animator speed 1 and state speed 2 over a length of 0.5 s adds 0.4. A
    // state of length 0 keeps the time it was entered with.
    if (s.length > 0) l.normalized_time += dt * speed_ * s.speed / s.length;
    for (const AnimatorTransition& t : layers[li].transitions) {
      if (t.from != AnimatorTransition::kAnyState && t.from != l.state) continue;
      // Compared with the whole running time, not the fraction of the current loop. With an exit
      // time of 0.75 and steps of 0.4, the transition passes on the second step, at 0.8.
      if (t.hasExitTime && l.normalized_time < t.exitTime) continue;
      bool holds = true;
      for (const auto& c : t.conditions) holds = holds && Holds(c);
      if (!holds) continue;
      // Triggers are used up only once all the conditions hold, so a partly met transition leaves
      // them set. The values are shared between layers: a trigger taken by one layer is already
      // false for the layers after it.
      for (const auto& c : t.conditions)
        if (controller_->parameters()[c.parameter].type == ParamType::Trigger) values_[c.parameter].b = false;
      l.state = t.to;
      // The new state starts at 0 and any overshoot is dropped. The break allows one transition
      // per layer and advance, so the controller's order of transitions is their priority.
      l.normalized_time = 0;
      break;
    }
  }
}

void Animator::AdvanceAll(float deltaTime) {
  // Walks a copy, so the shared list may change during the loop without upsetting the iteration;
  // an animator enabled meanwhile first moves at the next call.
  for (Animator* a : std::vector<Animator*>(Live()))
    if (a->IsAlive()) a->Advance(deltaTime);
}

void Animator::LifecycleEnable() { Live().push_back(this); }
void Animator::LifecycleDisable() { std::erase(Live(), this); }
// Erasing is harmless when disabling has already removed the pointer.
void Animator::LifecycleDestroy() { std::erase(Live(), this); }

LANTERN_STATIC_RESET(Animator) { Live().clear(); }

}  // namespace engine
