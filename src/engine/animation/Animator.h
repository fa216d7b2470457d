#pragma once
// Plays an AnimatorController: parameters set by name or hash, one current state per layer whose
// normalised time runs on at speed × the state's speed ÷ its length, and the controller's
// transitions, which switch state at once (no blending is evaluated, so no layer is ever in
// transition). Play and CrossFade switch at once too. Animators advance at the start of each
// frame by the scaled frame time; a trigger stays set until a transition uses it. Advancing also
// writes the controller's posed transforms back into the pose they had when it was taken.

#include "engine/animation/AnimatorController.h"
#include "engine/core/SwitchableComponent.h"
#include "engine/core/Ref.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  int nameHash = 0;  // the full path's, as the platform gives it
  int tagHash = 0;
  // Whole loops before the point, fraction of a loop after it; keeps growing past 1 when not looping.
  float normalizedTime = 0;
  float length = 0;  // seconds of one pass at the state's speed
  float speed = 1;
  bool loop = false;

  // The name's hash equals the full path's ("Layer.State") or the short name's.
  bool IsName(std::string_view name) const;
  bool IsTag(std::string_view tag) const;
};

class Animator : public SwitchableComponent {
  LANTERN_OBJECT(Animator, SwitchableComponent)

  // The CRC-32 of the text, as a signed number.
  static int StringToHash(std::string_view name);

  AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  void SetRuntimeAnimatorController(AnimatorController* controller) { controller_ = controller; }
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  // An unknown parameter, or one of another type, is a warning line (and reads as 0 or false).
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) { return GetFloat(StringToHash(name)); }
  float GetFloat(int id);
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) { return GetInteger(StringToHash(name)); }
  int GetInteger(int id);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) { return GetBool(StringToHash(name)); }
  bool GetBool(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);

  // By short name or "Layer.State"; layer -1 is the first layer that has the state. Without a
  // normalised time the state starts from 0, or goes on when it is the current state already.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = Mathf::NegativeInfinity) {
    Play(StringToHash(stateName), layer, normalizedTime);
  }
  void Play(int stateNameHash, int layer = -1, float normalizedTime = Mathf::NegativeInfinity);
  void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                 float normalizedTime = Mathf::NegativeInfinity) {
    (void)normalizedTransitionDuration;
    Play(stateName, layer, normalizedTime);
  }

  // A bad layer index is an error line and gives an empty state.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex);
  bool IsInTransition(int) const { return false; }
  bool HasState(int layerIndex, int stateID);
  int layerCount();
  std::string GetLayerName(int layerIndex);
  int GetLayerIndex(std::string_view layerName);
  int parameterCount();

  // Moves every enabled animator on by `deltaTime` seconds of scaled time (the frame does this).
  static void AdvanceAll(float deltaTime);

 protected:
  void LifecycleEnable() override;
  void LifecycleDisable() override;
  void LifecycleDestroy() override;

 private:
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct LayerState {
    int state = 0;
    float normalized_time = 0;
  };
  struct PosedTransform {
    Ref<Transform> transform;
    Vector3 localPosition;
    Quaternion localRotation;
  };

  // Picks up a controller set or changed since the last call; false when there is none.
  bool Bound();
  ParameterValue* Parameter(int id, AnimatorControllerParameterType type);
  bool Holds(const AnimatorCondition& c) const;
  void Advance(float deltaTime);
  void Enter(size_t layer, int state, float normalizedTime);

  Ref<AnimatorController> controller_;
  float speed_ = 1;
  ObjectHandle bound_;
  std::vector<ParameterValue> values_;
  std::vector<LayerState> layers_;
  std::vector<PosedTransform> posed_;
};

}  // namespace engine
