/*
 * Checks the player event hubs from outside: which events they declare and in what order, how
 * their activities are timed, and how activities switch the states of the components below the
 * hub. Two tables of expected events are compared row by row with what a live hub reports. The
 * timing tests move engine time in fixed frames, so that limits fall on known frames. The state
 * tests build a small object tree with the hub at its root, start and stop activities, and then
 * compare enabled states and refresh counts in one fixed probe order.
 */
#include "framework/FirstPersonEventHub.h"
#include "framework/PlayerEventHub.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/StateComponent.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string>
#include <typeindex>
#include <vector>

namespace player_hub_test {

using namespace framework;
using ::testing::ElementsAre;
using engine::Value;
using engine::Vector2;
using engine::Vector3;

// A power of two, so sums of whole frames are exact in float: two frames make 0.25 and eight make
// 1.0. With a step such as 0.1, rounding could make the comparison in Wait end one frame early or
// late.
constexpr float kFrame = 0.125f;

// Counts its refreshes, so a test can tell a single switch from several that end in the same
// state.
class HubStateProbe : public StateComponent {
  LANTERN_OBJECT(HubStateProbe, StateComponent)
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
};
LANTERN_REGISTER(HubStateProbe) {}

// One expected event. std::type_index has no default constructor, so each row has to name both
// types.
struct Declared {
  const char* name;
  std::type_index kind;
  std::type_index argument;
};

// Gives the type that ExpectVocabulary compares with the event's dynamic type. The match is exact:
// a PropertyEvent<bool> does not pass for a TrueByDefaultPropertyEvent, though both carry a bool.
template <typename K>
std::type_index Kind() {
  return typeid(K);
}
// Arg<void>() is valid because typeid accepts void; the tables use it for events without a value,
// such as Jump.
template <typename T>
std::type_index Arg() {
  return typeid(T);
}

// The player's vocabulary in declaration order: name, event kind, value or argument type.
const std::vector<Declared>& PlayerVocabulary() {
  using S = std::string;
  // Row i is compared with the hub's event i, so an event inserted into the hub's declaration
  // needs its row at the same place here. The table is built on the first call and shared by
  // reference afterwards.
  static const std::vector<Declared> v = {
      {"FirstPersonView", Kind<TrueByDefaultPropertyEvent>(), Arg<bool>()},
      {"BodyYawTracking", Kind<TrueByDefaultPropertyEvent>(), Arg<bool>()},
      {"FireAllowed", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"Health", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"MaxHealth", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"Position", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"Rotation", Kind<PropertyEvent<Vector2>>(), Arg<Vector2>()},
      {"BodyYaw", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"LookPoint", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"AimDirection", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"AimingDirection", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"AimRotation", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"MotorThrottle", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"MoveInput", Kind<PropertyEvent<Vector2>>(), Arg<Vector2>()},
      {"ClimbInput", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"Dead", Kind<ActivityEvent>(), Arg<void>()},
      {"Run", Kind<ActivityEvent>(), Arg<void>()},
      {"Jump", Kind<ActivityEvent>(), Arg<void>()},
      {"Crouch", Kind<ActivityEvent>(), Arg<void>()},
      {"Zoom", Kind<ActivityEvent>(), Arg<void>()},
      {"Attack", Kind<ActivityEvent>(), Arg<void>()},
      {"Reload", Kind<ActivityEvent>(), Arg<void>()},
      {"Climb", Kind<ActivityEvent>(), Arg<void>()},
      {"Interact", Kind<ActivityEvent>(), Arg<void>()},
      {"SetWeapon", Kind<TypedActivityEvent<int>>(), Arg<int>()},
      {"ForcedMove", Kind<ActivityEvent>(), Arg<void>()},
      {"Fire", Kind<AttemptEvent>(), Arg<void>()},
      {"SetPrevWeapon", Kind<AttemptEvent>(), Arg<void>()},
      {"SetNextWeapon", Kind<AttemptEvent>(), Arg<void>()},
      {"SetWeaponByItem", Kind<TypedAttemptEvent<Value>>(), Arg<Value>()},
      {"CurrentWeaponIndex", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"CurrentWeaponName", Kind<PropertyEvent<S>>(), Arg<S>()},
      {"CurrentWeaponWielded", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"AutoReload", Kind<AttemptEvent>(), Arg<void>()},
      {"CurrentWeaponReloadDuration", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"RefillCurrentWeapon", Kind<AttemptEvent>(), Arg<void>()},
      {"CurrentWeaponAmmoCount", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"CurrentWeaponMaxAmmoCount", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"CurrentWeaponClipCount", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"CurrentWeaponType", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"CurrentWeaponGrip", Kind<PropertyEvent<int>>(), Arg<int>()},
      {"AddItem", Kind<TypedAttemptEvent<Value>>(), Arg<Value>()},
      {"ItemRequest", Kind<TypedAttemptEvent<Value>>(), Arg<Value>()},
      {"ItemCountByName", Kind<ResultMessageEvent<S, int>>(), Arg<S>()},
      {"DepleteAmmo", Kind<AttemptEvent>(), Arg<void>()},
      {"Move", Kind<TypedMessageEvent<Vector3>>(), Arg<Vector3>()},
      {"Velocity", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"SlopeLimit", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"StepOffset", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"Radius", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"Height", Kind<PropertyEvent<float>>(), Arg<float>()},
      {"FallImpact", Kind<TypedMessageEvent<float>>(), Arg<float>()},
      {"HeadImpact", Kind<TypedMessageEvent<float>>(), Arg<float>()},
      {"ForceImpact", Kind<TypedMessageEvent<Vector3>>(), Arg<Vector3>()},
      {"Stop", Kind<MessageEvent>(), Arg<void>()},
      {"ToggleView", Kind<MessageEvent>(), Arg<void>()},
      {"Platform", Kind<PropertyEvent<Value>>(), Arg<Value>()},
      {"Interactable", Kind<PropertyEvent<Value>>(), Arg<Value>()},
      {"CanInteract", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"HoldToInteract", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"GroundTexture", Kind<PropertyEvent<Value>>(), Arg<Value>()},
      {"GroundSurface", Kind<PropertyEvent<Value>>(), Arg<Value>()},
  };
  return v;
}

// The first-person hub's own events, which its class declares ahead of the player hub's.
const std::vector<Declared>& FirstPersonVocabulary() {
  using S = std::string;
  // Holds just the part that the first-person hub adds. The vocabulary test appends the player
  // rows before it compares, so an event listed in both tables would be expected twice.
  static const std::vector<Declared> v = {
      {"HudDamageFlash", Kind<TypedMessageEvent<Value>>(), Arg<Value>()},
      {"HudText", Kind<TypedMessageEvent<Value>>(), Arg<Value>()},
      {"Crosshair", Kind<PropertyEvent<Value>>(), Arg<Value>()},
      {"CurrentAmmoItem", Kind<PropertyEvent<Value>>(), Arg<Value>()},
      {"LookInput", Kind<PropertyEvent<Vector2>>(), Arg<Vector2>()},
      {"LookInputRaw", Kind<PropertyEvent<Vector2>>(), Arg<Vector2>()},
      {"InputGetButton", Kind<ResultMessageEvent<S, bool>>(), Arg<S>()},
      {"InputGetButtonUp", Kind<ResultMessageEvent<S, bool>>(), Arg<S>()},
      {"InputGetButtonDown", Kind<ResultMessageEvent<S, bool>>(), Arg<S>()},
      {"AllowGameplayInput", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"Pause", Kind<PropertyEvent<bool>>(), Arg<bool>()},
      {"LookDirection", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"ExtraAction", Kind<MessageEvent>(), Arg<void>()},
      {"GroundStomp", Kind<TypedMessageEvent<float>>(), Arg<float>()},
      {"BombShake", Kind<TypedMessageEvent<float>>(), Arg<float>()},
      {"QuakeForce", Kind<PropertyEvent<Vector3>>(), Arg<Vector3>()},
      {"Quake", Kind<TypedActivityEvent<Vector3>>(), Arg<Vector3>()},
      {"CurrentWeaponClipType", Kind<PropertyEvent<S>>(), Arg<S>()},
      {"AddUnits", Kind<TypedAttemptEvent<Value>>(), Arg<Value>()},
      {"MousePosition", Kind<PropertyEvent<Vector2>>(), Arg<Vector2>()},
  };
  return v;
}

class PlayerHubTest : public lantern_test::EngineTest {
 protected:
  // From here on Application::Step moves time by kFrame, which the waits in the timing tests are
  // worked out for.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetFrameDelta(kFrame);
  }
  // Runs whole frames until the span has passed, so a span that is no multiple of the frame is
  // rounded up: Wait(0.2f) runs two frames, 0.25 s. A span of zero runs none.
  static void Wait(float seconds) {
    const float until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) engine::Application::Step();
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    auto* g = engine::GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    return g;
  }
  // Each name becomes a state of its own on the new probe. PlayerStatesTest calls this while the
  // root object is still inactive, so the states are in place before the hub wakes.
  static HubStateProbe* Probe(engine::GameObject* g, std::vector<std::string> states) {
    auto* p = g->AddComponent<HubStateProbe>();
    for (const std::string& s : states) p->States.Add(ComponentState("HubStateProbe", s));
    return p;
  }
  // The sizes are asserted first because the loop uses one index for both lists. A failed ASSERT
  // leaves this helper only; the calling test goes on with its next line.
  static void ExpectVocabulary(const EventHub& hub, const std::vector<Declared>& expected) {
    auto members = hub.EventMembers();
    ASSERT_EQ(members.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(expected[i].name);
      EXPECT_EQ(members[i].first->name, expected[i].name);
      // The next line dereferences the event, so a missing one has to end the helper here.
      ASSERT_NE(members[i].second, nullptr);
      // typeid on the dereferenced event gives its dynamic type, so an event of a class derived
      // from the expected one fails as well.
      EXPECT_EQ(std::type_index(typeid(*members[i].second)), expected[i].kind);
      EXPECT_EQ(members[i].second->Name(), expected[i].name);
      EXPECT_EQ(members[i].second->ArgumentType().id, expected[i].argument);
    }
  }
};

TEST_F(PlayerHubTest, ThePlayerHubsDeclareTheWholeVocabularyWithKindsAndTypes) {
  auto* player = engine::GameObject::Create("Player")->AddComponent<PlayerEventHub>();
  ExpectVocabulary(*player, PlayerVocabulary());
  // A copy, since the insert below must not change the shared table. The result is the
  // first-person rows followed by the player rows, the order in which the derived hub reports
  // them.
  std::vector<Declared> firstPerson = FirstPersonVocabulary();
  firstPerson.insert(firstPerson.end(), PlayerVocabulary().begin(), PlayerVocabulary().end());
  auto* fp = engine::GameObject::Create("FirstPerson")->AddComponent<FirstPersonEventHub>();
  ExpectVocabulary(*fp, firstPerson);
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

// No frame is run before the checks, so the timings must be in place by the time AddComponent
// returns.
TEST_F(PlayerHubTest, ActivityTimingsAreSetWhenTheHubWakes) {
  auto* hub = engine::GameObject::Create("Player")->AddComponent<FirstPersonEventHub>();
  struct Timing {
    ActivityEvent* activity;
    float cooldown, minRun, autoStop;
  };
  // The typed activities fit into the same table because they convert to ActivityEvent pointers.
  // An autoStop of -1 belongs to the activities that are given no stop time.
  const Timing timings[] = {
      {hub->SetWeapon.get(), 0.2f, 0, 1.0f}, {hub->Reload.get(), 0, 0, 1.0f}, {hub->Zoom.get(), 0, 0.2f, -1},
      {hub->Crouch.get(), 0, 0.5f, -1},      {hub->Jump.get(), 0, 0, -1},     {hub->Run.get(), 0, 0, -1},
      {hub->Quake.get(), 0, 0, -1},
  };
  for (const Timing& t : timings) {
    SCOPED_TRACE(t.activity->Name());
    EXPECT_FLOAT_EQ(t.activity->Cooldown(), t.cooldown);
    EXPECT_FLOAT_EQ(t.activity->MinRunTime(), t.minRun);
    EXPECT_FLOAT_EQ(t.activity->AutoStopAfter(), t.autoStop);
  }
}

TEST_F(PlayerHubTest, TheTimingsHoldInPlay) {
  auto* hub = engine::GameObject::Create("Player")->AddComponent<PlayerEventHub>();
  engine::Application::Step();
  ActivityEvent& crouch = *hub->Crouch;
  ActivityEvent& zoom = *hub->Zoom;
  ASSERT_TRUE(crouch.TryBegin(true));
  ASSERT_TRUE(zoom.TryBegin(true));
  Wait(0.125f);
  EXPECT_FALSE(zoom.TryEnd(true));
  Wait(0.125f);  // 0.25 s
  EXPECT_TRUE(zoom.TryEnd(true));
  EXPECT_FALSE(crouch.TryEnd(true));
  Wait(0.25f);  // 0.5 s
  EXPECT_TRUE(crouch.TryEnd(true));

  ASSERT_TRUE(hub->SetWeapon->TryBeginWithArgument(2));
  // Seven frames stay just short of the 1 s stop time, and the eighth reaches it.
  Wait(0.875f);
  EXPECT_TRUE(hub->SetWeapon->IsRunning());
  Wait(0.125f);
  EXPECT_FALSE(hub->SetWeapon->IsRunning());  // stopped by itself after 1 s
  Wait(0.125f);
  // The 0.2 s cooldown counts from the stop, not from the start. This attempt comes 1.125 s after
  // the start but only 0.125 s after the stop and is refused; one frame later 0.25 s have passed
  // and it is accepted.
  EXPECT_FALSE(hub->SetWeapon->TryBeginWithArgument(3));
  Wait(0.125f);
  EXPECT_TRUE(hub->SetWeapon->TryBeginWithArgument(3));

  // Jump has neither a minimum run time nor a cooldown, so begin, end and begin again all succeed
  // within one frame.
  ASSERT_TRUE(hub->Jump->TryBegin(true));
  ASSERT_TRUE(hub->Jump->TryEnd(true));
  EXPECT_TRUE(hub->Jump->TryBegin(true));  // again at once
}

TEST_F(PlayerHubTest, UnansweredEventsAreHarmlessAndTheViewIsFirstPerson) {
  auto* hub = engine::GameObject::Create("Player")->AddComponent<FirstPersonEventHub>();
  EXPECT_TRUE(hub->FirstPersonView->Get());
  hub->FirstPersonView->Set(false);  // nobody owns it: still first person
  EXPECT_TRUE(hub->FirstPersonView->Get());
  // Without networked play the player is controlled here, so the weapon selector lets it fire.
  EXPECT_TRUE(hub->BodyYawTracking->Get());
  EXPECT_FALSE(hub->FireAllowed->Get());
  // A plain property that nobody provides reads as the empty value of its type: false, an empty
  // string, or a Value with nothing in it. The true-by-default kind above reads true instead.
  EXPECT_FALSE(hub->CanInteract->Get());
  EXPECT_FALSE(hub->HoldToInteract->Get());
  EXPECT_EQ(hub->CurrentWeaponName->Get(), "");
  EXPECT_FALSE(hub->Platform->Get().HasValue());
  // An attempt that nobody handles succeeds, with or without an argument, so true alone does not
  // tell a caller that something acted on it. A message with a result gives false here when nobody
  // answers.
  EXPECT_TRUE(hub->Fire->Try());
  EXPECT_TRUE(hub->AddItem->Try(Value(std::vector<Value>{Value(std::string("Key")), Value(1)})));
  EXPECT_FALSE(hub->InputGetButton->Send("Jump"));
  hub->Move->Send(Vector3(1, 0, 0));
  hub->Stop->Send();
  EXPECT_EQ(log.ErrorCount(), 0);
}

// Root (a target) ─ A (reached through Root) ─ A1 (reached through A)
//                 ├ Plain (no state component) ─ Deep (a target of its own)
//                 └ Other (reached through Root; has no Crouch or Attack state)
class PlayerStatesTest : public PlayerHubTest {
 protected:
  // The root stays inactive while the tree is built, so the hub wakes only once all the probes and
  // their states exist. If it woke on AddComponent, there would be no probes for it to find yet.
  void SetUp() override {
    PlayerHubTest::SetUp();
    root = engine::GameObject::Create("Player");
    root->SetActive(false);
    hub = root->AddComponent<FirstPersonEventHub>();
    rootProbe = Probe(root, {"Crouch", "Attack"});
    auto* a = Child(root, "A");
    aProbe = Probe(a, {"Crouch", "Attack"});
    a1Probe = Probe(Child(a, "A1"), {"Crouch", "Attack"});
    deepProbe = Probe(Child(Child(root, "Plain"), "Deep"), {"Crouch", "Attack"});
    otherProbe = Probe(Child(root, "Other"), {"Run"});
    root->SetActive(true);
    engine::Application::Step();
    // Waking and the first frame may already have refreshed the probes, so the counts start again
    // from zero for the test itself.
    for (auto* p : All()) p->refreshes = 0;
  }
  // Fixes the order Root, A, A1, Deep, Other. The ElementsAre lists in the tests below are read by
  // these positions, so a change here changes the meaning of them all.
  std::vector<HubStateProbe*> All() const { return {rootProbe, aProbe, a1Probe, deepProbe, otherProbe}; }
  std::vector<int> Refreshes() const {
    std::vector<int> r;
    for (auto* p : All()) r.push_back(p->refreshes);
    return r;
  }
  // A probe without the state counts as off, which is why Other gives false for Crouch and Attack
  // throughout.
  std::vector<bool> On(const char* state) const {
    std::vector<bool> r;
    for (auto* p : All()) r.push_back(p->IsStateEnabled(state));
    return r;
  }
  engine::GameObject* root = nullptr;
  FirstPersonEventHub* hub = nullptr;
  HubStateProbe *rootProbe = nullptr, *aProbe = nullptr, *a1Probe = nullptr, *deepProbe = nullptr,
                *otherProbe = nullptr;
};

// Root has no parent and Deep's parent, Plain, has no state component, so these two are targets. A
// and Other hang below Root, and A1 below A, so they are reached through their parents.
TEST_F(PlayerStatesTest, TargetsAreTheComponentsWhoseParentObjectHasNone) {
  std::vector<StateComponent*> targets;
  for (const auto& t : hub->StateTargets) targets.push_back(t.get());
  EXPECT_THAT(targets, ElementsAre(rootProbe, deepProbe));
}

// Only Root and Deep are targets, yet A and A1 switch too, because a component passes the state on
// to its children. A count of one for each shows that none is reached by two ways.
TEST_F(PlayerStatesTest, StartingCrouchSwitchesItsStateOnEveryComponentOnceAndStoppingSwitchesItOff) {
  ASSERT_TRUE(hub->Crouch->TryBegin(true));
  EXPECT_THAT(On("Crouch"), ElementsAre(true, true, true, true, false));
  EXPECT_THAT(Refreshes(), ElementsAre(1, 1, 1, 1, 0));  // the one without the state ignores it

  // Crouch has a minimum run time of 0.5 s; without the wait TryEnd would be refused.
  Wait(0.5f);
  ASSERT_TRUE(hub->Crouch->TryEnd(true));
  EXPECT_THAT(On("Crouch"), ElementsAre(false, false, false, false, false));
  EXPECT_THAT(Refreshes(), ElementsAre(2, 2, 2, 2, 0));
  EXPECT_EQ(log.Count(engine::LogType::Warning) + log.ErrorCount(), 0);
}

// Attack is tied to the start of its activity alone, so ending the activity leaves the state on.
// After the reset the first and fourth positions, Root and Deep, are off, while A and A1 keep the
// state.
TEST_F(PlayerStatesTest, TheAttackStateFollowsTheStartAndStaysUntilReset) {
  ASSERT_TRUE(hub->Attack->TryBegin(true));
  EXPECT_THAT(On("Attack"), ElementsAre(true, true, true, true, false));
  ASSERT_TRUE(hub->Attack->TryEnd(true));
  EXPECT_THAT(On("Attack"), ElementsAre(true, true, true, true, false));
  // The reset reaches the targets only: a component's reset is not passed on to its children.
  hub->ResetAllStates();
  EXPECT_THAT(On("Attack"), ElementsAre(false, true, true, false, false));
}

// The states are first put out of step by hand: Crouch is off although its activity runs, and
// Attack is switched on although none runs. The refresh goes by which activities are running and
// so corrects in both directions.
TEST_F(PlayerStatesTest, RefreshingBringsTheStatesInLineWithTheRunningActivities) {
  ASSERT_TRUE(hub->Crouch->TryBegin(true));
  hub->SetStateOnAll("Crouch", false, true, false);
  hub->SetStateOnAll("Attack", true, true, false);  // no attack runs
  EXPECT_THAT(On("Crouch"), ElementsAre(false, false, false, false, false));
  hub->RefreshActivityStates();
  EXPECT_THAT(On("Crouch"), ElementsAre(true, true, true, true, false));
  EXPECT_THAT(On("Attack"), ElementsAre(false, false, false, false, false));
}

TEST_F(PlayerStatesTest, BindingAStateToAMissingOrNamelessActivityIsAnErrorLine) {
  ActivityEvent nameless("");
  hub->BindStateToActivity(nullptr);
  hub->BindStateToActivityStart(&nameless);
  const std::string line = std::string(StateEventHub::kBindErrorLead) + hub->ToString() + StateEventHub::kBindErrorTail;
  // Two calls log three equal lines, so one of them reports more than once. The line names the hub
  // and not the activity, which may be null or have no name.
  EXPECT_THAT(log.Texts(engine::LogType::Error), ElementsAre(line, line, line));
  EXPECT_EQ(nameless.StartCallbacks.Count(), 1u);
}

}  // namespace player_hub_test
