#pragma once
// What the tween tests need around a tween: a receiver that records every callback with the
// frame, the time, the registry's size and the tween's running value, a recorder of what the
// physics step is handed, and a fixture that steps frames of a quarter second, so that a
// one-second cycle takes exactly four steps.

#include "engine/classlib/Hashtable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "support/EngineTest.h"
#include "tween/HashtableTween.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
// Failure messages show vectors as numbers.
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

namespace tween_test {

// Each component within `tolerance`.
inline ::testing::AssertionResult Near(const engine::Vector3& actual, const engine::Vector3& expected, float tolerance) {
  for (int i = 0; i < 3; ++i) {
    if (!(std::abs(actual[i] - expected[i]) <= tolerance)) {
      ::testing::Message m;
      m << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
        << expected.x << ", " << expected.y << ", " << expected.z << ")";
      return ::testing::AssertionFailure() << m;
    }
  }
  return ::testing::AssertionSuccess();
}

class TweenProbe : public engine::Behaviour {
  LANTERN_OBJECT(TweenProbe, engine::Behaviour)

  static constexpr const char* kStart = "OnTweenStart";
  static constexpr const char* kUpdate = "OnTweenUpdate";
  static constexpr const char* kComplete = "OnTweenComplete";

  struct Event {
    std::string what;  // "start", "update" or "complete"
    engine::Value value;
    int frame = 0;
    float time = 0;
    int registered = 0;
    // The tween's `updatecallarg` when the message arrives (null without a tween).
    engine::Value handedOn;
  };

  void OnTweenStart() { Record("start", {}); }
  void OnTweenUpdate(engine::Value value) { Record("update", std::move(value)); }
  void OnTweenComplete() { Record("complete", {}); }

  // "start", "update 0.25", ...: floats as numbers, other values by their text.
  std::vector<std::string> Script() const;
  std::vector<const Event*> Of(const std::string& what) const;

  std::vector<Event> events;

 private:
  void Record(std::string what, engine::Value value);
};

// Records its object's position and rotation in every fixed step; added after a tween, it runs
// after the tween's step and before the physics step.
class FixedStepRecorder : public engine::Behaviour {
  LANTERN_OBJECT(FixedStepRecorder, engine::Behaviour)

  void FixedUpdate() override {
    positions.push_back(transform()->position());
    rotations.push_back(transform()->rotation());
  }
  std::vector<engine::Vector3> positions;
  std::vector<engine::Quaternion> rotations;
};

class TweenTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override;

  // A probe object, and a float value tween on it from `from` to `to` with every callback.
  engine::GameObject* MakeProbe(const char* name = "Probe");
  static engine::Hashtable FloatTable(float from, float to, float time);
  static TweenProbe* ProbeOf(engine::GameObject* object) { return object->GetComponent<TweenProbe>(); }
  static tween::HashtableTween* TweenOf(engine::GameObject* object) {
    return object->GetComponent<tween::HashtableTween>();
  }
  static int Registered() { return tween::HashtableTween::registry.Count(); }
  // Degrees between a rotation and the rotation of these Euler angles.
  static float DegreesOff(const engine::Quaternion& rotation, const engine::Vector3& euler) {
    return engine::Quaternion::Angle(rotation, engine::Quaternion::Euler(euler));
  }
  // An object at the origin turned to these world angles.
  static engine::GameObject* Turned(const engine::Vector3& euler);
  // A point ten units away on the level at this yaw from the origin.
  static engine::Vector3 AtYaw(float yaw);
  // The table with the linear ease, so that half the time is half the way.
  static engine::Hashtable Linear(engine::Hashtable t);
};

}  // namespace tween_test
