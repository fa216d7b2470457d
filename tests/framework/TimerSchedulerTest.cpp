/*
 * Checks when and how often scheduled callbacks run, by stepping the application frame by frame
 * and reading back a shared list of calls. Callbacks append to that list through Note, which
 * stamps the current frame and time, so a test can ask what ran and also exactly when. Handles are
 * examined in parallel: they follow a timer by its id and turn inactive when the timer ends.
 * Timers run from the frame loop and never inside a schedule or execute call, so nothing appears
 * in the list until a step is taken.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/TimerScheduler.h"
#include "support/EngineTest.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace timer_scheduler_test {

using engine::Application;
using engine::GameObject;
using engine::Time;
using engine::Value;
using framework::TimerCallback;
using framework::TimerHandle;
using framework::TimerObjectCallback;
using framework::TimerScheduler;

// One executed callback. `frame` serves the tests about passes and ordering, `time` those about
// delays and intervals.
struct Call {
  std::string what;
  int frame;
  float time;
};
// Shared by all tests here and cleared in SetUp, because it outlives the fixture.
std::vector<Call> calls;

void Note(std::string what) { calls.push_back({std::move(what), Time::frameCount(), Time::time()}); }

// The target of the timers: methods with names, so that the scheduler can tell them apart.
class TimerTarget : public engine::Behaviour {
  LANTERN_OBJECT(TimerTarget, engine::Behaviour)
  void Ping() { Note("Ping"); }
  // Differs from Ping only in its name, which is enough for the tests that replace a timer or
  // cancel by method name to see which of the two ran.
  void Pong() { Note("Pong"); }
  // Puts the text of the argument into the entry, so "Take 3" proves that the value given at
  // scheduling arrived.
  void Take(Value v) { Note("Take " + v.ToString()); }
  // Notes itself before throwing, so a test can see that the callback was reached and how many
  // times.
  void Fail() {
    Note("Fail");
    throw std::runtime_error("timer went wrong");
  }
  // Builds a new callback on each call. Two results for the same object name the same method, and
  // results for different objects share the method name but not the target.
  TimerCallback PingCallback() { return LANTERN_METHOD(this, &TimerTarget::Ping); }
  TimerCallback PongCallback() { return LANTERN_METHOD(this, &TimerTarget::Pong); }
};
LANTERN_REGISTER(TimerTarget) {}

// Schedules a zero-delay timer from its own Update in the frame it is told to.
class FrameScheduler : public engine::Behaviour {
  LANTERN_OBJECT(FrameScheduler, engine::Behaviour)
  void Update() override {
    // Restricts scheduling to the one chosen frame, so each instance creates a single timer.
    if (Time::frameCount() != frame) return;
    TimerScheduler::Schedule(0, TimerCallback::Lambda([this] { Note(name()); }, "<zero>", this));
    // Update runs on both schedulers in the same frame, so for the second one this also shows that
    // the timer of the first has not fired in between.
    EXPECT_TRUE(calls.empty()) << "never inside the schedule call";
  }
  // The test sets this before stepping.
  int frame = 0;
};
LANTERN_REGISTER(FrameScheduler) {}

class TimerSchedulerTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    calls.clear();
    target = GameObject::Create("target")->AddComponent<TimerTarget>();
  }
  // Returns the frame of each call with that text, in call order and with repeats kept. The size
  // of the result is therefore the number of calls, and an empty list means it never ran.
  std::vector<int> FramesOf(const std::string& what) const {
    std::vector<int> frames;
    for (auto& c : calls)
      if (c.what == what) frames.push_back(c.frame);
    return frames;
  }

  TimerTarget* target = nullptr;
};

TEST_F(TimerSchedulerTest, ZeroDelayFiresInTheFirstFrameOfARunWhenScheduledBeforeIt) {
  // Time.time is 0 here: a due time of 0 is an ordinary due time, not a cancelled timer.
  ASSERT_EQ(Time::time(), 0.0f);
  TimerHandle handle;
  TimerScheduler::Schedule(0, target->PingCallback(), &handle);
  TimerHandle forced;
  TimerScheduler::Schedule(5, target->PongCallback(), &forced);
  // Makes the five-second timer due now but does not call it. Three frames cover only about 0.05
  // s, so without this Pong could not run in this test.
  forced.Execute();
  EXPECT_TRUE(calls.empty());
  Application::StepFrames(3);
  // The very first pass starts at the list's first element, so the second timer waits a frame.
  EXPECT_EQ(FramesOf("Ping"), std::vector<int>{1});
  EXPECT_EQ(FramesOf("Pong"), std::vector<int>{2});
  EXPECT_FALSE(handle.Active());
}

// Both schedulers create their timer in frame 2, one updating before the scheduler object and one
// after it, so that the outcome cannot hinge on update order.
TEST_F(TimerSchedulerTest, ZeroDelayNeverFiresInTheFrameThatScheduledIt) {
  // One scheduler updates before the scheduler object exists in the update order, one after it.
  auto* early = GameObject::Create("early")->AddComponent<FrameScheduler>();
  early->frame = 2;
  TimerScheduler::Schedule(100, target->PongCallback());  // makes the scheduler object now
  auto* late = GameObject::Create("late")->AddComponent<FrameScheduler>();
  late->frame = 2;
  Application::StepFrames(6);
  for (const char* who : {"early", "late"}) {
    auto frames = FramesOf(who);
    ASSERT_EQ(frames.size(), 1u) << who;
    // Later than frame 2 is the rule under test. The bound of 4 on the next line keeps the wait
    // short: at most two frames after scheduling.
    EXPECT_GT(frames[0], 2) << who;
    EXPECT_LE(frames[0], 4) << who;
  }
}

// One frame visits at most 500 timers, so a list of 501 needs a second frame to finish the pass.
TEST_F(TimerSchedulerTest, FiveHundredAndOneTimersTakeTwoFramesForOnePass) {
  std::vector<int> visits(501, 0);
  // Zero iterations means repeating without end, and with a delay and interval of 0 each timer is
  // due whenever it is visited. Counting calls is then the same as counting visits.
  for (int i = 0; i < 501; ++i)
    TimerScheduler::ScheduleRepeating(0, TimerCallback::Lambda([&visits, i] { ++visits[static_cast<size_t>(i)]; }), 0,
                                      0.0f);
  std::vector<int> perFrame;
  for (int frame = 0; frame < 6; ++frame) {
    int before = 0;
    for (int v : visits) before += v;
    Application::Step();
    int after = 0;
    for (int v : visits) after += v;
    // The difference of the two sums is the number of timers visited in this one frame.
    perFrame.push_back(after - before);
  }
  // The first pass starts at the list's first element; from then on a pass is 500 + 1 visits.
  EXPECT_EQ(perFrame, (std::vector<int>{1, 500, 1, 500, 1, 500}));
  // The six frames add up to 1 + 500 + 1 + 500 + 1 + 500 = 1503 visits, which is 3 for each of the
  // 501 timers: none is skipped and none is visited twice in a pass.
  for (int i = 0; i < 501; ++i) EXPECT_EQ(visits[static_cast<size_t>(i)], 3) << "timer " << i;
}

// A handle stands for one pending timer. Scheduling through a handle that is still active drops
// the old timer and binds the handle to a new one with a new id.
TEST_F(TimerSchedulerTest, SchedulingAgainThroughAnActiveHandleReplacesThePendingCall) {
  TimerHandle handle;
  TimerScheduler::Schedule(0.5f, target->PingCallback(), &handle);
  int first = handle.Id();
  TimerScheduler::Schedule(0.25f, target->PongCallback(), &handle);
  EXPECT_NE(handle.Id(), first);
  EXPECT_EQ(handle.MethodName(), "Pong");
  // One second passes both due times, 0.25 and 0.5, so Ping would show up if the replaced timer
  // were still pending.
  Application::StepSeconds(1);
  EXPECT_TRUE(FramesOf("Ping").empty());
  EXPECT_EQ(FramesOf("Pong").size(), 1u);

  // A cancel is immediate, even for a timer due in the frame of the cancel.
  TimerScheduler::Schedule(0, target->PingCallback(), &handle);
  Application::Step();
  // Makes the timer due and cancels it straight after, which shows that the cancel wins over a
  // call already asked for.
  handle.Execute();
  handle.Cancel();
  EXPECT_FALSE(handle.Active());
  // Cancelling also unbinds the handle: its id goes back to 0, the value of a handle without a
  // timer.
  EXPECT_EQ(handle.Id(), 0);
  Application::StepFrames(3);
  EXPECT_TRUE(FramesOf("Ping").empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Two handles can follow one timer by sharing its id. Cancelling through one clears that handle at
// once, while the other sees the end only when the scheduler next walks over the timer and
// recycles it.
TEST_F(TimerSchedulerTest, AHandleCancelLeavesOtherHandlesOfTheTimerActiveUntilItIsRecycled) {
  TimerHandle a, b;
  TimerScheduler::Schedule(1, target->PingCallback(), &a);
  b.SetId(a.Id());
  ASSERT_TRUE(b.Active());
  a.Cancel();
  EXPECT_FALSE(a.Active());
  EXPECT_TRUE(b.Active());
  Application::StepFrames(2);
  EXPECT_FALSE(b.Active());
  EXPECT_TRUE(calls.empty());
}

// Pausing freezes both the remaining and the elapsed time, so the timer later needs only the rest
// of its delay, not the whole of it.
TEST_F(TimerSchedulerTest, APausedTimerKeepsItsTimeUntilNextIterationAndFiresAfterResuming) {
  TimerHandle handle;
  TimerScheduler::Schedule(0.5f, target->PingCallback(), &handle);
  Application::StepFrames(6);
  handle.SetPaused(true);
  float left = handle.TimeUntilNextIteration();
  float elapsed = handle.Elapsed();
  EXPECT_GT(elapsed, 0.0f);
  // Well beyond the original half second, so the timer would have fired here if the pause did not
  // hold it.
  Application::StepSeconds(2);
  EXPECT_TRUE(handle.Paused());
  EXPECT_NEAR(handle.TimeUntilNextIteration(), left, 1e-4f);
  EXPECT_EQ(handle.Elapsed(), elapsed);
  EXPECT_TRUE(calls.empty());
  handle.SetPaused(false);
  // The extra 0.05 s is three frames at 1/60 s, room for the call to land on a frame after the due
  // time.
  Application::StepSeconds(left + 0.05f);
  EXPECT_EQ(FramesOf("Ping").size(), 1u);
}

// Delay 1, interval 2 and three iterations give calls near 1, 3 and 5 seconds, after which the
// timer ends by itself.
TEST_F(TimerSchedulerTest, RepeatsMeasureFromEachCallAndEndWithTheLastIteration) {
  TimerHandle handle;
  TimerScheduler::ScheduleRepeating(1, target->PingCallback(), 3, 2.0f, &handle);
  EXPECT_EQ(handle.IterationsTotal(), 3);
  EXPECT_FLOAT_EQ(handle.DurationTotal(), 7);  // delay + iterations × interval, as the handle counts it
  // Counts up to the last call: 1 + 2 × 2 = 5. The total above adds the interval three times and
  // so comes to 7.
  EXPECT_FLOAT_EQ(handle.DurationLeft(), 5);
  Application::StepSeconds(6);
  ASSERT_EQ(calls.size(), 3u);
  // The tolerances grow from 0.04 to 0.07 to 0.1 because each repeat is measured from the call
  // before it, which lets the small delays of waiting for a frame add up.
  EXPECT_NEAR(calls[0].time, 1, 0.04f);
  EXPECT_NEAR(calls[1].time, 3, 0.07f);
  EXPECT_NEAR(calls[2].time, 5, 0.1f);
  EXPECT_FALSE(handle.Active());
  EXPECT_EQ(handle.IterationsLeft(), 0);
  // The handle still knows its total after the timer has ended, unlike a handle that was never
  // bound, which answers 1.
  EXPECT_EQ(handle.IterationsTotal(), 3);

  // The recycled event is reused by the next schedule; the old handle stays inactive.
  int old_id = handle.Id();
  TimerScheduler::Schedule(1, target->PongCallback());
  EXPECT_EQ(TimerScheduler::GetStats().pooled, 0);
  // The reused event gets a new id, which is why the old handle cannot come back to life on a
  // timer it does not belong to.
  EXPECT_NE(TimerScheduler::GetIdAt(0), old_id);
  EXPECT_FALSE(handle.Active());

  TimerHandle once;
  TimerScheduler::Schedule(1.5f, target->PingCallback(), &once);
  // For a single call the total is just the delay, with no interval added.
  EXPECT_FLOAT_EQ(once.DurationTotal(), 1.5f);
}

TEST_F(TimerSchedulerTest, ForeverRepeatsUntilCancelled) {
  TimerHandle handle;
  TimerScheduler::ScheduleRepeating(0.1f, target->PingCallback(), 0, &handle);
  Application::StepSeconds(1.02f);
  // A lower bound instead of an exact ten, since calls fall on frame boundaries and each repeat
  // counts from the previous call.
  EXPECT_GE(FramesOf("Ping").size(), 8u);
  // An endless timer has no count to run down, so 0 here does not mean finished; Active is what
  // tells the difference.
  EXPECT_EQ(handle.IterationsLeft(), 0);
  EXPECT_TRUE(handle.Active());
  TimerScheduler::Cancel(&handle);
  size_t n = calls.size();
  Application::StepSeconds(1);
  EXPECT_EQ(calls.size(), n);
}

// Nothing is stepped in this test: the values are read from the handle right after scheduling and
// show what the scheduler stored.
TEST_F(TimerSchedulerTest, NegativeArgumentsCountAsZeroAndAnIntervalOfMinusOneIsTheDelay) {
  struct Case {
    float delay;
    int iterations;
    float interval;
    float expectedDelay;
    int expectedIterations;
    float expectedInterval;
  };
  const Case cases[] = {
      {-1, -3, -5, 0, 0, 0},   // all clamped
      {2, 1, -1, 2, 1, 2},     // -1 exactly: the delay
      {-2, 1, -1, 0, 1, 0},    // -1 with a negative delay: the clamped delay
      {1, 2, -0.5f, 1, 2, 0},  // other negative intervals: 0
  };
  for (const Case& c : cases) {
    TimerHandle handle;
    TimerScheduler::ScheduleRepeating(c.delay, target->PingCallback(), c.iterations, c.interval, &handle);
    EXPECT_FLOAT_EQ(handle.Delay(), c.expectedDelay) << c.delay;
    EXPECT_EQ(handle.IterationsLeft(), c.expectedIterations) << c.iterations;
    EXPECT_FLOAT_EQ(handle.Interval(), c.expectedInterval) << c.interval;
  }
}

// The delay is scaled to thousandths, rounded and scaled back: 1.2344 gives 1234.4, then 1234,
// then 1.234. Ties go to the even neighbour, so 2.5 becomes 2 and 5.5 becomes 6.
TEST_F(TimerSchedulerTest, DelayRoundsToThousandthsWithHalvesToEven) {
  struct Case {
    float delay;
    float expected;
  };
  // 0.0025 and 0.0055 become exactly 2.5 and 5.5 thousandths in single precision.
  const Case cases[] = {{1.2344f, 1.234f}, {0.0025f, 0.002f}, {0.0055f, 0.006f}, {0.75f, 0.75f}};
  for (const Case& c : cases) {
    TimerHandle handle;
    TimerScheduler::Schedule(c.delay, target->PingCallback(), &handle);
    EXPECT_FLOAT_EQ(handle.Delay(), c.expected) << c.delay;
  }
  // Guards the premise of the two tie rows: if these products were not exact halves, the rows
  // would test ordinary rounding instead.
  ASSERT_EQ(0.0025f * 1000.0f, 2.5f);
  ASSERT_EQ(0.0055f * 1000.0f, 5.5f);
  TimerHandle never;
  EXPECT_EQ(never.Delay(), 0.0f);
}

// An unbound handle can be read and used without a check beforehand. Most answers are zero or
// empty, but the iteration total is 1 and CancelOnLoad is true.
TEST_F(TimerSchedulerTest, AnInactiveHandleAnswersNeutralValues) {
  TimerHandle h;
  EXPECT_FALSE(h.Active());
  EXPECT_FALSE(h.Paused());
  EXPECT_EQ(h.TimeOfInitiation(), 0);
  EXPECT_EQ(h.TimeOfFirstIteration(), 0);
  EXPECT_EQ(h.TimeOfNextIteration(), 0);
  EXPECT_EQ(h.TimeUntilNextIteration(), 0);
  EXPECT_EQ(h.DurationLeft(), 0);
  EXPECT_EQ(h.TimeOfLastIteration(), 0);
  EXPECT_EQ(h.Interval(), 0);
  EXPECT_EQ(h.DurationTotal(), 0);
  EXPECT_EQ(h.Elapsed(), 0);
  EXPECT_EQ(h.IterationsTotal(), 1);
  EXPECT_EQ(h.IterationsLeft(), 0);
  EXPECT_EQ(h.MethodName(), "");
  EXPECT_EQ(h.MethodDescription(), "");
  EXPECT_TRUE(h.CancelOnLoad());
  h.SetPaused(true);
  h.Execute();
  h.Cancel();
  EXPECT_EQ(log.lines().size(), 0u);
  // The exception among the setters: on an unbound handle it changes nothing it could remember, so
  // it warns and names the id 0.
  h.SetCancelOnLoad(false);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  EXPECT_TRUE(log.Contains("TimerHandle (id 0)"));
}

// Timers are dropped on a scene load unless their handle has cleared the flag. A timer scheduled
// without a handle keeps the default and is dropped too.
TEST_F(TimerSchedulerTest, OnlyTimersThatClearedCancelOnLoadSurviveASceneLoad) {
  engine::SceneManager::SetBuildList({lantern_test::TestsDir() / "framework/data/scenes/level.json"});
  // The target itself has to survive the load. A timer whose target is gone is skipped, and then
  // the missing Ping would say nothing about the flag.
  engine::Object::DontDestroyOnLoad(target->gameObject());
  TimerHandle kept, dropped;
  TimerScheduler::Schedule(0.5f, target->PingCallback(), &kept);
  TimerScheduler::Schedule(0.5f, target->PongCallback(), &dropped);
  TimerScheduler::Schedule(0.5f, TimerCallback::Lambda([] { Note("plain"); }));
  EXPECT_TRUE(kept.CancelOnLoad());
  kept.SetCancelOnLoad(false);
  EXPECT_FALSE(kept.CancelOnLoad());
  GameObject* scheduler = TimerScheduler::SchedulerObject();
  engine::SceneManager::LoadScene(0);
  Application::Step();  // the switch happens at the end of this frame
  // "Floor" belongs to the loaded scene, so finding it proves the switch took place before the
  // handles are checked.
  ASSERT_NE(GameObject::Find("Floor"), nullptr);
  EXPECT_EQ(TimerScheduler::SchedulerObject(), scheduler);
  EXPECT_TRUE(kept.Active());
  EXPECT_FALSE(dropped.Active());
  Application::StepSeconds(1);
  EXPECT_EQ(FramesOf("Ping").size(), 1u);
  EXPECT_TRUE(FramesOf("Pong").empty());
  EXPECT_TRUE(FramesOf("plain").empty());
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Matching goes by method name alone, so one call cancels Ping on both targets and leaves Pong and
// Take.
TEST_F(TimerSchedulerTest, CancelAllByMethodMatchesTheCallbacksMethodName) {
  auto* other = GameObject::Create("other")->AddComponent<TimerTarget>();
  TimerScheduler::Schedule(0.1f, target->PingCallback());
  TimerScheduler::Schedule(0.1f, other->PingCallback());
  TimerScheduler::Schedule(0.1f, target->PongCallback());
  TimerScheduler::ScheduleWithArgument(0.1f, LANTERN_METHOD(target, &TimerTarget::Take), Value(3));
  TimerScheduler::CancelAllByMethod("Ping");
  TimerScheduler::CancelAllByMethod("ping");  // ordinal: no match
  Application::StepSeconds(0.5f);
  std::vector<std::string> what;
  for (auto& c : calls) what.push_back(c.what);
  // Take runs before Pong although it was scheduled after it: timers that are due together need
  // not run in the order of scheduling.
  EXPECT_EQ(what, (std::vector<std::string>{"Take 3", "Pong"}));

  TimerScheduler::Schedule(0.1f, target->PingCallback());
  TimerScheduler::CancelAll();
  Application::StepSeconds(0.5f);
  // Still the two calls from before, so the Ping scheduled last was cancelled in time.
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(TimerScheduler::GetStats().active, 0);
}

// Descriptions are the method name with the argument in brackets. A list is written as its items
// separated by commas, and an object as its name and type.
TEST_F(TimerSchedulerTest, MethodNamesAndDescriptions) {
  TimerScheduler::Schedule(1, target->PingCallback());
  TimerScheduler::Schedule(1, TimerCallback::Lambda([] {}));
  TimerScheduler::ScheduleWithArgument(1, LANTERN_METHOD(target, &TimerTarget::Take), Value(2.5f));
  TimerScheduler::ScheduleWithArgument(1, LANTERN_METHOD(target, &TimerTarget::Take),
                                       Value(std::vector<Value>{Value(1), Value(std::string("two")), Value(target)}));
  // A name in angle brackets is treated as no name, and the empty value adds nothing between the
  // brackets.
  TimerScheduler::ScheduleWithArgument(1, TimerObjectCallback::Lambda([](Value) {}, "<anon>"), Value());
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(0), "Ping()");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(1), "(anonymous method)()");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(2), "Take(2.5)");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(3), "Take(1, two, target (TimerTarget))");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(4), "(anonymous method)()");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(5), "(no timer at this index)");
  EXPECT_EQ(TimerScheduler::GetMethodInfoAt(-1), "(no timer at this index)");
  EXPECT_EQ(TimerScheduler::GetIdAt(5), 0);
  // Ids are counted from 1, which keeps 0 free to mean no timer.
  EXPECT_EQ(TimerScheduler::GetIdAt(0), 1);
}

TEST_F(TimerSchedulerTest, BadSchedulesAndBindingsWriteOneErrorLineEach) {
  TimerHandle handle;
  TimerScheduler::Schedule(1, target->PingCallback(), &handle);
  int id = handle.Id();
  // An empty callback is refused before the handle is touched; otherwise the active timer would be
  // replaced, as in a normal schedule through a bound handle.
  TimerScheduler::Schedule(1, TimerCallback(), &handle);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_EQ(handle.Id(), id) << "the handle is left as it was";
  EXPECT_EQ(TimerScheduler::GetStats().active, 1);

  TimerHandle stray;
  stray.SetId(999);
  // The count is running: one error from the empty callback and one from binding to an id that no
  // timer has.
  EXPECT_EQ(log.ErrorCount(), 2);
  EXPECT_FALSE(stray.Active());
  EXPECT_TRUE(log.Contains("999"));
}

// Three timers come due together: one whose target is destroyed, one that throws and one that is
// healthy. Only the last two are called, and the exception is logged without stopping the walk.
TEST_F(TimerSchedulerTest, ACallbackOfADestroyedTargetIsSkippedAndAFailingOneHoldsBackNoOther) {
  auto* doomed = GameObject::Create("doomed")->AddComponent<TimerTarget>();
  TimerHandle skipped;
  TimerScheduler::ScheduleRepeating(0.1f, doomed->PingCallback(), 0, &skipped);
  TimerScheduler::Schedule(0.1f, LANTERN_METHOD(target, &TimerTarget::Fail));
  TimerScheduler::Schedule(0.1f, target->PongCallback());
  engine::Object::Destroy(doomed->gameObject());
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(FramesOf("Ping").empty());
  EXPECT_FALSE(skipped.Active()) << "a timer whose target is gone is recycled";
  // One entry although the callback threw: a failed single call is not tried again.
  EXPECT_EQ(FramesOf("Fail").size(), 1u);
  EXPECT_EQ(FramesOf("Pong").size(), 1u);
  EXPECT_EQ(log.Count(engine::LogType::Exception), 1);
  EXPECT_TRUE(log.Contains("timer went wrong"));
}

// The scheduler creates its object on the first schedule and keeps using it. There is only one
// working scheduler at a time, and it is rebuilt on demand unless the application is quitting.
TEST_F(TimerSchedulerTest, TheSchedulerLivesOnItsOwnObjectThatSurvivesSceneLoads) {
  EXPECT_EQ(TimerScheduler::SchedulerObject(), nullptr);
  TimerScheduler::Schedule(1, target->PingCallback());
  GameObject* go = TimerScheduler::SchedulerObject();
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), TimerScheduler::kObjectName);
  EXPECT_EQ(go->scene(), engine::World::kDontDestroyOnLoadScene);
  TimerScheduler::Schedule(1, target->PingCallback());
  EXPECT_EQ(TimerScheduler::SchedulerObject(), go);

  // A scheduler placed by hand removes itself and never walks.
  engine::Ref<TimerScheduler> stray = GameObject::Create("stray")->AddComponent<TimerScheduler>();
  Application::Step();
  // The Ref turns false once its object is destroyed, which a plain pointer could not show.
  EXPECT_FALSE(stray);
  EXPECT_EQ(go->GetComponents<TimerScheduler>().size(), 1u);

  // A destroyed scheduler object is made again on the next schedule, but not while quitting.
  engine::Object::DestroyImmediate(go);
  TimerScheduler::Schedule(1, target->PingCallback());
  ASSERT_NE(TimerScheduler::SchedulerObject(), nullptr);
  Application::Quit();
  Application::Step();
  engine::Object::DestroyImmediate(TimerScheduler::SchedulerObject());
  int active = TimerScheduler::GetStats().active;
  TimerScheduler::Schedule(1, target->PingCallback());
  EXPECT_EQ(TimerScheduler::SchedulerObject(), nullptr);
  // The schedule during quitting is dropped altogether: no object, no timer, and no error line
  // either.
  EXPECT_EQ(TimerScheduler::GetStats().active, active);
  EXPECT_EQ(log.ErrorCount(), 0);
}

// A stopwatch is a timer kept for its elapsed time. It stays active with nothing to fire, and a
// pause stops the count without resetting it.
TEST_F(TimerSchedulerTest, AStopwatchCountsTimeThatIsNotPaused) {
  TimerHandle watch;
  TimerScheduler::StartStopwatch(&watch);
  EXPECT_EQ(watch.MethodName(), TimerScheduler::kStopwatchMethodName);
  Application::StepFrames(60);
  float running = watch.Elapsed();
  // Sixty frames of 1/60 s make one second; the tolerance allows for about three frames.
  EXPECT_NEAR(running, 1.0f, 0.05f);
  watch.SetPaused(true);
  Application::StepFrames(60);
  EXPECT_EQ(watch.Elapsed(), running);
  EXPECT_FLOAT_EQ(watch.TimeOfInitiation(), 0);
  EXPECT_TRUE(watch.Active());
}

}  // namespace timer_scheduler_test
