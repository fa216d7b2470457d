/*
 * Drives activities through requests that may be refused (TryBegin, TryEnd) and through direct
 * calls that are not asked about (SetRunning, Begin, End), then checks running state, argument and
 * callbacks. Time moves only when the engine is stepped, so cooldowns, minimum run times and
 * automatic stops can be tested to the frame. Handlers append to one shared call list, which shows
 * who was asked or told and in which order. Some tests use a lone activity with lambdas, others a
 * hub that binds component methods by name.
 */
#include "framework/ActivityEvent.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "framework/EventHub.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace activity_event_test {

using framework::ActivityEvent;
using framework::EventHub;
using framework::HubEvent;
using framework::TypedActivityEvent;
using ::testing::ElementsAre;

// The list is static and outlives each fixture, so SetUp has to empty it or one test would see the
// calls of another.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Frames of an eighth of a second: every time in these tests is exact in float.
constexpr float kFrame = 0.125f;

// The part after the underscore matches the hub's field Jump and the part before it selects the
// handler list. Renaming a method or the field breaks the binding without a compile error in the
// hub.
class ActivityProbe : public engine::Behaviour {
  LANTERN_OBJECT(ActivityProbe, engine::Behaviour)
  std::string tag = "?";
  bool allowStart = true;
  bool allowStop = true;
  bool CanStart_Jump() {
    // The question is recorded before the answer is given, so refusals show up in the list too.
    Calls().push_back(tag + ".canStart");
    return allowStart;
  }
  bool CanStop_Jump() {
    Calls().push_back(tag + ".canStop");
    return allowStop;
  }
  void OnStart_Jump() { Calls().push_back(tag + ".start"); }
  void OnStop_Jump() { Calls().push_back(tag + ".stop"); }
  void OnFailStart_Jump() { Calls().push_back(tag + ".failStart"); }
  void OnFailStop_Jump() { Calls().push_back(tag + ".failStop"); }
};
// Handlers are looked up by name at run time, so a method has to be listed here before a hub or
// Register can bind it.
LANTERN_REGISTER(ActivityProbe) {
  LANTERN_CALLABLE(CanStart_Jump);
  LANTERN_CALLABLE(CanStop_Jump);
  LANTERN_CALLABLE(OnStart_Jump);
  LANTERN_CALLABLE(OnStop_Jump);
  LANTERN_CALLABLE(OnFailStart_Jump);
  LANTERN_CALLABLE(OnFailStop_Jump);
}

class ActivityProbeHub : public EventHub {
  LANTERN_OBJECT(ActivityProbeHub, EventHub)
  HubEvent<ActivityEvent> Jump;
};
LANTERN_REGISTER(ActivityProbeHub) { LANTERN_FIELD(Jump); }

class ActivityEventTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
    // The frame length is set before the first step, so that step already counts as 0.125 s.
    engine::Application::SetFrameDelta(kFrame);
    engine::Application::Step();  // the clock away from zero
  }
  // Steps until the game clock has moved on by `seconds` (a multiple of a frame).
  static void Wait(float seconds) {
    // Wait(0) takes no step and Wait(0.25f) takes two. A time that is no multiple of a frame would
    // overshoot to the next one.
    const float until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) engine::Application::Step();
  }
  // Several probes can sit on one object, and the tag tells their entries apart. Adding a probe
  // does not attach it; tests that use a hub do that themselves.
  ActivityProbe* Probe(engine::GameObject* g, const std::string& tag) {
    auto* p = g->AddComponent<ActivityProbe>();
    p->tag = tag;
    return p;
  }
};

TEST_F(ActivityEventTest, AFreshActivityStartsAndStopsInTheSameFrameWithItsCallbacks) {
  ActivityEvent jump("Jump");
  EXPECT_EQ(jump.Name(), "Jump");
  EXPECT_FALSE(jump.IsRunning());
  EXPECT_EQ(jump.Cooldown(), 0.0f);
  EXPECT_EQ(jump.MinRunTime(), 0.0f);
  // Minus one means that no automatic stop is set.
  EXPECT_EQ(jump.AutoStopAfter(), -1.0f);
  EXPECT_FALSE(jump.Argument().HasValue());
  jump.StartCallbacks += framework::ActivityCallback::Lambda([] { Calls().push_back("start"); });
  jump.StopCallbacks += framework::ActivityCallback::Lambda([] { Calls().push_back("stop"); });

  EXPECT_FALSE(jump.TryEnd(true));  // not running
  EXPECT_TRUE(jump.TryBegin(true));
  EXPECT_TRUE(jump.IsRunning());
  EXPECT_FALSE(jump.TryBegin(true));  // already running: no second start
  EXPECT_TRUE(jump.TryEnd(true));
  EXPECT_FALSE(jump.IsRunning());
  // With a cooldown of 0 a restart needs no step of the clock in between.
  EXPECT_TRUE(jump.TryBegin(true));
  EXPECT_THAT(Calls(), ElementsAre("start", "stop", "start"));
}

// After a stop, TryBegin waits out the cooldown (or a forced pause or block); a refusal on time
// clears the argument and tells no failure listener.
TEST_F(ActivityEventTest, StartIsRefusedUntilThePauseAfterAStopHasPassed) {
  struct Case {
    const char* what;
    std::function<void(ActivityEvent&)> stop;  // runs on a started activity
    float wait;
    bool allowed;
  };
  // Limits are inclusive: with a 0.25 s cooldown one frame (0.125 s) is too early and two are
  // enough. End(3) still refuses after 23 frames (2.875 s) and allows a start after 24. End and
  // BlockFor also block an activity that is already stopped, while zero or negative lengths add no
  // wait.
  const Case cases[] = {
      {"no cooldown", [](ActivityEvent& a) { a.SetRunning(false); }, 0, true},
      {"inside the cooldown", [](ActivityEvent& a) { a.SetCooldown(0.25f), a.SetRunning(false); }, 0.125f, false},
      {"at the cooldown's end", [](ActivityEvent& a) { a.SetCooldown(0.25f), a.SetRunning(false); }, 0.25f, true},
      {"negative cooldown is none", [](ActivityEvent& a) { a.SetCooldown(-1), a.SetRunning(false); }, 0, true},
      {"End(0) is a plain stop", [](ActivityEvent& a) { a.End(0); }, 0, true},
      {"End(3) blocks for 3 s", [](ActivityEvent& a) { a.End(3); }, 2.875f, false},
      {"End(3) is over after 3 s", [](ActivityEvent& a) { a.End(3); }, 3, true},
      {"End(3) blocks when not running", [](ActivityEvent& a) { a.SetRunning(false), a.End(3); }, 1, false},
      {"BlockFor(1)", [](ActivityEvent& a) { a.SetRunning(false), a.BlockFor(1); }, 0.875f, false},
      {"BlockFor(-1) blocks nothing", [](ActivityEvent& a) { a.SetRunning(false), a.BlockFor(-1); }, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityEvent jump("Jump");
    int failed = 0;
    jump.FailStartCallbacks += framework::ActivityCallback::Lambda([&failed] { ++failed; });
    // Each stop function relies on a running activity, so the case is abandoned if this start
    // fails.
    ASSERT_TRUE(jump.TryBegin(true));
    c.stop(jump);
    ASSERT_FALSE(jump.IsRunning());
    Wait(c.wait);
    // Set just before the request, so an empty argument afterwards can only come from the refusal.
    jump.SetArgument(7);
    EXPECT_EQ(jump.TryBegin(true), c.allowed);
    EXPECT_EQ(jump.IsRunning(), c.allowed);
    if (!c.allowed) {
      EXPECT_FALSE(jump.Argument().HasValue());
    }
    // Zero is expected in refused cases as well: failure listeners hear of refusals by a
    // condition, not of those by the clock.
    EXPECT_EQ(failed, 0);
  }
}

// After a start, TryEnd waits out the least running time (or a forced run time).
TEST_F(ActivityEventTest, MinimumRunTimeDelaysTheStop) {
  struct Case {
    const char* what;
    std::function<void(ActivityEvent&)> start;  // runs on a stopped activity
    float wait;
    bool allowed;
  };
  // A minimum of 0.5 s refuses after three frames and lets go at the fourth. Begin(2) sets its own
  // hold of 16 frames, so 15 frames (1.875 s) are not enough.
  const Case cases[] = {
      {"fresh: stops at once", [](ActivityEvent& a) { a.SetRunning(true); }, 0, true},
      {"inside the minimum", [](ActivityEvent& a) { a.SetMinRunTime(0.5f), a.SetRunning(true); }, 0.375f, false},
      {"at the minimum's end", [](ActivityEvent& a) { a.SetMinRunTime(0.5f), a.SetRunning(true); }, 0.5f, true},
      {"Begin(2) holds it 2 s", [](ActivityEvent& a) { a.Begin(2); }, 1.875f, false},
      {"Begin(2) lets go after 2 s", [](ActivityEvent& a) { a.Begin(2); }, 2, true},
      {"Begin(2) on a running one holds it too", [](ActivityEvent& a) { a.SetRunning(true), a.Begin(2); }, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActivityEvent crouch("Crouch");
    int starts = 0;
    crouch.StartCallbacks += framework::ActivityCallback::Lambda([&starts] { ++starts; });
    c.start(crouch);
    EXPECT_EQ(starts, 1);  // Begin on a running activity does not start it again
    Wait(c.wait);
    EXPECT_EQ(crouch.TryEnd(true), c.allowed);
    // A refused stop leaves the activity running.
    EXPECT_EQ(crouch.IsRunning(), !c.allowed);
  }
}

TEST_F(ActivityEventTest, RunTimeSettersClampAndWarnOnce) {
  struct Case {
    const char* what;
    std::function<void(ActivityEvent&)> set;
    float minRun;
    float autoStop;
    std::vector<std::string> warnings;
  };
  const std::string raised = std::string(ActivityEvent::kAutoStopClampedLead) + "Zoom" + ActivityEvent::kAutoStopClampedTail;
  const std::string lowered = std::string(ActivityEvent::kMinRunClampedLead) + "Zoom" + ActivityEvent::kMinRunClampedTail;
  // While the automatic stop is on, the minimum run time may not exceed it, and the value being
  // set is the one that gives way. With a minimum of 0.5, setting the stop to 0.2 stores 0.5; with
  // a stop of 0.2, setting the minimum to 0.5 stores 0.2. Each setter also raises tiny values to
  // 0.001, without a warning. The -1 is exempt from both limits.
  const Case cases[] = {
      {"min run 0 stores the least", [](ActivityEvent& a) { a.SetMinRunTime(0); }, 0.001f, -1, {}},
      {"auto stop 0.0005 stores the least", [](ActivityEvent& a) { a.SetAutoStopAfter(0.0005f); }, 0, 0.001f, {}},
      {"auto stop below min run is raised", [](ActivityEvent& a) { a.SetMinRunTime(0.5f), a.SetAutoStopAfter(0.2f); },
       0.5f, 0.5f, {raised}},
      {"min run above auto stop is lowered", [](ActivityEvent& a) { a.SetAutoStopAfter(0.2f), a.SetMinRunTime(0.5f); },
       0.2f, 0.2f, {lowered}},
      {"-1 turns the auto stop off under a larger min run",
       [](ActivityEvent& a) { a.SetMinRunTime(0.5f), a.SetAutoStopAfter(-1); }, 0.5f, -1, {}},
      {"a min run with the auto stop off is kept", [](ActivityEvent& a) { a.SetMinRunTime(9); }, 9, -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the fixture's log, so warnings of the previous case have to go first.
    log.Clear();
    ActivityEvent zoom("Zoom");
    c.set(zoom);
    EXPECT_FLOAT_EQ(zoom.MinRunTime(), c.minRun);
    EXPECT_FLOAT_EQ(zoom.AutoStopAfter(), c.autoStop);
    // The whole list is compared, so a warning given twice would fail as well.
    EXPECT_EQ(log.Texts(engine::LogType::Warning), c.warnings);
  }
}

TEST_F(ActivityEventTest, TheAutomaticStopFiresAtItsTimeThroughTheSchedulerAndIgnoresStopConditions) {
  ActivityEvent reload("Reload");
  // Set before the minimum, and 0.5 lies below 1, so neither setter clamps.
  reload.SetAutoStopAfter(1);
  reload.SetMinRunTime(0.5f);
  reload.StopConditions += framework::ActivityCondition::Lambda([] { return false; });
  reload.StopCallbacks += framework::ActivityCallback::Lambda([] { Calls().push_back("stop"); });
  reload.SetArgument(3);
  ASSERT_TRUE(reload.TryBegin(true));
  // Starting the activity is what arms the timer.
  EXPECT_TRUE(reload.AutoStopTimer.Active());
  Wait(0.875f);
  EXPECT_TRUE(reload.IsRunning());
  // At 0.875 s the minimum of 0.5 s is over, so the clock no longer stands in the way and only the
  // condition can refuse.
  EXPECT_FALSE(reload.TryEnd(true));  // the condition refuses a stop by request
  // The eighth frame reaches 1 s and the stop happens inside the step, with no call from the test.
  Wait(kFrame);
  EXPECT_FALSE(reload.IsRunning());
  EXPECT_THAT(Calls(), ElementsAre("stop"));
  EXPECT_FALSE(reload.Argument().HasValue());
  EXPECT_FALSE(reload.AutoStopTimer.Active());
}

// Start at 0 with a 1 s automatic stop, stop at 0.5, start again at 0.75: with the automatic
// stop still on the new start moves the timer to 1.75; switched off, the first run's timer still
// stops the second run at 1.0.
TEST_F(ActivityEventTest, ARestartReplacesAPendingAutomaticStopButAStopDoesNotCancelIt) {
  for (bool keepOn : {true, false}) {
    SCOPED_TRACE(keepOn ? "kept on" : "switched off");
    ActivityEvent quake("Quake");
    quake.SetAutoStopAfter(1);
    const float t0 = engine::Time::time();
    quake.SetRunning(true);
    Wait(0.5f);
    quake.SetRunning(false);
    // The timer belongs to the first start and stays pending although the activity has stopped.
    EXPECT_TRUE(quake.AutoStopTimer.Active());
    Wait(0.25f);
    // With the automatic stop off, the next start arms nothing and so does not replace the pending
    // timer either.
    if (!keepOn) quake.SetAutoStopAfter(-1);
    quake.SetRunning(true);
    Wait(0.25f);  // t0 + 1.0
    // The waits of 0.5, 0.25 and 0.25 s must add up to the first timer's due time, or the next
    // check would prove nothing.
    ASSERT_FLOAT_EQ(engine::Time::time(), t0 + 1);
    EXPECT_EQ(quake.IsRunning(), keepOn);
    Wait(0.75f);  // t0 + 1.75
    EXPECT_FALSE(quake.IsRunning());
  }
}

TEST_F(ActivityEventTest, ConditionsFromSeveralHandlersAreAskedInOrderUntilTheFirstRefusal) {
  auto* root = engine::GameObject::Create("Player");
  auto* hub = root->AddComponent<ActivityProbeHub>();
  auto* a = Probe(root, "a");
  auto* b = Probe(root, "b");
  auto* c = Probe(root, "c");
  // The order of attaching fixes the order in which handlers are asked and told.
  for (auto* p : {a, b, c}) hub->AttachListener(p);
  ActivityEvent& jump = *hub->Jump;

  b->allowStart = false;
  jump.SetArgument(5);
  EXPECT_FALSE(jump.TryBegin(true));
  EXPECT_FALSE(jump.Argument().HasValue());
  // The refusal by b ends the asking, so c is never asked, yet all three hear of the failure.
  EXPECT_THAT(Calls(), ElementsAre("a.canStart", "b.canStart", "a.failStart", "b.failStart", "c.failStart"));

  Calls().clear();
  EXPECT_FALSE(jump.TryBegin(false));  // only asking: nobody is told of the refusal
  EXPECT_THAT(Calls(), ElementsAre("a.canStart", "b.canStart"));

  Calls().clear();
  b->allowStart = true;
  EXPECT_TRUE(jump.TryBegin(false));  // only asking: it does not start
  EXPECT_FALSE(jump.IsRunning());
  EXPECT_TRUE(jump.TryBegin(true));
  // The first three entries come from the question alone. The real request asks everyone again
  // before it starts, so conditions must tolerate repeated calls.
  EXPECT_THAT(Calls(), ElementsAre("a.canStart", "b.canStart", "c.canStart", "a.canStart", "b.canStart",
                                   "c.canStart", "a.start", "b.start", "c.start"));

  Calls().clear();
  a->allowStop = false;
  jump.SetArgument(5);
  EXPECT_FALSE(jump.TryEnd(true));
  EXPECT_TRUE(jump.IsRunning());
  EXPECT_EQ(jump.Argument().As<int>(), 5);  // a refused stop keeps the argument
  // The first handler refuses, so b and c are not asked, but they are still told.
  EXPECT_THAT(Calls(), ElementsAre("a.canStop", "a.failStop", "b.failStop", "c.failStop"));

  Calls().clear();
  a->allowStop = true;
  hub->DetachListener(b);
  EXPECT_TRUE(jump.TryEnd(true));
  // Detaching b removes both its condition and its stop handler.
  EXPECT_THAT(Calls(), ElementsAre("a.canStop", "c.canStop", "a.stop", "c.stop"));
  EXPECT_FALSE(jump.Argument().HasValue());  // stopping clears it
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(ActivityEventTest, ATypedActivityCarriesItsArgumentWhileItRuns) {
  TypedActivityEvent<int> setWeapon("SetWeapon");
  // The argument type can be read before any argument has been set.
  EXPECT_EQ(setWeapon.ArgumentType().id, typeid(int));
  EXPECT_TRUE(setWeapon.TryBeginWithArgument(3));
  EXPECT_EQ(setWeapon.Argument().As<int>(), 3);
  EXPECT_FALSE(setWeapon.TryBeginWithArgument(4));  // running: the argument stays
  EXPECT_FALSE(setWeapon.TryBegin(true));
  EXPECT_EQ(setWeapon.Argument().As<int>(), 3);
  // A direct stop clears the argument just as a granted TryEnd does.
  setWeapon.SetRunning(false);
  EXPECT_FALSE(setWeapon.Argument().HasValue());

  setWeapon.StartConditions += framework::ActivityCondition::Lambda([] { return false; });
  EXPECT_FALSE(setWeapon.TryBeginWithArgument(2));  // refused: the argument is cleared
  EXPECT_FALSE(setWeapon.Argument().HasValue());

  TypedActivityEvent<engine::Vector3> quake("Quake");
  engine::Vector3 seen;
  // The lambda reads the argument from the activity itself, so the argument must be stored before
  // the callbacks run. It holds references to both locals and is valid only while they live.
  quake.StartCallbacks += framework::ActivityCallback::Lambda([&] { seen = quake.Argument().As<engine::Vector3>(); });
  EXPECT_TRUE(quake.TryBeginWithArgument(engine::Vector3(1, 0.5f, 4)));
  EXPECT_EQ(seen, engine::Vector3(1, 0.5f, 4));  // readable from the start callbacks
}

TEST_F(ActivityEventTest, RegisteringFillsTheVariantsListAndUnregisteringEmptiesAllSix) {
  auto* probe = Probe(engine::GameObject::Create("Player"), "p");
  ActivityEvent jump("Jump");
  // The position in this array is the variant number that Register and Slot take: 0 start, 1 stop,
  // 2 and 3 the conditions, 4 and 5 the failures. Reordering it would bind handlers to the wrong
  // lists.
  const char* methods[] = {"OnStart_Jump",     "OnStop_Jump",     "CanStart_Jump",
                           "CanStop_Jump",     "OnFailStart_Jump", "OnFailStop_Jump"};
  for (int v = 0; v < 6; ++v) jump.Register(probe, methods[v], v);
  for (int v = 0; v < 6; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(jump.Slot(v).Count(), 2u);  // the default first, then the handler
    EXPECT_EQ(jump.Slot(v).MethodNameAt(1), methods[v]);
  }
  // Variants run from 0 to 5, so 6 is the first invalid one.
  EXPECT_THROW(jump.Register(probe, "OnStart_Jump", 6), engine::IndexOutOfRangeException);
  // One call with just the target clears its handlers from every list; the default entry stays in
  // each.
  jump.Unregister(probe);
  for (int v = 0; v < 6; ++v) EXPECT_EQ(jump.Slot(v).Count(), 1u);
  EXPECT_TRUE(jump.TryBegin(true));  // the defaults agree
}

}  // namespace activity_event_test
