#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "tween/TweenProbe.h"
#include "tween/TweenTestAccess.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace tween_test {
namespace {

using engine::Application;
using engine::GameObject;
using engine::Hashtable;
using tween::HashtableTween;
using tween::HashtableTweenTestAccess;
using tween::TweenLoopKind;
using Script = std::vector<std::string>;

// Writes each update it hears into a transcript that the test keeps, so that the transcript can
// be read after the witness is gone. One that adds, adds a witness behind itself when it first
// hears the message.
class UpdateWitness : public engine::Behaviour {
  LANTERN_OBJECT(UpdateWitness, engine::Behaviour)
  void OnTweenUpdate(engine::Value value) {
    transcript->push_back(fmt::format("{} {}", name, value.As<float>()));
    if (adds && added == nullptr) added = Add(*gameObject(), name + "+", false, *transcript);
  }
  static UpdateWitness* Add(GameObject& object, std::string name, bool adds, std::vector<std::string>& transcript) {
    auto* w = object.AddComponent<UpdateWitness>();
    w->name = std::move(name);
    w->adds = adds;
    w->transcript = &transcript;
    return w;
  }
  std::string name;
  bool adds = false;
  UpdateWitness* added = nullptr;
  std::vector<std::string>* transcript = nullptr;
};
LANTERN_REGISTER(UpdateWitness) { LANTERN_CALLABLE(OnTweenUpdate); }

class TweenLifecycleTest : public TweenTest {
 protected:
  // A probe tween reports its start only: it hands no value on.
  static Hashtable ProbeTable(float time) {
    return HashtableTween::PairsToTable("from", 0, "to", 1, "time", time, "startcall", TweenProbe::kStart);
  }
};

TEST_F(TweenLifecycleTest, OneCycleStartsStepsFromZeroToOneRetiresThenCompletes) {
  GameObject* probe = MakeProbe();
  HashtableTween::AnimateValue(probe, FloatTable(0, 1, 1));
  EXPECT_TRUE(ProbeOf(probe)->events.empty());

  Application::StepFrames(6);
  const auto& events = ProbeOf(probe)->events;
  EXPECT_EQ(ProbeOf(probe)->Script(),
            (Script{"start", "update 0", "update 0.25", "update 0.5", "update 0.75", "update 1", "complete"}));
  // The start message comes from the start message of the component, before its first update.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].frame, 1);
  EXPECT_EQ(events[1].frame, 1);
  // Retired before the completion message; gone at the end of that frame.
  EXPECT_EQ(events.back().registered, 0);
  EXPECT_EQ(events.back().frame, 5);
  EXPECT_EQ(TweenOf(probe), nullptr);
}

TEST_F(TweenLifecycleTest, AZeroDurationCycleEndsAfterItsFirstStep) {
  for (float timeScale : {1.0f, 0.0f}) {
    SCOPED_TRACE(timeScale);
    engine::Time::SetTimeScale(timeScale);
    GameObject* probe = MakeProbe();
    HashtableTween::AnimateValue(probe, FloatTable(0, 1, 0));
    Application::StepFrames(3);
    EXPECT_EQ(ProbeOf(probe)->Script(), (Script{"start", "update 0", "update 1", "complete"}));
    EXPECT_EQ(Registered(), 0);
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenLifecycleTest, PingPongWaitsItsDelayBeforeEveryCycleAndNeverRetires) {
  GameObject* probe = MakeProbe();
  Hashtable t = FloatTable(0, 1, 1);
  t.Set("delay", 1);
  t.Set("loop", TweenLoopKind::PingPong);
  HashtableTween::AnimateValue(probe, t);
  Application::StepFrames(40);

  const Script forth{"start", "update 0", "update 0.25", "update 0.5", "update 0.75", "update 1", "complete"};
  const Script back{"start", "update 1", "update 0.75", "update 0.5", "update 0.25", "update 0", "complete"};
  Script expected;
  for (const Script* cycle : {&forth, &back, &forth}) expected.insert(expected.end(), cycle->begin(), cycle->end());
  Script script = ProbeOf(probe)->Script();
  ASSERT_GE(script.size(), expected.size());
  script.resize(expected.size());
  EXPECT_EQ(script, expected);

  const auto starts = ProbeOf(probe)->Of("start");
  const auto completes = ProbeOf(probe)->Of("complete");
  ASSERT_GE(starts.size(), 3u);
  EXPECT_NEAR(starts[0]->time, 1.25f, 0.26f);
  for (size_t i = 1; i < 3; ++i) EXPECT_NEAR(starts[i]->time - completes[i - 1]->time, 1.0f, 0.26f) << "cycle " << i;
  EXPECT_EQ(Registered(), 1);
  EXPECT_NE(TweenOf(probe), nullptr);
}

TEST_F(TweenLifecycleTest, RestartStepsBackToTheStartBeforeTheCompletionMessage) {
  GameObject* probe = MakeProbe();
  Hashtable t = FloatTable(0, 1, 1);
  t.Set("loop", "restart");
  HashtableTween::AnimateValue(probe, t);
  Application::StepFrames(7);

  EXPECT_EQ(ProbeOf(probe)->Script(), (Script{"start", "update 0", "update 0.25", "update 0.5", "update 0.75",
                                              "update 1", "start", "complete", "update 0", "update 0.25"}));
  const auto completes = ProbeOf(probe)->Of("complete");
  ASSERT_EQ(completes.size(), 1u);
  EXPECT_EQ(completes[0]->handedOn.As<float>(), 0.0f);
  EXPECT_EQ(Registered(), 1);
}

TEST_F(TweenLifecycleTest, AnEqualNewcomerWithdrawsAndADifferentOneReplaces) {
  HashtableTweenTestAccess::ProbeKind probeKind;
  struct Case {
    const char* what;
    float secondTime;
    bool valueTweenFirst;
    bool firstRunsOn;
    bool secondRuns;
  };
  const Case cases[] = {
      {"equal tables", 1, false, true, false},
      {"another time", 2, false, false, true},
      {"a value tween ends the scan", 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* probe = MakeProbe();
    if (c.valueTweenFirst) HashtableTween::AnimateValue(probe, FloatTable(0, 1, 10));
    HashtableTweenTestAccess::Enlist(probe, ProbeTable(1));
    Application::Step();
    HashtableTween* first = probe->GetComponents<HashtableTween>().back();
    HashtableTweenTestAccess::Enlist(probe, ProbeTable(c.secondTime));
    HashtableTween* second = probe->GetComponents<HashtableTween>().back();
    const Hashtable firstTable = first->args;
    const Hashtable secondTable = second->args;
    const size_t startsBefore = ProbeOf(probe)->Of("start").size();
    Application::Step();

    // The newcomer always begins, so its start message goes out.
    EXPECT_EQ(ProbeOf(probe)->Of("start").size(), startsBefore + 1);
    EXPECT_EQ(HashtableTween::registry.Contains(firstTable), c.firstRunsOn);
    EXPECT_EQ(HashtableTween::registry.Contains(secondTable), c.secondRuns);
    EXPECT_EQ(static_cast<int>(probe->GetComponents<HashtableTween>().size()),
              (c.valueTweenFirst ? 1 : 0) + (c.firstRunsOn ? 1 : 0) + (c.secondRuns ? 1 : 0));
    EXPECT_EQ(log.ErrorCount(), 0);
    GameObject::DestroyImmediate(probe);
    HashtableTween::registry.Clear();
  }
}

TEST_F(TweenLifecycleTest, ARealTimeTweenCountsItsDelayOnItsFirstStep) {
  GameObject* scaled = MakeProbe("Scaled");
  GameObject* real = MakeProbe("Real");
  Hashtable t = FloatTable(0, 1, 10);
  t.Set("delay", 2);
  HashtableTween::AnimateValue(scaled, t.Clone());
  t.Set("realtime", true);
  HashtableTween::AnimateValue(real, t);

  while (ProbeOf(real)->Of("update").empty()) Application::Step();
  EXPECT_FLOAT_EQ(TweenOf(scaled)->elapsed, 0.25f);
  EXPECT_NEAR(TweenOf(real)->elapsed - TweenOf(scaled)->elapsed, 2.0f, 0.26f);
}

TEST_F(TweenLifecycleTest, APreparationOrStepThatThrowsRetiresTheTweenAfterItsErrorLine) {
  struct Case {
    const char* what;
    void (*entry)(GameObject*, Hashtable);
    Hashtable table;
    Script script;
  };
  const Case cases[] = {
      {"begin", &HashtableTween::ResizeBy, HashtableTween::PairsToTable("amount", 2), Script{"start"}},
      // Begun by the wait routine, not by the start message.
      {"begin after a delay", &HashtableTween::ResizeBy, HashtableTween::PairsToTable("amount", 2, "delay", 0.5f),
       Script{"start"}},
      {"step", &HashtableTween::TranslateTowards,
       HashtableTween::PairsToTable("path", engine::Array<engine::Vector3>{{0, 0, 0}, {0, 0, 4}}, "alignwithpath",
                                    std::string("yes")),
       Script{"start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.Clear();
    GameObject* probe = MakeProbe();
    Hashtable t = c.table;
    t.Set("startcall", TweenProbe::kStart);
    t.Set("updatecall", TweenProbe::kUpdate);
    t.Set("completecall", TweenProbe::kComplete);
    c.entry(probe, t);
    Application::StepFrames(6);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(ProbeOf(probe)->Script(), c.script);
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(TweenOf(probe), nullptr);
    GameObject::DestroyImmediate(probe);
  }
}

TEST_F(TweenLifecycleTest, EachCallbackGoesToItsOwnReceiverWithItsArgument) {
  GameObject* carrier = MakeProbe("Carrier");
  GameObject* listener = MakeProbe("Listener");
  Hashtable t = FloatTable(0, 1, 0);
  t.Set("completecalltarget", listener);
  t.Set("startcallarg", 7);
  t.Set("startcall", "OnTweenUpdate");
  HashtableTween::AnimateValue(carrier, t);
  Application::StepFrames(3);
  EXPECT_EQ(ProbeOf(carrier)->Script(), (Script{"update 7", "update 0", "update 1"}));
  EXPECT_EQ(ProbeOf(listener)->Script(), (Script{"complete"}));
}

TEST_F(TweenLifecycleTest, ACallbackNameThatIsNoTextRemovesTheComponentAndLeavesItsTable) {
  GameObject* probe = MakeProbe();
  Hashtable t = FloatTable(0, 1, 1);
  t.Set("updatecall", 5);
  HashtableTween::AnimateValue(probe, t);
  Application::StepFrames(3);
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("'updatecall'"));
  EXPECT_EQ(TweenOf(probe), nullptr);
  EXPECT_EQ(Registered(), 1);
  EXPECT_EQ(ProbeOf(probe)->Script(), (Script{"start"}));
}

TEST_F(TweenLifecycleTest, ATweenDestroyedWithoutRetiringLeavesItsTableListed) {
  GameObject* probe = MakeProbe();
  HashtableTween::AnimateValue(probe, FloatTable(0, 1, 1));
  Application::Step();
  GameObject::Destroy(TweenOf(probe));
  Application::StepFrames(6);
  EXPECT_EQ(TweenOf(probe), nullptr);
  EXPECT_EQ(Registered(), 1);
  EXPECT_TRUE(ProbeOf(probe)->Of("complete").empty());
}

// The table is read at every message: a message renamed, sent elsewhere or dropped is heard so
// from the next step, also after keys in front of the callback keys have gone or come.
TEST_F(TweenLifecycleTest, ATableChangedWhileItsTweenRunsIsReadAsItIsAtEveryStep) {
  GameObject* probe = MakeProbe();
  GameObject* listener = MakeProbe("Listener");
  // Eight steps of an eighth.
  HashtableTween::AnimateValue(probe, FloatTable(0, 1, 2));
  Application::Step();
  Hashtable args = TweenOf(probe)->args;
  // Every later key moves one place forward.
  args.Remove("from");
  Application::Step();
  args.Set("updatecalltarget", listener);
  Application::Step();
  // A method without a parameter takes the message without the value.
  args.Set("updatecall", TweenProbe::kStart);
  Application::Step();
  args.Remove("updatecalltarget");
  args.Set("updatecall", TweenProbe::kUpdate);
  Application::Step();
  args.Remove("updatecall");
  args.Set("completecalltarget", listener);
  Application::StepFrames(6);
  EXPECT_EQ(ProbeOf(probe)->Script(), (Script{"start", "update 0", "update 0.125", "update 0.5"}));
  EXPECT_EQ(ProbeOf(listener)->Script(), (Script{"update 0.25", "start", "complete"}));
  // The value is written into the table wherever its key has moved to.
  for (const TweenProbe::Event* e : ProbeOf(probe)->Of("update")) EXPECT_TRUE(e->handedOn.Equals(e->value));
  EXPECT_EQ(TweenOf(probe), nullptr);
}

// The update message reaches the behaviours the receiver has when it is sent, in their order: one
// added hears the next message (also one added by a receiver while the message is under way), a
// disabled one still hears it, a destroyed one no more.
TEST_F(TweenLifecycleTest, AReceiverThatGainsOrLosesAComponentIsHeardWithWhatItHasAtEachMessage) {
  GameObject* object = GameObject::Create("Receiver");
  std::vector<std::string> heard;
  UpdateWitness* a = UpdateWitness::Add(*object, "a", false, heard);
  HashtableTween::AnimateValue(object, FloatTable(0, 1, 2));
  Application::Step();
  UpdateWitness* b = UpdateWitness::Add(*object, "b", true, heard);
  Application::Step();
  ASSERT_NE(b->added, nullptr);
  b->added->SetEnabled(false);
  Application::Step();
  GameObject::DestroyImmediate(a);
  Application::Step();
  // Removed at the end of the next frame, so it hears that frame's message.
  GameObject::Destroy(b);
  Application::StepFrames(2);
  EXPECT_EQ(heard, (Script{"a 0", "a 0.125", "b 0.125", "a 0.25", "b 0.25", "b+ 0.25", "b 0.375", "b+ 0.375", "b 0.5",
                           "b+ 0.5", "b+ 0.625"}));
}

// A receiver named by the table and destroyed while the tween runs is missed at the next step:
// each step then ends with the engine's missing-reference error, and nothing more is sent.
TEST_F(TweenLifecycleTest, AReceiverDestroyedWhileItsTweenRunsEndsEachLaterStepWithTheMissingReferenceError) {
  GameObject* carrier = MakeProbe("Carrier");
  GameObject* listener = MakeProbe("Listener");
  Hashtable t = FloatTable(0, 1, 2);
  t.Set("updatecalltarget", listener);
  HashtableTween::AnimateValue(carrier, t);
  Application::StepFrames(2);
  const Script heard = ProbeOf(listener)->Script();
  GameObject::Destroy(listener);
  // Gone at the end of this frame, so it still hears this step.
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 0);
  Application::StepFrames(3);
  EXPECT_EQ(heard, (Script{"update 0", "update 0.125"}));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 3);
  EXPECT_TRUE(log.Contains("'updatecalltarget'"));
  EXPECT_EQ(ProbeOf(carrier)->Script(), (Script{"start"}));
  ASSERT_NE(TweenOf(carrier), nullptr);
  EXPECT_TRUE(TweenOf(carrier)->running);
}

TEST_F(TweenLifecycleTest, RunningMovesKicksAndJittersWithAnAimKeepFacingItAfterEveryUpdate) {
  struct Case {
    std::string_view kind;
    bool faces;
  };
  const Case cases[] = {
      {tween::TweenKinds::kTranslate, true}, {tween::TweenKinds::kKick, true}, {tween::TweenKinds::kJitter, true},
      {HashtableTweenTestAccess::kProbeKind, false}, {tween::TweenKinds::kScale, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    HashtableTweenTestAccess::ProbeKind kind(c.kind);
    GameObject* object = GameObject::Create("Mover");
    Hashtable t = ProbeTable(2);
    t.Set("aimtarget", engine::Vector3(10, 0, 0));
    HashtableTweenTestAccess::Enlist(object, t, c.kind);
    Application::StepFrames(4);
    const float yaw = object->transform()->eulerAngles().y;
    if (c.faces) {
      EXPECT_GT(yaw, 45.0f);
      EXPECT_LT(yaw, 90.5f);
    } else {
      EXPECT_EQ(yaw, 0.0f);
    }
    // Once the tween has finished the object turns no more.
    Application::StepFrames(6);
    EXPECT_EQ(TweenOf(object), nullptr);
    const float done = object->transform()->eulerAngles().y;
    Application::StepFrames(4);
    EXPECT_EQ(object->transform()->eulerAngles().y, done);
    GameObject::DestroyImmediate(object);
  }
}

}  // namespace
}  // namespace tween_test
