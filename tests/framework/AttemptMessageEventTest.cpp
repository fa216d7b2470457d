/*
 * Contrasts two kinds of event bound through a hub: attempts, which have a single answering
 * handler, and messages, which run every handler in turn. Each test attaches probes to the hub,
 * fires an event and reads the shared call list to see who ran. Defaults matter throughout: an
 * unbound attempt says yes, and an unbound message with a result returns 0. Rebinding, detaching
 * and empty method names are checked on top of that.
 */
#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"

#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "framework/EventHub.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace attempt_message_test {

using framework::AttemptEvent;
using framework::EventHub;
using framework::HubEvent;
using framework::MessageEvent;
using framework::ResultMessageEvent;
using framework::TypedAttemptEvent;
using framework::TypedMessageEvent;
using ::testing::ElementsAre;

// Static, so entries survive from test to test until SetUp clears them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Each method name ends in the name of a hub field, which is how AttachListener pairs them. The
// parameter and result types follow the event's template arguments.
class CallProbe : public engine::Behaviour {
  LANTERN_OBJECT(CallProbe, engine::Behaviour)
  std::string tag = "?";
  bool answer = false;
  int count = 0;
  bool OnAttempt_Fire() {
    Calls().push_back(tag + ".fire");
    return answer;
  }
  bool OnAttempt_AddItem(engine::Value item) {
    Calls().push_back(tag + ".add " + item.ToString());
    return answer;
  }
  void OnMessage_Stop() { Calls().push_back(tag + ".stop"); }
  // Cut to a whole number, so 12 is recorded as "fall 12" without decimals.
  void OnMessage_FallImpact(float impact) { Calls().push_back(tag + ".fall " + std::to_string(static_cast<int>(impact))); }
  int OnMessage_ItemCount(std::string name) {
    Calls().push_back(tag + ".count " + name);
    return count;
  }
};
LANTERN_REGISTER(CallProbe) {
  LANTERN_CALLABLE(OnAttempt_Fire);
  LANTERN_CALLABLE(OnAttempt_AddItem);
  LANTERN_CALLABLE(OnMessage_Stop);
  LANTERN_CALLABLE(OnMessage_FallImpact);
  LANTERN_CALLABLE(OnMessage_ItemCount);
}

// A component with no handler on any of the hub's events.
class SilentProbe : public engine::Behaviour {
  // Used to show that detaching a component without handlers disturbs nobody else's.
  LANTERN_OBJECT(SilentProbe, engine::Behaviour)
};
LANTERN_REGISTER(SilentProbe) {}

class CallProbeHub : public EventHub {
  LANTERN_OBJECT(CallProbeHub, EventHub)
  HubEvent<AttemptEvent> Fire;
  // A Value argument lets one event be tried with a number, a string or nothing at all.
  HubEvent<TypedAttemptEvent<engine::Value>> AddItem;
  HubEvent<MessageEvent> Stop;
  HubEvent<TypedMessageEvent<float>> FallImpact;
  // The argument type comes first, the result type second.
  HubEvent<ResultMessageEvent<std::string, int>> ItemCount;
};
LANTERN_REGISTER(CallProbeHub) {
  LANTERN_FIELD(Fire);
  LANTERN_FIELD(AddItem);
  LANTERN_FIELD(Stop);
  LANTERN_FIELD(FallImpact);
  LANTERN_FIELD(ItemCount);
}

class AttemptMessageTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
    root = engine::GameObject::Create("Player");
    hub = root->AddComponent<CallProbeHub>();
  }
  // Only adds the component. Tests attach it themselves, because the order of attaching decides
  // who answers or runs first.
  CallProbe* Probe(const std::string& tag, bool answer = false) {
    auto* p = root->AddComponent<CallProbe>();
    p->tag = tag;
    p->answer = answer;
    return p;
  }
  engine::GameObject* root = nullptr;
  CallProbeHub* hub = nullptr;
};

TEST_F(AttemptMessageTest, NothingBoundIsHarmless) {
  EXPECT_TRUE(hub->Fire->Try());  // an unguarded attempt goes ahead
  EXPECT_TRUE(hub->AddItem->Try(engine::Value(std::string("Key"))));
  hub->Stop->Send();
  hub->FallImpact->Send(3);
  EXPECT_EQ(hub->ItemCount->Send("Key"), 0);
  EXPECT_EQ(hub->FallImpact->ArgumentType().id, typeid(float));
  EXPECT_EQ(hub->ItemCount->ResultType().id, typeid(int));
  // The sum covers plain logs, warnings and errors, so firing unbound events has to be silent.
  EXPECT_EQ(log.Count(engine::LogType::Log) + log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

// The last component bound answers alone; detaching it gives the attempt back to the default,
// not to the one before. Only the typed attempt reports the replacement.
TEST_F(AttemptMessageTest, AnAttemptHasOneAnswerTheLastBound) {
  // The default answer is true, so a probe that says false proves that its handler is the one
  // answering.
  auto* first = Probe("first", false);
  hub->AttachListener(first);
  EXPECT_FALSE(hub->Fire->Try());
  EXPECT_FALSE(hub->AddItem->Try(engine::Value(1)));
  // Taking the place of the default is not reported as a replacement.
  EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

  auto* second = Probe("second", true);
  hub->AttachListener(second);
  Calls().clear();
  EXPECT_TRUE(hub->Fire->Try());
  EXPECT_TRUE(hub->AddItem->Try(engine::Value(std::string("Key"))));
  // Nothing from the first probe appears, so it was replaced and not merely outvoted.
  EXPECT_THAT(Calls(), ElementsAre("second.fire", "second.add Key"));
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ElementsAre(std::string(TypedAttemptEvent<engine::Value>::kReplacedLead) + "AddItem" +
                          TypedAttemptEvent<engine::Value>::kReplacedTail));

  hub->DetachListener(root->AddComponent<SilentProbe>());  // owns nothing: nothing changes
  EXPECT_TRUE(hub->Fire->Try());
  EXPECT_EQ(hub->Fire->Try.MethodName(), "OnAttempt_Fire");

  // Detaching compares the current handler's owner, so a component that was replaced earlier
  // cannot remove its successor.
  hub->DetachListener(first);  // no longer owns the handler: nothing changes
  EXPECT_EQ(hub->Fire->Try.TargetObject(), second);

  // Changed to false before detaching, so the true results below can only come from the default.
  second->answer = false;
  hub->DetachListener(second);
  Calls().clear();
  EXPECT_TRUE(hub->Fire->Try());
  EXPECT_TRUE(hub->AddItem->Try(engine::Value()));
  EXPECT_TRUE(Calls().empty());  // the first component's handler is not restored
}

TEST_F(AttemptMessageTest, ATypedAttemptWarnsEvenWhenTheSameComponentBindsAgain) {
  auto* p = Probe("p", true);
  hub->AttachListener(p);
  // The second attach finds a handler in place, and the warning does not ask whether it belongs to
  // the same component.
  hub->AttachListener(p);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
  TypedAttemptEvent<engine::Value>& add = *hub->AddItem;
  // The replacement is reported before the name is looked at, so the count goes up although the
  // old handler stays bound.
  add.Register(p, "", 0);  // an empty name: the warning, then nothing
  EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
  EXPECT_EQ(add.Try.MethodName(), "OnAttempt_AddItem");
}

TEST_F(AttemptMessageTest, AMessageReachesEveryListenerInBindOrder) {
  auto* a = Probe("a");
  auto* b = Probe("b");
  auto* c = Probe("c");
  for (auto* p : {a, b, c}) hub->AttachListener(p);
  hub->Stop->Send();
  // All stop entries precede the fall entries, since each Send finishes its handlers before it
  // returns.
  hub->FallImpact->Send(12);
  EXPECT_THAT(Calls(), ElementsAre("a.stop", "b.stop", "c.stop", "a.fall 12", "b.fall 12", "c.fall 12"));

  Calls().clear();
  // Taking out the middle listener keeps the order of the others.
  hub->DetachListener(b);
  hub->Stop->Send();
  hub->FallImpact->Send(2);
  EXPECT_THAT(Calls(), ElementsAre("a.stop", "c.stop", "a.fall 2", "c.fall 2"));
}

TEST_F(AttemptMessageTest, AResultMessageRunsEveryHandlerAndReturnsTheLastAnswer) {
  auto* a = Probe("a");
  auto* b = Probe("b");
  a->count = 4;
  b->count = 9;
  hub->AttachListener(a);
  hub->AttachListener(b);
  // The result is the last handler's 9, neither the first one's 4 nor the sum, although both
  // handlers ran.
  EXPECT_EQ(hub->ItemCount->Send("Battery"), 9);
  EXPECT_THAT(Calls(), ElementsAre("a.count Battery", "b.count Battery"));
  hub->DetachListener(b);
  EXPECT_EQ(hub->ItemCount->Send("Battery"), 4);
}

TEST_F(AttemptMessageTest, TypedMessagesIgnoreAnEmptyMethodName) {
  auto* p = Probe("p");
  TypedMessageEvent<float>& fall = *hub->FallImpact;
  // Unlike the typed attempt, a message drops an empty name without logging anything.
  fall.Register(p, "", 0);
  hub->ItemCount->Register(p, "", 0);
  // The one remaining entry is the default.
  EXPECT_EQ(fall.Send.Count(), 1u);
  EXPECT_EQ(hub->ItemCount->Send.Count(), 1u);
  EXPECT_EQ(log.ErrorCount(), 0);
}

}  // namespace attempt_message_test
