#pragma once
// What the tween tests need around a tween: a receiver that records every callback with the
// frame, the time, the registry's size and the tween's running value, and a fixture that steps
// frames of a quarter second, so that a one-second cycle takes exactly four steps.

#include "engine/classlib/Hashtable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"
#include "tween/HashtableTween.h"

#include <string>
#include <vector>

namespace tween_test {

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
};

}  // namespace tween_test
