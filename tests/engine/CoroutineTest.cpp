/*
 * Runs coroutines on a behaviour and checks when they advance, stop or fail. The helper's routines
 * leave marks as they go, either times in two fields or lines in one static trace. The fixture
 * empties that trace and puts a helper on a new object for each test. A test then starts a routine
 * by name or by passing the coroutine itself, steps the application by frames or seconds, and
 * compares the marks or the error log with what should have run by then.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace coroutine_test {

using engine::Application;
using engine::Coroutine;
using engine::GameObject;

class Waiter : public engine::Behaviour {
  LANTERN_OBJECT(Waiter, engine::Behaviour)

  Coroutine WaitASecond() {
    started_at = engine::Time::time();
    co_await engine::WaitForSeconds(1.0f);
    finished_at = engine::Time::time();
  }
  Coroutine Count(int to) {
    for (int i = 0; i < to; ++i) {
      trace.push_back(name() + std::to_string(i));
      co_await engine::NextFrame();
    }
  }
  Coroutine Outer() {
    trace.push_back("outer begins");
    co_await Inner();
    trace.push_back("outer ends");
  }
  Coroutine Inner() {
    trace.push_back("inner begins");
    co_await engine::WaitForSeconds(0);
    trace.push_back("inner ends");
  }
  Coroutine StopsItself() {
    trace.push_back("before");
    // The stop does not cut the body short at this line: it runs on to the next co_await and is
    // not resumed from there, so the trace holds "before" alone.
    StopCoroutine("StopsItself");
    co_await engine::NextFrame();
    trace.push_back("never");
  }
  Coroutine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("broken routine");
  }

  float started_at = -1;
  // Negative means the wait has not ended, which the scaled time test relies on halfway through.
  float finished_at = -1;
  // Static so that helpers on different objects write to one list and their order can be compared.
  // It outlives a test, hence the clear in SetUp.
  static inline std::vector<std::string> trace;
};
// Only routines that tests start by name are registered. Outer and Throws are passed as
// coroutines, and Inner is awaited directly.
LANTERN_REGISTER(Waiter) {
  LANTERN_CALLABLE(WaitASecond);
  LANTERN_CALLABLE(Count);
  LANTERN_CALLABLE(StopsItself);
}

class CoroutineTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Waiter::trace.clear();
    go = GameObject::Create("w");
    waiter = go->AddComponent<Waiter>();
  }
  GameObject* go = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(CoroutineTest, StartedByNameWaitsOneSecondOfScaledTime) {
  engine::Time::SetTimeScale(0.5f);
  ASSERT_TRUE(waiter->StartCoroutine("WaitASecond"));
  Application::StepSeconds(1.5f);
  EXPECT_LT(waiter->finished_at, 0) << "1.5 s of real time is 0.75 s of scaled time";
  // Adds 0.3 s of scaled time, 1.05 s in all, so the wait of one second has ended.
  Application::StepSeconds(0.6f);
  EXPECT_GE(waiter->finished_at, 1.0f);
  EXPECT_LT(waiter->finished_at, 1.0f + 1.0f / 60);
}

TEST_F(CoroutineTest, DiesWithItsObjectsDeactivationButNotWithItsBehaviourDisabled) {
  // Starting runs the body to its first await, so w0 is recorded before any step. The two steps
  // add w1 and w2, the second while the behaviour is disabled.
  waiter->StartCoroutine("Count", engine::Value(10));
  Application::Step();
  waiter->SetEnabled(false);
  Application::Step();
  EXPECT_EQ(Waiter::trace.size(), 3u) << "disabled behaviours keep their coroutines";
  go->SetActive(false);
  // Activating the object again does not revive the routine: the trace stays at three entries
  // although Count had seven left.
  go->SetActive(true);
  Application::StepFrames(3);
  EXPECT_EQ(Waiter::trace.size(), 3u);
}

TEST_F(CoroutineTest, ReadyInTheSameFrameResumeInStartOrder) {
  // This object is created after the fixture's but its routine starts first, so v before w shows
  // that start order decides, not creation order.
  auto* other = GameObject::Create("v")->AddComponent<Waiter>();
  other->StartCoroutine("Count", engine::Value(2));
  waiter->StartCoroutine("Count", engine::Value(2));
  Application::StepFrames(2);
  EXPECT_EQ(Waiter::trace, (std::vector<std::string>{"v0", "w0", "v1", "w1"}));
}

TEST_F(CoroutineTest, AwaitingACoroutineRunsItToItsEnd) {
  waiter->StartCoroutine(waiter->Outer());
  EXPECT_EQ(Waiter::trace, (std::vector<std::string>{"outer begins", "inner begins"}));
  Application::Step();
  EXPECT_EQ(Waiter::trace.back(), "outer ends") << "a zero wait yields exactly one frame";
}

TEST_F(CoroutineTest, StopByNameFromInsideAndErrorsEndTheRoutineWithOneLine) {
  waiter->StartCoroutine("StopsItself");
  waiter->StartCoroutine(waiter->Throws());
  Application::StepFrames(3);
  EXPECT_EQ(Waiter::trace, std::vector<std::string>{"before"});
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("broken routine"));
}

TEST_F(CoroutineTest, StartingOnAnInactiveObjectFails) {
  go->SetActive(false);
  EXPECT_FALSE(waiter->StartCoroutine("Count", engine::Value(1)));
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace coroutine_test
