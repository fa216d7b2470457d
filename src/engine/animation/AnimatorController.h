#pragma once
// What an Animator plays: its parameters and, per layer, its states (with their lengths) and the
// transitions between them. Headless, no clip is sampled and no blending is evaluated; a
// transition switches state at once. Controllers are described in JSON in the resources folder, in
// files named <name>.controller:
//
//   {"parameters": [{"name": "Speed", "type": "Float", "default": 0}, {"name": "Die", "type": "Trigger"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Idle",
//                "states": [{"name": "Idle", "length": 1.0, "loop": true},
//                           {"name": "Walk", "length": 0.8, "speed": 1.5, "loop": true, "tag": "Move"}],
//                "transitions": [{"from": "Idle", "to": "Walk",
//                                 "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 0.1}]},
//                                {"from": "Any", "to": "Idle", "exitTime": 0.9}]}]}
//
// "posedTransforms" lists the paths, under the Animator's object, of the transforms its clips
// animate (a body's bones): headless, every state holds them in the pose they had when the
// Animator took the controller, so the Animator writes that pose back each frame as playing a clip
// would, and whatever code turns them afterwards turns them from that pose.
//
// Parameter types: Float, Int, Bool, Trigger. Condition modes: If and IfNot (Bool, Trigger),
// Greater and Less (Float, Int), Equals and NotEqual (Int). A transition from "Any" leaves every
// state; it needs a condition or an exit time (normalised time of the state it leaves). A file
// with one layer may give "states", "transitions" and "defaultState" at the top instead.

#include "engine/core/Object.h"
#include "engine/reflection/Type.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  static constexpr int kAnyState = -1;
  int from = kAnyState;  // index of a state of the layer, or kAnyState
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;
};

struct AnimatorControllerState {
  std::string name;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  int tagHash = 0;
  float length = 0;  // seconds at speed 1
  float speed = 1;
  bool loop = false;
};

struct AnimatorControllerLayer {
  std::string name;
  std::vector<AnimatorControllerState> states;
  int defaultState = 0;
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController : public Object {
  LANTERN_OBJECT(AnimatorController, Object)

  static constexpr const char* kBaseLayer = "Base Layer";
  static constexpr const char* kFileExtension = ".controller";

  // Null with `error` (naming the place in the text) when the description is not a valid one.
  static AnimatorController* FromJson(std::string_view text, std::string name, std::string& error);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
  // -1 when there is none.
  int FindParameter(int nameHash) const;
  const std::vector<std::string>& posedTransforms() const { return posed_transforms_; }

 private:
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorControllerLayer> layers_;
  std::vector<std::string> posed_transforms_;
};

}  // namespace engine
