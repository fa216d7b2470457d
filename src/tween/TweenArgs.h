#pragma once
// Reading the argument-table values that several tween kinds share: a vector key that a Transform
// may stand for, the single components `x`, `y`, `z` and `r`, `g`, `b`, `a`, flags, objects held
// by reference, the aim of the look kinds and their axis restriction, and the smoothing time of
// the immediate steps. Tables are read after cleaning: lower-case keys and float numbers. A value
// of the wrong type under a key that must be read throws InvalidCastException where it is read.

#include "engine/classlib/Array.h"
#include "engine/classlib/Hashtable.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ObjectCast.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <span>
#include <string_view>
#include <vector>

namespace tween {

struct TweenArgs {
  // Which of a transform's values stands for it under a vector key.
  using TransformVector = engine::Vector3 (engine::Transform::*)() const;

  // The object of type T under a value: null when the value is null or holds a destroyed one (the
  // engine's null test); throws InvalidCastException when it holds anything else.
  template <typename T>
  static T* ObjectIn(const engine::Value& value) {
    if (!value.HasValue()) return nullptr;
    // As for another type throws the cast error.
    if (!HoldsReferenceTo<T>(value)) return value.As<engine::Ref<T>>().get();
    return engine::ObjectCast<T>(value.AsObject());
  }
  // Whether the value is a reference to a T, alive or destroyed.
  template <typename T>
  static bool HoldsReferenceTo(const engine::Value& value) {
    return value.Is<engine::Ref<T>>() || value.Is<T*>() || engine::ObjectCast<T>(value.AsObject()) != nullptr;
  }

  // The transform that a value (which may be null) holds; null when it holds none. A destroyed
  // one throws MissingReferenceException, as reading it would.
  static engine::Transform* TransformIn(const engine::Value* value);

  // The vector under `key` into `out`: a Vector3 as it is, a Transform as its `of` value. False,
  // leaving `out`, when the key is absent or holds another type.
  static bool ReadVector(const engine::Hashtable& args, std::string_view key, TransformVector of, engine::Vector3& out);
  // Each of `x`, `y`, `z` that the table holds replaces that component.
  static void ReplaceComponents(const engine::Hashtable& args, engine::Vector3& v);
  // The vector under `key` as ReadVector reads it, or, without the key, `v` with `x`, `y`, `z`
  // replaced: the end (or start) value of the towards and from kinds.
  static engine::Vector3 VectorOrComponents(const engine::Hashtable& args, std::string_view key, TransformVector of,
                                            engine::Vector3 v);
  // A transform under `key` replaced by what it is now (world position under `position`, world
  // angles under `rotation`, local scale under `scale`), so that a later move of it changes
  // neither a tween's end nor its comparison with a second tween given the same transform.
  static void FreezeTransform(engine::Hashtable& args, std::string_view key);
  // Each of `x`, `y`, `z` that the table holds, times `factor`, is added to that component.
  static void AddComponents(const engine::Hashtable& args, engine::Vector3& v, float factor);
  // Each of `r`, `g`, `b`, `a` that the table holds replaces that channel.
  static void ReplaceChannels(const engine::Hashtable& args, engine::Color& c);
  // The flag under `key`, or `absent`.
  static bool Flag(const engine::Hashtable& args, std::string_view key, bool absent);
  static bool Flag(const engine::Hashtable& args, engine::Hashtable::Key key, bool absent);

  // Turns the transform to look at `aimtarget` (a transform's world position, or a world point)
  // with the table's `up` or the world's up. False, turning nothing, for an aim of another type.
  static bool LookAtAim(engine::Transform& transform, const engine::Hashtable& args);
  // The angles `after` kept on the axis that `axis` names (`x`, `y` or `z`) and `before` on the
  // other two; `after` when the table has no `axis` or names another.
  static engine::Vector3 RestrictToAxis(const engine::Hashtable& args, const engine::Vector3& before,
                                        const engine::Vector3& after);

  // A path's points under `path`: an Array of Vector3 as it is, an Array of Ref<Transform> as the
  // world positions of its transforms now. Throws InvalidCastException for any other value.
  static std::vector<engine::Vector3> ReadPath(const engine::Hashtable& args);
  // The world positions of the transforms now; a destroyed one throws MissingReferenceException.
  static std::vector<engine::Vector3> PositionsOf(std::span<const engine::Ref<engine::Transform>> path);

  // The smoothing time of the immediate steps: a share of `time`, or the default when absent.
  static float FollowTime(const engine::Hashtable& args);
};

}  // namespace tween
