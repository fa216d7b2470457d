#pragma once
// Small helpers used across the framework and by the game's scripts: the cursor lock, activating
// objects, searching the transform tree by name, instantiating and destroying through the object
// pool when one is present, unique ids, display names of types and a description of the calling
// code for error lines. Also the older entry points that forward to the math, 3D and audio helpers.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Value.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace framework {

class FrameworkUtility {
 public:
  static constexpr const char* kClassMethodSeparator = ".";
  static constexpr const char* kCallerArrow = " -> ";
  static constexpr const char* kUniqueIdsExhaustedWarning =
      "FrameworkUtility: a billion unique ids were handed out; starting a new round";
  static constexpr int kUniqueIdRange = 1000000000;

  static bool CursorLockState();
  // Locking hides the cursor; unlocking shows it.
  static void SetCursorLockState(bool locked);

  static void SetActive(engine::GameObject* gameObject, bool active) { gameObject->SetActive(active); }
  // Also: IsActiveSelf.
  static bool IsActive(const engine::GameObject* gameObject) { return gameObject->activeSelf(); }

  // A transform is not its own descendant; a root is nobody's. Also: HasAncestor.
  static bool IsDescendant(const engine::Transform* transform, const engine::Transform* ancestor);
  // A component's own transform, a transform's parent; null for a missing or destroyed component.
  static engine::Transform* GetParent(const engine::Component* component);
  // Depth first over the children, names compared in lower case. An inactive match is passed over
  // unless includeInactive is set, but its subtree is still searched.
  static engine::Transform* FindChildByName(const engine::Transform* transform, std::string_view name,
                                            bool includeInactive, bool substring);
  static engine::Transform* GetParentByName(const engine::Transform* transform, std::string_view name,
                                            bool includeInactive, bool substring);

  // Through the object pool while one exists and is enabled, else directly.
  static engine::Object* Instantiate(engine::Object* original, const engine::Vector3& position,
                                     const engine::Quaternion& rotation);
  static engine::Object* Instantiate(engine::Object* original);
  static void Destroy(engine::Object* object, float delay = 0);

  static int UniqueID();  // also: NewUniqueId
  static void ClearUniqueIDs();
  // The integer part of |x × 10000 + y × 1000 + z × 100|.
  static int PositionToID(float x, float y, float z);

  // A short display name for the types that presets support and the class library's basic types;
  // the full name for any other.
  static std::string GetTypeName(const engine::ValueType& type);
  template <typename T>
  static std::string GetTypeName() {
    return GetTypeName(engine::ValueTypeOf<T>());
  }

  // The chain of calls that led to the caller of the function reporting an error, read from the
  // engine's call stack: "Class.Method -> Class.Method". Frame 0 is this function, frame 1 the
  // reporting function (it must have pushed its own engine::CallScope); level 1 leaves it out.
  // The description restarts at a frame of the same class as its caller.
  static std::string DescribeCaller(int level, bool showOnlyLast);

  // A new list of the components of type T under the transform: its own object first, then its
  // children depth first, inactive ones included.
  template <typename T>
  static std::vector<T*> ComponentsUnder(const engine::Transform* transform) {
    std::vector<T*> found = transform->gameObject()->GetComponentsInChildren<T>(true);
    return std::vector<T*>(found.begin(), found.end());
  }

  // Older entry points.
  static float NaNSafeFloat(float value, float fallback);
  static engine::Vector2 NaNSafeVector2(const engine::Vector2& value, const engine::Vector2& fallback);
  static engine::Vector3 NaNSafeVector3(const engine::Vector3& value, const engine::Vector3& fallback);
  static engine::Quaternion NaNSafeQuaternion(const engine::Quaternion& value, const engine::Quaternion& fallback);
  static engine::Vector3 SnapToZero(const engine::Vector3& value, float epsilon);
  static float SnapToZeroFloat(float value, float epsilon);
  static float ReduceDecimals(float value, float factor);
  static engine::Vector3 HorizontalVector(const engine::Vector3& v);
  static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips,
                              const engine::Vector2& pitchRange);
  static void PlayRandomSound(engine::AudioSource* source, const std::vector<engine::Ref<engine::AudioClip>>& clips);
};

}  // namespace framework
