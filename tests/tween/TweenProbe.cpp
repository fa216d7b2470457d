/*
 * Records tween callbacks as they arrive and builds the objects and tables that the tween tests
 * start from. A table from FloatTable names the probe's methods by string; the tween's messages
 * reach those methods, which pass them to Record, and tests read the collected events back through
 * Script or Of.
 */
#include "tween/TweenProbe.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

#include <fmt/format.h>

#include <cmath>

namespace tween_test {

using tween::HashtableTween;
using tween::TweenKeys;

// These names must stay equal to kStart, kUpdate and kComplete, the strings that FloatTable puts
// into the table.
LANTERN_REGISTER(TweenProbe) {
  LANTERN_CALLABLE(OnTweenStart);
  LANTERN_CALLABLE(OnTweenUpdate);
  LANTERN_CALLABLE(OnTweenComplete);
}

LANTERN_REGISTER(FixedStepRecorder) {}

void TweenProbe::Record(std::string what, engine::Value value) {
  Event e;
  e.what = std::move(what);
  e.value = std::move(value);
  e.frame = engine::Time::frameCount();
  e.time = engine::Time::time();
  e.registered = HashtableTween::registry.Count();
  // Read while the message is being handled, since a finished tween's component is removed from
  // the object.
  if (auto* tween = GetComponent<HashtableTween>()) e.handedOn = tween->args[TweenKeys::kUpdateCallArg];
  events.push_back(std::move(e));
}

std::vector<std::string> TweenProbe::Script() const {
  std::vector<std::string> out;
  for (const Event& e : events) {
    // An event without a value is just its name. A float is tried before the general text, so an
    // update of 0.25 reads "update 0.25".
    if (!e.value.HasValue())
      out.push_back(e.what);
    else if (const float* f = e.value.TryAs<float>())
      out.push_back(fmt::format("{} {}", e.what, *f));
    else
      out.push_back(e.what + " " + e.value.ToString());
  }
  return out;
}

// The pointers go into `events`, so a later callback that grows the vector can leave them
// dangling; call this again after stepping.
std::vector<const TweenProbe::Event*> TweenProbe::Of(const std::string& what) const {
  std::vector<const Event*> out;
  for (const Event& e : events)
    if (e.what == what) out.push_back(&e);
  return out;
}

void TweenTest::SetUp() {
  EngineTest::SetUp();
  engine::Application::SetFrameDelta(0.25f);
}

engine::GameObject* TweenTest::MakeProbe(const char* name) {
  auto* object = engine::GameObject::Create(name);
  object->AddComponent<TweenProbe>();
  return object;
}

engine::Hashtable TweenTest::FloatTable(float from, float to, float time) {
  return HashtableTween::PairsToTable("from", from, "to", to, "time", time, "updatecall", TweenProbe::kUpdate,
                                      "startcall", TweenProbe::kStart, "completecall", TweenProbe::kComplete);
}

engine::GameObject* TweenTest::Turned(const engine::Vector3& euler) {
  auto* object = engine::GameObject::Create("Turned");
  object->transform()->SetEulerAngles(euler);
  return object;
}

engine::Vector3 TweenTest::AtYaw(float yaw) {
  // Yaw 0 points along +z and grows toward +x: 0 gives (0, 0, 10) and 90 gives (10, 0, 0), up to
  // rounding.
  const float r = yaw * engine::Mathf::Deg2Rad;
  return engine::Vector3(10 * std::sin(r), 0, 10 * std::cos(r));
}

engine::Hashtable TweenTest::Linear(engine::Hashtable t) {
  t.Set("ease", tween::TweenEaseKind::Linear);
  return t;
}

}  // namespace tween_test
