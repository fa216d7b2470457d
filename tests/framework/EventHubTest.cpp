/*
 * Attaches components to small probe hubs and fires the hubs' events to see which handlers get
 * bound, in what order and with what log output. A handler is found by its registered name, a
 * prefix plus the name of a hub member, so OnMessage_Ping answers the Send of Ping. The listeners
 * append strings to the list behind Calls(), and the tests read from it who ran and in what order.
 * Events exist once the hub has woken; an attach made earlier is queued until then.
 */
#include "framework/EventHub.h"
#include "framework/HubEventReport.h"
#include "framework/ActivityEvent.h"
#include "framework/AttemptEvent.h"
#include "framework/MessageEvent.h"
#include "framework/PropertyEvent.h"

#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace hub_test {

using framework::ActivityEvent;
using framework::AttemptEvent;
using framework::MessageEvent;
using framework::PropertyEvent;
using framework::TypedMessageEvent;
using framework::EventHub;
using framework::HubEvent;

// Handlers and tests share this list, and it lives as long as the process, so the fixture has to
// empty it or a test would see the entries of the one before.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class ProbeHub : public EventHub {
  LANTERN_OBJECT(ProbeHub, EventHub)
  HubEvent<ActivityEvent> Jump;
  HubEvent<PropertyEvent<float>> Health;
  HubEvent<MessageEvent> Ping;
  HubEvent<AttemptEvent> Fire;
  HubEvent<TypedMessageEvent<int>> Count;
};
// The order of these lines matters: the index test expects its keys in this order, and the report
// lists Ping before Count.
LANTERN_REGISTER(ProbeHub) {
  LANTERN_FIELD(Jump);
  LANTERN_FIELD(Health);
  LANTERN_FIELD(Ping);
  LANTERN_FIELD(Fire, Private);
  LANTERN_FIELD(Count);
}

// A hub of a hub: the derived class's members come first.
class DerivedProbeHub : public ProbeHub {
  LANTERN_OBJECT(DerivedProbeHub, ProbeHub)
  HubEvent<MessageEvent> Extra;
};
LANTERN_REGISTER(DerivedProbeHub) { LANTERN_FIELD(Extra); }

class EmptyProbeHub : public EventHub {
  LANTERN_OBJECT(EmptyProbeHub, EventHub)
};
LANTERN_REGISTER(EmptyProbeHub) {}

// The int is registered ahead of Ping, so the hub first meets a member it can't turn into an event
// and must still go on to create Ping.
class MixedProbeHub : public EventHub {
  LANTERN_OBJECT(MixedProbeHub, EventHub)
  int notAnEvent = 0;
  HubEvent<MessageEvent> Ping;
};
LANTERN_REGISTER(MixedProbeHub) {
  LANTERN_FIELD(notAnEvent);
  LANTERN_FIELD(Ping);
}

// Records its label for every message, start and count it gets.
class PingListener : public engine::Behaviour {
  LANTERN_OBJECT(PingListener, engine::Behaviour)
  std::string label;
  void OnMessage_Ping() { Calls().push_back(label); }
  void OnStart_Jump() { Calls().push_back(label + ":start"); }
  void OnMessage_Count(const int& n) { Calls().push_back(label + ":" + std::to_string(n)); }
  void OnMessage_Nothing() { Calls().push_back("never"); }  // no event of that name
  // Despite its known prefix, this name with the _Unbound ending is left out of the scan. Helper
  // is left out because it has no prefix.
  void OnMessage_Ping_Unbound() { Calls().push_back("excluded"); }
  void Helper() {}
};
LANTERN_REGISTER(PingListener) {
  LANTERN_FIELD(label);
  LANTERN_CALLABLE(OnMessage_Ping);
  LANTERN_CALLABLE(OnStart_Jump);
  LANTERN_CALLABLE(OnMessage_Count, Private);
  LANTERN_CALLABLE(OnMessage_Nothing);
  LANTERN_CALLABLE(OnMessage_Ping_Unbound);
  LANTERN_CALLABLE(Helper);
}

class BaseJumper : public engine::Behaviour {
  LANTERN_OBJECT(BaseJumper, engine::Behaviour)
  void OnStart_Jump() { Calls().push_back("base"); }
  void OnStop_Jump() { Calls().push_back("base stop"); }
};
LANTERN_REGISTER(BaseJumper) {
  LANTERN_CALLABLE(OnStart_Jump);
  LANTERN_CALLABLE(OnStop_Jump);
}

// OnStart_Jump isn't virtual. Both classes register a method of that name, and the scan takes the
// most derived one, so a start records "derived" alone.
class DerivedJumper : public BaseJumper {
  LANTERN_OBJECT(DerivedJumper, BaseJumper)
  void OnStart_Jump() { Calls().push_back("derived"); }
};
LANTERN_REGISTER(DerivedJumper) { LANTERN_CALLABLE(OnStart_Jump); }

// Owns Health and Fire.
class HealthOwner : public engine::Behaviour {
  // The starting values differ from what the events answer with nobody bound: 75 against a default
  // of 0 for Health, and no against a default of yes for Fire. The answer therefore tells whether
  // this component is bound.
  LANTERN_OBJECT(HealthOwner, engine::Behaviour)
  float health = 75;
  bool allowFire = false;
  float OnGet_Health() { return health; }
  void OnSet_Health(float v) { health = v; }
  bool OnAttempt_Fire() { return allowFire; }
};
LANTERN_REGISTER(HealthOwner) {
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnSet_Health);
  LANTERN_CALLABLE(OnAttempt_Fire);
}

// One wrong handler each.
class BadGetterResult : public engine::Behaviour {
  LANTERN_OBJECT(BadGetterResult, engine::Behaviour)
  int OnGet_Health() { return 1; }
  void OnMessage_Ping() { Calls().push_back("bad getter's ping"); }
};
LANTERN_REGISTER(BadGetterResult) {
  LANTERN_CALLABLE(OnGet_Health);
  LANTERN_CALLABLE(OnMessage_Ping);
}
class BadGetterParameter : public engine::Behaviour {
  LANTERN_OBJECT(BadGetterParameter, engine::Behaviour)
  float OnGet_Health(float v) { return v; }
};
LANTERN_REGISTER(BadGetterParameter) { LANTERN_CALLABLE(OnGet_Health); }
class BadStartResult : public engine::Behaviour {
  LANTERN_OBJECT(BadStartResult, engine::Behaviour)
  bool OnStart_Jump() { return true; }
};
LANTERN_REGISTER(BadStartResult) { LANTERN_CALLABLE(OnStart_Jump); }
class BadSetterNoParameter : public engine::Behaviour {
  LANTERN_OBJECT(BadSetterNoParameter, engine::Behaviour)
  void OnSet_Health() {}
};
LANTERN_REGISTER(BadSetterNoParameter) { LANTERN_CALLABLE(OnSet_Health); }
class BadTwoParameters : public engine::Behaviour {
  LANTERN_OBJECT(BadTwoParameters, engine::Behaviour)
  void OnMessage_Count(int, int) {}
};
LANTERN_REGISTER(BadTwoParameters) { LANTERN_CALLABLE(OnMessage_Count); }
class BadParameterType : public engine::Behaviour {
  LANTERN_OBJECT(BadParameterType, engine::Behaviour)
  void OnMessage_Count(float) {}
};
LANTERN_REGISTER(BadParameterType) { LANTERN_CALLABLE(OnMessage_Count); }

class HubTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Calls().clear();
  }

  // An awake hub on a root object named Player.
  template <typename H = ProbeHub>
  H* MakeHub() {
    // A second call makes another Player and moves root to it, so later listeners land on the
    // newest hub's object. The signature test uses this to get an unused hub per case.
    root = engine::GameObject::Create("Player");
    return root->AddComponent<H>();
  }
  // Adds the component but doesn't attach it, so the test decides when the hub hears of it. The
  // label is read when a handler runs, so setting it after AddComponent is early enough.
  PingListener* Listener(const std::string& label) {
    auto* l = root->AddComponent<PingListener>();
    l->label = label;
    return l;
  }

  // Null until MakeHub or the test itself creates an object, so Listener may not be called
  // earlier.
  engine::GameObject* root = nullptr;
};

// Attaching A, B and C just fills a queue, and the wake works through it from the last entry to
// the first, so one Send records C, B, A. A hub that is already awake binds in the order of the
// calls instead.
TEST_F(HubTest, ComponentsQueuedBeforeTheWakeAreBoundInReverseOrder) {
  root = engine::GameObject::Create("Player");
  // Must come before AddComponent: on an active object the hub would wake at once and the attaches
  // below would bind directly.
  root->SetActive(false);
  auto* hub = root->AddComponent<ProbeHub>();
  PingListener* a = Listener("A");
  PingListener* b = Listener("B");
  PingListener* c = Listener("C");
  hub->AttachListener(a);
  hub->AttachListener(b);
  hub->AttachListener(c);
  hub->DetachListener(b);  // before the wake the index is empty: nothing to detach
  EXPECT_FALSE(hub->initialised());
  EXPECT_FALSE(hub->Ping);

  root->SetActive(true);
  ASSERT_TRUE(hub->initialised());
  hub->Ping->Send();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("C", "B", "A"));
  EXPECT_EQ(log.lines().size(), 0u);
}

// The queue isn't checked for duplicates, and the detach takes nothing out of it. Attach, detach,
// attach leaves two entries for A, so a single Send records A twice.
TEST_F(HubTest, AttachDetachAttachBeforeTheWakeQueuesTwice) {
  root = engine::GameObject::Create("Player");
  root->SetActive(false);
  auto* hub = root->AddComponent<ProbeHub>();
  PingListener* a = Listener("A");
  hub->AttachListener(a);
  hub->DetachListener(a);
  hub->AttachListener(a);
  root->SetActive(true);
  hub->Ping->Send();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("A", "A"));
}

// An event is entered under one key for each prefix its kind knows: six for an activity, two for a
// property, one for a message or an attempt. This hub has 1 for Extra, 6 for Jump, 2 for Health
// and 1 each for Ping, Fire and Count, 12 in all.
TEST_F(HubTest, EventsAreCreatedNamedAfterTheirMembersAndEnteredOncePerPrefix) {
  auto* hub = MakeHub<DerivedProbeHub>();
  EXPECT_EQ(hub->Jump->Name(), "Jump");
  EXPECT_EQ(hub->Extra->Name(), "Extra");
  std::vector<std::string> keys;
  for (const auto& [key, event] : hub->EventIndex()) keys.push_back(key);
  EXPECT_THAT(keys, ::testing::ElementsAre("OnMessage_Extra", "OnStart_Jump", "OnStop_Jump", "CanStart_Jump",
                                           "CanStop_Jump", "OnFailStart_Jump", "OnFailStop_Jump", "OnGet_Health",
                                           "OnSet_Health", "OnMessage_Ping", "OnAttempt_Fire", "OnMessage_Count"));
  // Keys of one event lead to the same object; the prefix tells which of its slots a handler goes
  // to.
  EXPECT_EQ(hub->FindEvent("CanStop_Jump"), hub->Jump.get());
  // The private member is an event like the others.
  EXPECT_EQ(hub->FindEvent("OnAttempt_Fire"), hub->Fire.get());
}

// Having no events is a warning and a member of a wrong type is an error, but neither throws: the
// hub still wakes and creates the events it can.
TEST_F(HubTest, AHubWithoutEventsWarnsAndAMemberOfAnotherTypeIsAnError) {
  auto* empty = MakeHub<EmptyProbeHub>();
  EXPECT_THAT(log.Texts(engine::LogType::Warning),
              ::testing::ElementsAre("EventHub: Player (EmptyProbeHub) declares no events"));
  empty->AttachListener(Listener("A"));  // binds nothing, says nothing
  EXPECT_EQ(log.lines().size(), 1u);

  log.Clear();
  auto* mixed = engine::GameObject::Create("Mixed")->AddComponent<MixedProbeHub>();
  EXPECT_THAT(log.Texts(engine::LogType::Error),
              ::testing::ElementsAre("EventHub: Mixed (MixedProbeHub): can't create the event of member 'notAnEvent' "
                                     "declared by MixedProbeHub; it stays empty"));
  ASSERT_TRUE(mixed->Ping);
  EXPECT_EQ(mixed->EventIndex().size(), 1u);
}

// A null component is refused with a log line, not an exception. Attach and detach use the same
// text, hence two equal lines.
TEST_F(HubTest, AMissingComponentIsAnErrorLine) {
  auto* hub = MakeHub();
  hub->AttachListener(nullptr);
  hub->DetachListener(nullptr);
  EXPECT_THAT(log.Texts(engine::LogType::Error),
              ::testing::ElementsAre("EventHub: Player (ProbeHub): can't attach or detach a missing component",
                                     "EventHub: Player (ProbeHub): can't attach or detach a missing component"));
}

// The list goes from the most derived class to the base and keeps the first method of a name. For
// DerivedJumper that is its own OnStart_Jump, then BaseJumper's OnStop_Jump; BaseJumper's
// OnStart_Jump is dropped.
TEST_F(HubTest, ScanTakesPrefixedMethodsMostDerivedFirstAndSkipsExcludedOnes) {
  auto* jumper = engine::GameObject::Create("J")->AddComponent<DerivedJumper>();
  std::vector<std::string> names;
  for (const engine::MethodInfo* m : EventHub::GetHandlerMethods(jumper))
    names.push_back(m->owner->Name() + "." + m->name);
  EXPECT_THAT(names, ::testing::ElementsAre("DerivedJumper.OnStart_Jump", "BaseJumper.OnStop_Jump"));

  auto* listener = engine::GameObject::Create("L")->AddComponent<PingListener>();
  names.clear();
  // OnMessage_Nothing is listed because the scan looks at the prefix; whether a hub has such a key
  // is settled when attaching.
  for (const engine::MethodInfo* m : EventHub::GetHandlerMethods(listener)) names.push_back(m->name);
  EXPECT_THAT(names, ::testing::ElementsAre("OnMessage_Ping", "OnStart_Jump", "OnMessage_Count", "OnMessage_Nothing"));
  // Built once per class: another component of the class gets the same list.
  auto* other = engine::GameObject::Create("M")->AddComponent<PingListener>();
  // Compares addresses, not contents, so a list rebuilt for each component would fail here.
  EXPECT_EQ(&EventHub::GetHandlerMethods(listener), &EventHub::GetHandlerMethods(other));
}

TEST_F(HubTest, ADerivedMethodHidesTheBaseMethodOfTheSameName) {
  auto* hub = MakeHub();
  hub->AttachListener(root->AddComponent<DerivedJumper>());
  hub->Jump->StartCallbacks();
  hub->Jump->StopCallbacks();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("derived", "base stop"));
}

// PingListener also has OnMessage_Nothing, which matches no key of this hub, and a method the scan
// leaves out. Neither may bind or log.
TEST_F(HubTest, PrefixedNamesThatAreNoKeysAndExcludedNamesAreIgnoredSilently) {
  auto* hub = MakeHub();
  hub->AttachListener(Listener("A"));
  hub->Ping->Send();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("A"));
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(HubTest, AHandlerTakingItsValueByReferenceBindsToAValueSlot) {
  auto* hub = MakeHub();
  PingListener* a = Listener("A");
  hub->AttachListener(a);
  hub->Count->Send(7);
  hub->DetachListener(a);
  hub->Count->Send(8);
  EXPECT_THAT(Calls(), ::testing::ElementsAre("A:7"));
}

struct SignatureCase {
  const char* name;
  engine::Component* (*add)(engine::GameObject*);
  const char* error;
};

// Gives AddComponent of different classes one common signature, with the result converted to the
// base pointer, so that its address fits SignatureCase.
template <typename C>
engine::Component* Add(engine::GameObject* g) {
  return g->AddComponent<C>();
}

// Each row attaches one component with one handler that doesn't fit. The hub checks at attach
// time, logs one line naming class and handler, and leaves the event as it was.
TEST_F(HubTest, AWrongSignatureGivesExactlyOneErrorLineAndIsNotBound) {
  const SignatureCase cases[] = {
      {"getter with the wrong result", &Add<BadGetterResult>,
       "EventHub: BadGetterResult returns int in handler OnGet_Health where the event expects float; not bound"},
      {"getter with a parameter (result checked first, then the parameter)", &Add<BadGetterParameter>,
       "EventHub: BadGetterParameter takes float in handler OnGet_Health where the event passes void; not bound"},
      {"start callback returning bool", &Add<BadStartResult>,
       "EventHub: BadStartResult returns bool in handler OnStart_Jump where the event expects void; not bound"},
      {"setter without its parameter", &Add<BadSetterNoParameter>,
       "EventHub: BadSetterNoParameter can't bind handler OnSet_Health without a parameter: the event passes float; "
       "not bound"},
      {"message handler with two parameters", &Add<BadTwoParameters>,
       "EventHub: BadTwoParameters can't bind handler OnMessage_Count with 2 parameters: the event passes int; "
       "not bound"},
      {"message handler with a parameter of another type", &Add<BadParameterType>,
       "EventHub: BadParameterType takes float in handler OnMessage_Count where the event passes int; not bound"},
  };
  for (const SignatureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A line left from the row before would break the exact match below.
    log.Clear();
    auto* hub = MakeHub();
    engine::Component* bad = c.add(root);
    hub->AttachListener(bad);
    EXPECT_THAT(log.Texts(engine::LogType::Error), ::testing::ElementsAre(c.error));
    EXPECT_EQ(log.lines().size(), 1u);
    // Nothing of it was bound: the events still answer their defaults.
    EXPECT_EQ(hub->Health->Get(), 0.0f);
    hub->Jump->StartCallbacks();
    hub->Count->Send(1);
    // The one entry is the event's own default callback; a bound handler would make it 2.
    EXPECT_EQ(hub->Jump->StartCallbacks.Count(), 1u);
    EXPECT_EQ(hub->Count->Send.Count(), 1u);
  }
  // The other methods of a class with one bad handler are still bound.
  auto* hub = MakeHub();
  hub->AttachListener(root->AddComponent<BadGetterResult>());
  hub->Ping->Send();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("bad getter's ping"));
}

// List slots and single slots differ here. Two attaches of A add two entries to Ping, so one Send
// records A twice. Health's Get has room for one handler, so attaching the owner again leaves its
// count at 1.
TEST_F(HubTest, AttachingTwiceBindsListsTwiceAndOneDetachRemovesAll) {
  auto* hub = MakeHub();
  PingListener* a = Listener("A");
  auto* owner = root->AddComponent<HealthOwner>();
  hub->AttachListener(a);
  hub->AttachListener(a);
  hub->AttachListener(owner);
  hub->AttachListener(owner);
  hub->Ping->Send();
  hub->Jump->StartCallbacks();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("A", "A", "A:start", "A:start"));
  EXPECT_EQ(hub->Health->Get.Count(), 1u);
  EXPECT_EQ(hub->Health->Get(), 75.0f);

  Calls().clear();
  // One detach takes out both entries of A, so detaches needn't be paired with attaches.
  hub->DetachListener(a);
  hub->DetachListener(owner);
  hub->Ping->Send();
  hub->Jump->StartCallbacks();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(hub->Ping->Send.Count(), 1u);  // the default stays
  EXPECT_EQ(hub->Health->Get(), 0.0f);
  // With the owner detached the value no longer reaches it, and its field keeps the 75.
  hub->Health->Set(5);
  EXPECT_EQ(owner->health, 75.0f);
  EXPECT_EQ(log.lines().size(), 0u);
}

// Removal goes by target: A, B and C have the same method bound, and taking out B leaves the other
// two in their old order.
TEST_F(HubTest, DetachingRemovesOnlyThatComponentsHandlers) {
  auto* hub = MakeHub();
  PingListener* a = Listener("A");
  PingListener* b = Listener("B");
  PingListener* c = Listener("C");
  auto* stranger = root->AddComponent<BaseJumper>();
  hub->AttachListener(a);
  hub->AttachListener(b);
  hub->AttachListener(c);
  hub->DetachListener(b);
  hub->DetachListener(root->AddComponent<HealthOwner>());  // has no handlers here: nothing happens
  hub->Ping->Send();
  EXPECT_THAT(Calls(), ::testing::ElementsAre("A", "C"));
  EXPECT_EQ(hub->Ping->Send.At(0).name, "DefaultCallback");
  (void)stranger;
  EXPECT_EQ(log.lines().size(), 0u);
}

// Fire has room for one handler, so attaching second displaces first. The answers run yes from the
// default, no from first, yes from second.
TEST_F(HubTest, ASingleSlotBelongsToTheLastComponentThatBoundIt) {
  auto* hub = MakeHub();
  auto* first = root->AddComponent<HealthOwner>();
  auto* second = root->AddComponent<HealthOwner>();
  first->allowFire = false;
  second->allowFire = true;
  EXPECT_TRUE(hub->Fire->Try());  // nobody answers: the default says yes
  hub->AttachListener(first);
  EXPECT_FALSE(hub->Fire->Try());
  hub->AttachListener(second);
  EXPECT_TRUE(hub->Fire->Try());
  // Swapping the answers tells the two apart: a no can now come from second alone, while first
  // would say yes.
  first->allowFire = true;
  second->allowFire = false;
  EXPECT_FALSE(hub->Fire->Try());
  // The first component owns nothing any more: detaching it leaves the second's handler.
  hub->DetachListener(first);
  EXPECT_FALSE(hub->Fire->Try());
  hub->DetachListener(second);
  EXPECT_TRUE(hub->Fire->Try());
}

// The handler isn't detached here, so the event itself has to notice that its target is gone
// before calling it.
TEST_F(HubTest, ADestroyedTargetIsNeverCalled) {
  auto* hub = MakeHub();
  PingListener* a = Listener("A");
  hub->AttachListener(a);
  engine::Object::DestroyImmediate(a);
  hub->Ping->Send();
  EXPECT_TRUE(Calls().empty());
}

// The report groups events by kind and prints the handlers that components bound, leaving out
// Send's default callback. A single slot gets its target on the same line, a list slot one
// indented line per handler. The repeated lines come from A, B and C.
TEST_F(HubTest, ReportListsTheBindingsOfTheRequestedKinds) {
  auto* hub = MakeHub();
  PingListener* a = Listener("A");
  PingListener* b = Listener("B");
  PingListener* c = Listener("C");
  for (PingListener* l : {a, b, c}) hub->AttachListener(l);
  hub->AttachListener(root->AddComponent<HealthOwner>());

  EXPECT_EQ(framework::HubEventReport::Build(*hub, {"Property"}),
            "Event Health\n"
            "  Get: -> Player (HealthOwner).OnGet_Health\n"
            "  Set: -> Player (HealthOwner).OnSet_Health\n"
            "\n");
  // With several kinds requested, each known one gets a heading, which the single kind above does
  // not, and the unknown Nonsense adds nothing. Count appears under Message although its type is
  // TypedMessageEvent. An empty list keeps a blank after its colon, which the exact comparison
  // needs.
  EXPECT_EQ(framework::HubEventReport::Build(*hub, {"Activity", "Nonsense", "Message"}),
            "=== Activity events ===\n"
            "Event Jump\n"
            "  StartConditions: \n"
            "  StopConditions: \n"
            "  StartCallbacks:\n"
            "    -> Player (PingListener).OnStart_Jump\n"
            "    -> Player (PingListener).OnStart_Jump\n"
            "    -> Player (PingListener).OnStart_Jump\n"
            "  StopCallbacks: \n"
            "  FailStartCallbacks: \n"
            "  FailStopCallbacks: \n"
            "\n"
            "=== Message events ===\n"
            "Event Ping\n"
            "  Send:\n"
            "    -> Player (PingListener).OnMessage_Ping\n"
            "    -> Player (PingListener).OnMessage_Ping\n"
            "    -> Player (PingListener).OnMessage_Ping\n"
            "\n"
            "Event Count\n"
            "  Send:\n"
            "    -> Player (PingListener).OnMessage_Count\n"
            "    -> Player (PingListener).OnMessage_Count\n"
            "    -> Player (PingListener).OnMessage_Count\n"
            "\n");
}

}  // namespace hub_test
