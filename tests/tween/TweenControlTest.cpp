/*
 * Drives the calls that pause, resume, stop and count running tweens, chosen by object, by kind
 * text, by name or without a filter. Two records are compared throughout: the registry of tables,
 * which the calls without an object go through, and the tween components on an object. They can
 * disagree for a while, since a stopped tween leaves the registry at once but its component lasts
 * until the frame ends, and a destroyed object leaves its tables behind. Frames last a quarter
 * second, and a tween spends its first frame beginning, so one second of waiting or running is
 * over in the fifth frame.
 */
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "tween/TweenProbe.h"

#include <functional>
#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using engine::Vector3;
using tween::HashtableTween;
using tween::TweenLoopKind;

class TweenControlTest : public TweenTest {
 protected:
  // A move and a rotate tween on one object, each long enough to run through the test.
  static GameObject* MovingAndTurning(const char* name = "Mover") {
    // Two tweens of different kinds on one object let a test act on one of them and see that the
    // other is left alone.
    GameObject* object = GameObject::Create(name);
    HashtableTween::TranslateTowards(object, Linear(HashtableTween::PairsToTable("position", Vector3(10, 0, 0), "time", 10)));
    HashtableTween::TurnTowards(object, Linear(HashtableTween::PairsToTable("rotation", Vector3(0, 90, 0), "time", 10)));
    return object;
  }
  static Hashtable Named(Hashtable t, const char* name) {
    t.Set("name", name);
    return t;
  }
  static Hashtable Delayed(float delay, TweenLoopKind loop = TweenLoopKind::None) {
    Hashtable t = FloatTable(0, 1, 1);
    t.Set("delay", delay);
    // The loop key is left out of the table for a tween that runs once, so that case goes through
    // the table's default.
    if (loop != TweenLoopKind::None) t.Set("loop", loop);
    return t;
  }
};

TEST_F(TweenControlTest, AKindTextPicksTweensByTheBeginningOfTheirKindAndMode) {
  struct Case {
    std::string_view kind, mode, text;
    bool matches;
  };
  // Kind and mode are joined and the text must be a beginning of the result, ignoring case. "turn"
  // and "to" give "turnto", which "turn" begins but the longer "turntoo" does not; "turn" and
  // "add" give "turnadd", which "turnto" does not match. An empty text matches any tween.
  const Case cases[] = {
      {"turn", "to", "turn", true},       {"turn", "add", "TURN", true},   {"turn", "to", "turnto", true},
      {"turn", "add", "turnto", false},   {"turn", "to", "turntoo", false}, {"translate", "by", "", true},
      {"translate", "by", "trans", true}, {"scale", "to", "turn", false},  {"oneshot", "", "oneshot", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + "/" + std::string(c.mode) + " by " + std::string(c.text));
    EXPECT_EQ(HashtableTween::KindMatches(c.kind, c.mode, c.text), c.matches);
  }
}

TEST_F(TweenControlTest, StoppingAndCountingByKindOnOneObject) {
  GameObject* object = MovingAndTurning();
  Application::Step();
  EXPECT_EQ(HashtableTween::Count(object, "translate"), 1);
  EXPECT_EQ(HashtableTween::Count(object, ""), 2);
  EXPECT_EQ(HashtableTween::Count(object, "TURN"), 1);
  // The joined text is "turnto", so the name of the starting method is too long to match.
  EXPECT_EQ(HashtableTween::Count(object, "turntowards"), 0);
  EXPECT_EQ(HashtableTween::Count(object), 2);
  EXPECT_EQ(HashtableTween::Count("turnto"), 1);
  EXPECT_EQ(HashtableTween::Count(), 2);

  HashtableTween::Stop(object, "TURN");
  // Gone from the registry at once; the component stays, and counts, to the end of the frame.
  EXPECT_EQ(HashtableTween::Count(), 1);
  EXPECT_EQ(HashtableTween::Count(object), 2);
  // This step lets the stopped component go, and the object's count catches up with the registry.
  Application::Step();
  EXPECT_EQ(HashtableTween::Count(object), 1);
  EXPECT_EQ(TweenOf(object)->kind, "translate");
  EXPECT_GT(object->transform()->position().x, 0.0f);
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TweenControlTest, StoppingByNameMatchesTheNameExactly) {
  GameObject* first = MakeProbe("First");
  GameObject* second = MakeProbe("Second");
  // Each object gets three tweens: one named "Door", one named "door" and one without a name, six
  // in all.
  for (GameObject* object : {first, second}) {
    HashtableTween::AnimateValue(object, Named(FloatTable(0, 1, 10), "Door"));
    HashtableTween::AnimateValue(object, Named(FloatTable(0, 1, 10), "door"));
    HashtableTween::AnimateValue(object, FloatTable(0, 1, 10));
  }
  Application::Step();
  // No name is not the empty name.
  HashtableTween::StopNamed("");
  EXPECT_EQ(HashtableTween::Count(), 6);
  // Case matters here, unlike in kind texts: one tween on each object goes, 6 - 2 = 4. The next
  // call is limited to the second object and takes one more.
  HashtableTween::StopNamed("Door");
  EXPECT_EQ(HashtableTween::Count(), 4);
  HashtableTween::StopNamed(second, "door");
  EXPECT_EQ(HashtableTween::Count(), 3);
  Application::Step();
  EXPECT_EQ(HashtableTween::Count(first), 2);
  EXPECT_EQ(HashtableTween::Count(second), 1);
  // The survivor has no name, yet its field reads as empty text. That is why stopping the empty
  // name above must not be decided by this field alone.
  EXPECT_EQ(TweenOf(second)->tweenName, "");
  EXPECT_TRUE(ProbeOf(first)->Of("complete").empty());
}

TEST_F(TweenControlTest, StoppingEverythingRetiresEveryTweenSilentlyAndEmptiesTheRegistry) {
  GameObject* first = MakeProbe("First");
  GameObject* second = MakeProbe("Second");
  for (GameObject* object : {first, second}) {
    HashtableTween::AnimateValue(object, FloatTable(0, 1, 10));
    HashtableTween::AnimateValue(object, FloatTable(5, 6, 10));
  }
  // A tween that went with its object leaves its table behind; it goes as well.
  GameObject* gone = MakeProbe("Gone");
  HashtableTween::AnimateValue(gone, FloatTable(0, 1, 10));
  Application::Step();
  GameObject::DestroyImmediate(gone);
  // Two tweens on each living object make four; the fifth is the table of the destroyed one.
  EXPECT_EQ(HashtableTween::Count(), 5);

  HashtableTween::Stop();
  EXPECT_EQ(HashtableTween::Count(), 0);
  // The extra frames give the stopped components time to leave, and would show a completion
  // callback if stopping caused one.
  Application::StepFrames(3);
  for (GameObject* object : {first, second}) {
    EXPECT_EQ(HashtableTween::Count(object), 0);
    EXPECT_TRUE(ProbeOf(object)->Of("complete").empty());
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(TweenControlTest, WithChildrenPausingAndResumingReachTheWholeTree) {
  GameObject* parent = MovingAndTurning("Parent");
  GameObject* child = GameObject::Create("Child");
  GameObject* grandchild = MovingAndTurning("Grandchild");
  // The middle object has no tweens of its own, so the calls below reach the grandchild only if
  // the walk goes on through an object with nothing to pause.
  child->transform()->SetParent(parent->transform());
  grandchild->transform()->SetParent(child->transform());
  Application::StepFrames(2);

  // Without the children flag the pause stays on the parent, and the grandchild's tweens keep
  // running.
  HashtableTween::Pause(parent);
  EXPECT_TRUE(grandchild->GetComponent<HashtableTween>()->enabled());
  HashtableTween::Pause(parent, "turn", true);
  for (HashtableTween* t : grandchild->GetComponents<HashtableTween>()) EXPECT_EQ(t->paused, t->kind == "turn") << t->kind;
  // The grandchild's rotate tween is already paused from the call before. Pausing it again has to
  // leave it paused while the move tween joins it.
  HashtableTween::Pause(parent, true);
  const Vector3 held = grandchild->transform()->position();
  Application::StepFrames(4);
  EXPECT_EQ(grandchild->transform()->position(), held);
  for (HashtableTween* t : grandchild->GetComponents<HashtableTween>()) EXPECT_FALSE(t->enabled());

  // Resuming by kind wakes the move tween alone; the rotate tween stays disabled until the call
  // without arguments, which goes through the registry.
  HashtableTween::Resume(parent, "translate", true);
  Application::Step();
  EXPECT_NE(grandchild->transform()->position(), held);
  for (HashtableTween* t : grandchild->GetComponents<HashtableTween>()) EXPECT_EQ(t->enabled(), t->kind == "translate");
  HashtableTween::Resume();
  for (GameObject* object : {parent, grandchild})
    for (HashtableTween* t : object->GetComponents<HashtableTween>()) EXPECT_TRUE(t->enabled() && !t->paused);
}

TEST_F(TweenControlTest, APausedWaitResumesForTheRestOfItsDelayAndBeginsOnce) {
  GameObject* probe = MakeProbe();
  HashtableTween::AnimateValue(probe, Delayed(3));
  Application::StepFrames(5);  // one second of the wait
  HashtableTween::Pause(probe);
  // The first frame starts the wait and four more use up one second, so 3 - 1 = 2 seconds remain.
  // The configured delay has to keep its 3, since it is a separate value from the rest of this
  // wait.
  EXPECT_FLOAT_EQ(TweenOf(probe)->remainingWait, 2);
  EXPECT_FLOAT_EQ(TweenOf(probe)->delay, 3);
  // Two seconds pass while paused, just enough for the original wait to run out if the pause had
  // not stopped it.
  Application::StepFrames(8);
  EXPECT_TRUE(ProbeOf(probe)->events.empty());

  const float resumedAt = engine::Time::time();
  HashtableTween::Resume(probe);
  // Five seconds cover the remaining wait of two and the run of one. A single start shows that the
  // interrupted wait did not begin the tween a second time, and the tolerance allows one frame of
  // rounding.
  Application::StepFrames(20);
  const auto starts = ProbeOf(probe)->Of("start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NEAR(starts[0]->time - resumedAt, 2.0f, 0.26f);
  EXPECT_EQ(ProbeOf(probe)->Of("complete").size(), 1u);
}

TEST_F(TweenControlTest, APausedLoopStillWaitsItsWholeDelayBeforeLaterCycles) {
  struct Case {
    const char* what;
    int pauseAtFrame;  // running from frame 6 to 10, waiting to repeat from 10 to 14
  };
  // One cycle takes two seconds, one waiting and one running. The first pause falls inside a run,
  // the second one frame into the wait that follows it.
  const Case cases[] = {{"paused while running", 7}, {"paused while waiting to repeat", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* probe = MakeProbe();
    HashtableTween::AnimateValue(probe, Delayed(1, TweenLoopKind::Restart));
    Application::StepFrames(c.pauseAtFrame);
    HashtableTween::Pause(probe);
    const size_t updates = ProbeOf(probe)->Of("update").size();
    Application::StepFrames(8);
    // No value is delivered during the pause, even in the case whose wait runs out in the middle
    // of it.
    EXPECT_EQ(ProbeOf(probe)->Of("update").size(), updates);
    HashtableTween::Resume(probe);
    // Six seconds are enough to finish at least three cycles in both cases, so at least two waits
    // between cycles can be measured.
    Application::StepFrames(24);

    const auto starts = ProbeOf(probe)->Of("start");
    const auto completes = ProbeOf(probe)->Of("complete");
    ASSERT_GE(completes.size(), 3u);
    // The loop below reads a start for each completion after the first, so there must be at least
    // as many starts.
    ASSERT_GE(starts.size(), completes.size());
    // Every cycle waited its whole delay; one whose wait was under way at the pause began on time.
    for (size_t i = 1; i < completes.size(); ++i)
      EXPECT_NEAR(starts[i]->time - completes[i - 1]->time, 1.0f, 0.01f) << "cycle " << i;
    GameObject::DestroyImmediate(probe);
    // Destroying the object leaves its table in the registry, and the next case has to begin
    // without it.
    HashtableTween::registry.Clear();
  }
}

TEST_F(TweenControlTest, AMissingObjectOrTextIsOneWarningAndNothingElse) {
  GameObject* object = MovingAndTurning();
  GameObject* destroyed = GameObject::Create("Destroyed");
  GameObject::DestroyImmediate(destroyed);
  // A typed null selects the overloads that take a text, just as the casts below select those that
  // take an object.
  const char* none = nullptr;
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"pause no object", [] { HashtableTween::Pause(static_cast<GameObject*>(nullptr)); }},
      {"pause a destroyed object", [&] { HashtableTween::Pause(destroyed, true); }},
      {"pause no kind", [&] { HashtableTween::Pause(object, none); }},
      {"resume no kind", [&] { HashtableTween::Resume(none); }},
      {"stop no object", [&] { HashtableTween::Stop(static_cast<GameObject*>(nullptr), "turn", true); }},
      {"stop no kind", [&] { HashtableTween::Stop(none); }},
      {"stop no name", [&] { HashtableTween::StopNamed(object, none); }},
      {"count no object", [] { EXPECT_EQ(HashtableTween::Count(static_cast<GameObject*>(nullptr)), 0); }},
      {"count no kind", [&] { EXPECT_EQ(HashtableTween::Count(object, none), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    c.call();
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    // One line in total, and that one a warning, rules out further errors or messages from the
    // same call.
    EXPECT_EQ(log.lines().size(), 1u);
  }
  Application::Step();
  // A missing kind must not be taken for the empty text, which would match both tweens: they are
  // still there and still enabled.
  EXPECT_EQ(HashtableTween::Count(object), 2);
  for (HashtableTween* t : object->GetComponents<HashtableTween>()) EXPECT_TRUE(t->enabled());
}

TEST_F(TweenControlTest, RegistryFormsPassOverTablesWhoseObjectIsGone) {
  GameObject* gone = MovingAndTurning("Gone");
  GameObject* kept = MovingAndTurning("Kept");
  Application::Step();
  GameObject::DestroyImmediate(gone);
  log.Clear();
  HashtableTween::Pause();
  // The move tween is resumed and the rotate tween paused a second time. Tables of the destroyed
  // object match these texts too, and have to be skipped without a log line.
  HashtableTween::Resume("translate");
  HashtableTween::Pause("turn");
  // Counting does not skip: the destroyed object's rotate table is counted along with the kept
  // one.
  EXPECT_EQ(HashtableTween::Count("turn"), 2);
  HashtableTween::Stop("turn");
  HashtableTween::StopNamed("nothing");
  EXPECT_EQ(log.lines().size(), 0u);
  // The gone object's tables stay; the kept object's rotate tween has left.
  EXPECT_EQ(HashtableTween::Count(), 3);
  Application::Step();
  EXPECT_EQ(HashtableTween::Count(kept), 1);
  // The move tween was paused with the rest and then resumed by kind, and stopping its neighbour
  // did not disable it.
  EXPECT_TRUE(TweenOf(kept)->enabled());
}

}  // namespace
}  // namespace tween_test
