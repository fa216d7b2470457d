/*
 * Drives the typed, target-keyed callback channels against a small hierarchy, root above middle
 * above leaf, with one listener on each. A test registers listener methods under a target and a
 * name, sends, and then compares two records: the shared `heard` list, which the listeners append
 * to as they run, and the fixture's log. Because entries carry the object's name and keep call
 * order, one comparison shows who ran, how often and in which sequence. `heard` lives outside the
 * fixture, so it has to be emptied before each test, and inside a test wherever a new sequence
 * begins.
 */
#include "engine/core/CallStack.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "framework/TargetEventChannel.h"
#include "framework/TargetEventCore.h"
#include "support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

namespace target_event_channel_test {

using engine::GameObject;
using engine::LogType;
using engine::Object;
using engine::Vector3;
using framework::TargetEventChannel;
using framework::TargetEventCore;
using framework::TargetEventOptions;

// With this option alone, a send that finds nobody writes no log line. It does not suppress
// logging, though: combined with LogMissingReceiver the error line still appears.
constexpr TargetEventOptions kOptional = TargetEventOptions::ReceiverOptional;

// Outlives a single test, so SetUp clears it; otherwise entries of an earlier test would show up
// in the next comparison.
std::vector<std::string> heard;

// Every recording method writes its entry as object name, dot, method name. Three listeners can
// therefore share one list and still be told apart, as in "middle.Push 5".
class TargetListener : public engine::Behaviour {
  LANTERN_OBJECT(TargetListener, engine::Behaviour)
  void Poke() { heard.push_back(name() + ".Poke"); }
  // The cast drops the fraction so that the entry reads "Push 5"; std::to_string on the float
  // itself would give "5.000000".
  void Push(Vector3 force) { heard.push_back(name() + ".Push " + std::to_string(static_cast<int>(force.y))); }
  void Shake(float amount) { heard.push_back(name() + ".Shake " + std::to_string(static_cast<int>(amount))); }
  // Leaves an entry as well as returning a value. A test can thus tell a callback that ran and
  // returned 0 from a send that found nothing and answered the default 0.
  int Count() {
    heard.push_back(name() + ".Count");
    return count;
  }
  Object* Self() { return this; }
  // `item` is dereferenced for its name, so callers must pass a live object. With count at 40, an
  // amount of 40 is accepted and 41 is not.
  bool Accepts(Object* item, int amount) {
    heard.push_back(name() + ".Accepts " + item->name() + " " + std::to_string(amount));
    return amount <= count;
  }
  // Throws without leaving an entry, so an empty `heard` after a send does not by itself show that
  // this was not called.
  int Fail() { throw engine::InvalidOperationException("broken receiver"); }
  // Raises a different exception type from Fail, which lets the tests cover more than one kind of
  // error coming out of a receiver.
  void FailPush(Vector3) { throw engine::MissingReferenceException("gone"); }
  // Has the same signature as Push, so its name is what sets it apart when the registration test
  // expects a refusal. The entry it would write is how that test would notice it being called
  // after all.
  void DefaultPush(Vector3) { heard.push_back(name() + ".DefaultPush"); }
  // Removes itself while the send that called it is still running. It must have been registered
  // under its own transform and the name "poke", since those are what it passes on. The callback
  // built here is a new one, so removal relies on callbacks comparing equal by target and method.
  void LeaveAfterPoke() {
    heard.push_back(name() + ".LeaveAfterPoke");
    TargetEventChannel<void()>::Unregister(transform(), "poke", LANTERN_METHOD(this, &TargetListener::LeaveAfterPoke));
  }
  // Serves both as the answer of Count and as the limit in Accepts. Tests that need to recognise
  // an answer set it to a non-zero value, because 0 is also what an unanswered int send returns.
  int count = 0;
};
LANTERN_REGISTER(TargetListener) {}

using PlainChannel = TargetEventChannel<void()>;
using ForceChannel = TargetEventChannel<void(Vector3)>;
using FloatChannel = TargetEventChannel<void(float)>;
using CountChannel = TargetEventChannel<int()>;
using ObjectQuery = TargetEventChannel<Object*()>;
using AcceptChannel = TargetEventChannel<bool(Object*, int)>;

class TargetEventChannelTest : public lantern_test::EngineTest {
 protected:
  // Builds the same three-level chain for each test: `a` sits on root, `b` on middle and `c` on
  // leaf. Nothing is registered here, so a test starts with only the callbacks it adds itself.
  void SetUp() override {
    EngineTest::SetUp();
    heard.clear();
    root = GameObject::Create("root");
    middle = GameObject::Create("middle");
    leaf = GameObject::Create("leaf");
    // The upward sends depend on these two links: from leaf the climb goes to middle and then to
    // root.
    middle->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(middle->transform());
    a = root->AddComponent<TargetListener>();
    b = middle->AddComponent<TargetListener>();
    c = leaf->AddComponent<TargetListener>();
  }
  GameObject *root = nullptr, *middle = nullptr, *leaf = nullptr;
  // Plain pointers that the fixture never deletes. Some tests destroy one of these objects and go
  // on passing the old pointer, to see how the channel treats a destroyed target.
  TargetListener *a = nullptr, *b = nullptr, *c = nullptr;
};

// The target is part of the key. The same name on two transforms gives two separate registrations,
// and a component, its game object and its transform count as three different targets.
TEST_F(TargetEventChannelTest, ASendReachesOnlyTheCallbackRegisteredForItsTarget) {
  ForceChannel::Register(a->transform(), "force", LANTERN_METHOD(a, &TargetListener::Push));
  ForceChannel::Register(b->transform(), "force", LANTERN_METHOD(b, &TargetListener::Push));
  CountChannel::Register(c, "count", LANTERN_METHOD(c, &TargetListener::Count));
  c->count = 7;

  ForceChannel::Send(b->transform(), "force", Vector3(0, 5, 0), kOptional);
  EXPECT_EQ(heard, std::vector<std::string>{"middle.Push 5"});
  // The 7 comes from c->count, so the return value of the receiver travels back through the send.
  EXPECT_EQ(CountChannel::Send(c, "count", kOptional), 7);
  // Registered under the component, not under its object or its transform.
  EXPECT_EQ(CountChannel::Send(leaf, "count", kOptional), 0);
  EXPECT_EQ(CountChannel::Send(c->transform(), "count", kOptional), 0);
  // Names compare exactly.
  ForceChannel::Send(a->transform(), "Force", Vector3(0, 1, 0), kOptional);
  // The misses in between add nothing: only the send to middle's transform and the one to the
  // component `c` left an entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"middle.Push 5", "leaf.Count"}));
  EXPECT_EQ(log.lines().size(), 0u);
}

// Registering again under a taken name with the same callback type extends the chain instead of
// replacing what is there.
TEST_F(TargetEventChannelTest, CallbacksOfOneTypeUnderOneNameChainInRegistrationOrder) {
  a->count = 1;
  b->count = 2;
  CountChannel::Register(root, "count", LANTERN_METHOD(a, &TargetListener::Count));
  CountChannel::Register(root, "count", LANTERN_METHOD(b, &TargetListener::Count));
  // Both callbacks run, returning 1 and then 2, and the send hands back the answer of the last
  // one.
  EXPECT_EQ(CountChannel::Send(root, "count", kOptional), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"root.Count", "middle.Count"}));

  heard.clear();
  PlainChannel::Register(root, "poke", LANTERN_METHOD(c, &TargetListener::Poke));
  PlainChannel::Register(root, "poke", LANTERN_METHOD(c, &TargetListener::Poke));
  PlainChannel::Send(root, "poke", kOptional);
  // Equal callbacks are not merged: registered twice, the same method runs twice in one send.
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf.Poke", "leaf.Poke"}));
}

// Covers two callback types of one kind that want the same name on the same target. The first
// keeps the plain name and the next is stored under the name plus the suffix, while senders may go
// on using the plain name.
TEST_F(TargetEventChannelTest, AnotherTypeUnderATakenNameGoesUnderTheSuffixedName) {
  const std::string suffixed = std::string("impact") + TargetEventCore::kNameSuffix;
  FloatChannel::Register(root->transform(), "impact", LANTERN_METHOD(a, &TargetListener::Shake));
  ForceChannel::Register(root->transform(), "impact", LANTERN_METHOD(b, &TargetListener::Push));
  // Another kind's table has its own names: no suffix there.
  CountChannel::Register(root->transform(), "impact", LANTERN_METHOD(c, &TargetListener::Count));

  FloatChannel::Send(root->transform(), "impact", 3.0f, kOptional);
  // The plain name holds a float callback, which does not fit a Vector3 send, so the search moves
  // on to the suffixed name and reaches middle. The next line addresses that suffixed name
  // directly and reaches the same callback.
  ForceChannel::Send(root->transform(), "impact", Vector3(0, 4, 0), kOptional);
  ForceChannel::Send(root->transform(), suffixed, Vector3(0, 6, 0), kOptional);
  CountChannel::Send(root->transform(), "impact", kOptional);
  EXPECT_EQ(heard, (std::vector<std::string>{"root.Shake 3", "middle.Push 4", "middle.Push 6", "leaf.Count"}));

  // A third type of the same kind walks past both, when registering and when sending.
  using IntChannel = TargetEventChannel<void(int)>;
  // "impact" is held by the float callback and the suffixed name by the Vector3 one, so this
  // callback lands under the name with two suffixes.
  IntChannel::Register(root->transform(), "impact",
                       IntChannel::Callback::Lambda([](int n) { heard.push_back("int " + std::to_string(n)); }));
  heard.clear();
  IntChannel::Send(root->transform(), "impact", 9, kOptional);
  // Starts the search where the callback really sits, which proves the doubled suffix rather than
  // just a successful walk.
  IntChannel::Send(root->transform(), suffixed + TargetEventCore::kNameSuffix, 10, kOptional);
  EXPECT_EQ(heard, (std::vector<std::string>{"int 9", "int 10"}));
}

// An unanswered send returns the zero value of its return type: 0, null or false. Nothing is
// thrown and, without LogMissingReceiver, nothing is logged.
TEST_F(TargetEventChannelTest, NoReceiverAnswersTheDefaultAndLogsOnlyWhenAsked) {
  EXPECT_EQ(CountChannel::Send(root, "count", kOptional), 0);
  EXPECT_EQ(ObjectQuery::Send(root, "inventory", kOptional), nullptr);
  EXPECT_FALSE(AcceptChannel::SendUpwards(c, "accepts", a, 1, kOptional));
  EXPECT_EQ(log.lines().size(), 0u);

  // The line names the sender's caller and the name last searched: here the suffixed one, after
  // the float callback under the plain name was passed over.
  FloatChannel::Register(root, "impact", LANTERN_METHOD(a, &TargetListener::Shake));
  {
    // Puts a made-up caller on the call stack for the length of this block, so the
    // "ExplosionForce.Detonate" in the expected text does not depend on how the test itself is
    // called.
    engine::CallScope caller("ExplosionForce", "Detonate");
    ForceChannel::Send(root, "impact", Vector3(0, 1, 0),
                       TargetEventOptions::ReceiverOptional | TargetEventOptions::LogMissingReceiver);
  }
  // Assembled from the constants of the core class, so a changed wording does not break the test,
  // while the order of the parts and the searched name are still checked.
  const std::string expected = std::string(TargetEventCore::kMissingLead) + "ExplosionForce.Detonate" +
                               TargetEventCore::kMissingMiddle + "impact" + TargetEventCore::kNameSuffix +
                               TargetEventCore::kMissingTail;
  EXPECT_EQ(log.Texts(LogType::Error), std::vector<std::string>{expected});
  // Together with the comparison above, this rules out a second line of any other log level.
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(heard.empty());
}

// The three listeners answer 1, 2 and 3, so each result shows which callback replied, and 0 can
// only mean that the target was skipped.
TEST_F(TargetEventChannelTest, InactiveTargetsHoldNothingUnlessInactiveOnesAreIncluded) {
  const auto include = TargetEventOptions::ReceiverOptional | TargetEventOptions::IncludeInactive;
  a->count = 1;
  b->count = 2;
  c->count = 3;
  CountChannel::Register(a, "count", LANTERN_METHOD(a, &TargetListener::Count));
  CountChannel::Register(middle, "count", LANTERN_METHOD(b, &TargetListener::Count));
  CountChannel::Register(leaf, "count", LANTERN_METHOD(c, &TargetListener::Count));
  a->SetEnabled(false);
  middle->SetActive(false);  // leaf is active by its own flag under it

  struct Case {
    const char* what;
    Object* target;
    // The expected answers of a plain send and of one with IncludeInactive. A 0 stands for a
    // target that was passed over.
    int found, foundIncludingInactive;
  };
  // Leaf expects 3 in both columns: its own flag is what counts, and the inactive parent above it
  // does not matter.
  for (const Case& k : {Case{"disabled behaviour", a, 0, 1}, Case{"inactive object", middle, 0, 2},
                        Case{"active object under an inactive parent", leaf, 3, 3}}) {
    EXPECT_EQ(CountChannel::Send(k.target, "count", kOptional), k.found) << k.what;
    EXPECT_EQ(CountChannel::Send(k.target, "count", include), k.foundIncludingInactive) << k.what;
  }

  // A behaviour of an object inactive by its own flag fails too, even while enabled.
  CountChannel::Register(b, "count", LANTERN_METHOD(b, &TargetListener::Count));
  // `b` was never disabled. What makes it fail is the SetActive(false) on middle, the object it
  // belongs to.
  EXPECT_EQ(CountChannel::Send(b, "count", kOptional), 0);
  EXPECT_EQ(CountChannel::Send(b, "count", include), 2);
}

// An upward send tries the given component first, then the transform of its object, then each
// parent transform. The registrations therefore sit on transforms, and `c` itself holds none.
TEST_F(TargetEventChannelTest, SendUpwardsClimbsFromAComponentThroughTheTransformsAbove) {
  a->count = 40;
  b->count = 20;
  ObjectQuery::Register(root->transform(), "inventory", LANTERN_METHOD(a, &TargetListener::Self));
  CountChannel::Register(middle->transform(), "count", LANTERN_METHOD(b, &TargetListener::Count));
  AcceptChannel::Register(root->transform(), "accepts", LANTERN_METHOD(a, &TargetListener::Accepts));

  // From a disabled component on the leaf: the component fails the activity test, the
  // transforms above it do not.
  c->SetEnabled(false);
  // The climb runs from `c` over the transforms of leaf and middle, neither of which knows
  // "inventory", to root, where `a` answers with itself.
  EXPECT_EQ(ObjectQuery::SendUpwards(c, "inventory", kOptional), a);
  // Started on a transform, the search finds nothing on leaf and stops at middle, which answers
  // 20.
  EXPECT_EQ(CountChannel::SendUpwards(c->transform(), "count", kOptional), 20);
  // Arguments are carried up along with the search: 40 is within a->count of 40, and the 41 on the
  // next line is not.
  EXPECT_TRUE(AcceptChannel::SendUpwards(c, "accepts", leaf, 40, kOptional));
  EXPECT_FALSE(AcceptChannel::SendUpwards(c, "accepts", leaf, 41, kOptional));
  // The nearest registration wins.
  c->count = 5;
  CountChannel::Register(leaf->transform(), "count", LANTERN_METHOD(c, &TargetListener::Count));
  // Leaf's own transform now answers 5, so the climb ends before it reaches the 20 on middle.
  EXPECT_EQ(CountChannel::SendUpwards(c, "count", kOptional), 5);

  // Without upwards, or from a game object, nothing above is searched.
  EXPECT_EQ(ObjectQuery::Send(c, "inventory", kOptional), nullptr);
  EXPECT_EQ(ObjectQuery::SendUpwards(leaf, "inventory", kOptional), nullptr);
  // A root transform ends the climb.
  EXPECT_EQ(ObjectQuery::SendUpwards(a, "missing", kOptional), nullptr);
}

// Exceptions thrown by a receiver do not reach the sender. A failed call counts as unanswered, so
// the search goes on, and the default value comes back if nothing else replies.
TEST_F(TargetEventChannelTest, AnErrorRaisedByTheReceiverIsSilenced) {
  CountChannel::Register(root, "count", LANTERN_METHOD(a, &TargetListener::Fail));
  EXPECT_EQ(CountChannel::Send(root, "count", kOptional), 0);

  // A chain stops at the failing member; the send then looks under the suffixed name.
  ForceChannel::Register(middle, "force", LANTERN_METHOD(b, &TargetListener::FailPush));
  // Second in the chain behind FailPush, so it must not run: the throw ends the chain, and `heard`
  // stays empty after the next send.
  ForceChannel::Register(middle, "force", LANTERN_METHOD(b, &TargetListener::Push));
  ForceChannel::Send(middle, "force", Vector3(0, 1, 0), kOptional);
  EXPECT_TRUE(heard.empty());
  ForceChannel::Register(middle, std::string("force") + TargetEventCore::kNameSuffix,
                         LANTERN_METHOD(c, &TargetListener::Push));
  // FailPush fails again under "force", and the search then reaches the callback stored under the
  // suffixed name. That is why leaf, and not middle, records the push.
  ForceChannel::Send(middle, "force", Vector3(0, 2, 0), kOptional);
  EXPECT_EQ(heard, std::vector<std::string>{"leaf.Push 2"});
  // Neither logged, nor reported as a missing receiver when one is asked for.
  CountChannel::Send(root, "count", TargetEventOptions::IncludeInactive);
  EXPECT_EQ(log.lines().size(), 0u);
  // A failure with nothing further behaves as no receiver.
  CountChannel::Send(root, "count", TargetEventOptions::LogMissingReceiver);
  // The log was empty up to here, so this one error belongs to the last send, the only one in this
  // test that asked for missing receivers to be logged.
  EXPECT_EQ(log.Count(LogType::Error), 1);
}

// Removal needs target, name, callback type and callback to match, and it takes out one chain
// member at a time. Calls that do not match are ignored without an error.
TEST_F(TargetEventChannelTest, UnregisteringTakesOutOneEqualCallbackUnderTheExactName) {
  auto poke = LANTERN_METHOD(a, &TargetListener::Poke);
  PlainChannel::Register(root, "poke", poke);
  PlainChannel::Register(root, "poke", poke);
  PlainChannel::Register(root, "poke", LANTERN_METHOD(b, &TargetListener::Poke));
  // Exactly one of name and callback missing: nothing.
  PlainChannel::Unregister(root, "", poke);
  PlainChannel::Unregister(root, "poke", nullptr);
  // Not equal (another target), or under another name, or on another target: nothing.
  PlainChannel::Unregister(root, "poke", LANTERN_METHOD(c, &TargetListener::Poke));
  PlainChannel::Unregister(root, "other", poke);
  PlainChannel::Unregister(middle, "poke", poke);
  // Another callback type under the name: nothing, and no error.
  ForceChannel::Unregister(root, "poke", LANTERN_METHOD(a, &TargetListener::Push));
  PlainChannel::Send(root, "poke", kOptional);
  // The full chain in its original order shows that none of the five calls above removed anything.
  EXPECT_EQ(heard, (std::vector<std::string>{"root.Poke", "root.Poke", "middle.Poke"}));

  heard.clear();
  PlainChannel::Unregister(root, "poke", poke);
  PlainChannel::Send(root, "poke", kOptional);
  // Two equal entries were registered and one call removed one of them, so root still pokes once.
  EXPECT_EQ(heard, (std::vector<std::string>{"root.Poke", "middle.Poke"}));

  heard.clear();
  PlainChannel::Unregister(root, "poke", poke);
  PlainChannel::Unregister(root, "poke", LANTERN_METHOD(b, &TargetListener::Poke));
  // The chain is empty by now. The error expected below shows that the name counts as having no
  // receiver, not as an empty chain that was answered.
  PlainChannel::Send(root, "poke", TargetEventOptions::LogMissingReceiver);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(log.Count(LogType::Error), 1);
  EXPECT_EQ(TargetEventCore::Dump(), "");  // the emptied target left its table
}

// Unregister looks only under the name it is given and does not walk on to suffixed names as a
// send does. "impact" holds the float callback, which has another type, so the call removes
// nothing and the Vector3 callback still answers.
TEST_F(TargetEventChannelTest, ACallbackMovedUnderASuffixStaysWhenUnregisteredByItsOwnName) {
  FloatChannel::Register(root, "impact", LANTERN_METHOD(a, &TargetListener::Shake));
  ForceChannel::Register(root, "impact", LANTERN_METHOD(a, &TargetListener::Push));
  ForceChannel::Unregister(root, "impact", LANTERN_METHOD(a, &TargetListener::Push));
  ForceChannel::Send(root, "impact", Vector3(0, 1, 0), kOptional);
  EXPECT_EQ(heard, std::vector<std::string>{"root.Push 1"});
}

// The first send runs the callback, which removes itself on the way, and the second finds nobody.
// A single entry shows both that the removal took effect and that the running send survived it.
TEST_F(TargetEventChannelTest, ACallbackMayUnregisterItselfDuringItsSend) {
  PlainChannel::Register(b->transform(), "poke", LANTERN_METHOD(b, &TargetListener::LeaveAfterPoke));
  PlainChannel::Send(b->transform(), "poke", kOptional);
  PlainChannel::Send(b->transform(), "poke", kOptional);
  EXPECT_EQ(heard, std::vector<std::string>{"middle.LeaveAfterPoke"});
}

// The call goes through ForceChannel but clears every callback type registered under root, while
// middle keeps its own registration.
TEST_F(TargetEventChannelTest, UnregisterAllClearsEveryKindUnderTheTarget) {
  PlainChannel::Register(root, "poke", LANTERN_METHOD(a, &TargetListener::Poke));
  FloatChannel::Register(root, "shake", LANTERN_METHOD(a, &TargetListener::Shake));
  ForceChannel::Register(root, "shake", LANTERN_METHOD(a, &TargetListener::Push));  // suffixed
  CountChannel::Register(root, "count", LANTERN_METHOD(a, &TargetListener::Count));
  AcceptChannel::Register(root, "accepts", LANTERN_METHOD(a, &TargetListener::Accepts));
  PlainChannel::Register(middle, "poke", LANTERN_METHOD(b, &TargetListener::Poke));

  ForceChannel::UnregisterAll(root);
  PlainChannel::Send(root, "poke", kOptional);
  FloatChannel::Send(root, "shake", 1.0f, kOptional);
  ForceChannel::Send(root, "shake", Vector3(0, 1, 0), kOptional);
  EXPECT_EQ(CountChannel::Send(root, "count", kOptional), 0);
  // With a->count at 0, an amount of 0 would be accepted if the callback were still there, so a
  // false here really means that it is gone.
  EXPECT_FALSE(AcceptChannel::Send(root, "accepts", a, 0, kOptional));
  PlainChannel::Send(middle, "poke", kOptional);
  EXPECT_EQ(heard, std::vector<std::string>{"middle.Poke"});
}

// Takes a component and removes the callbacks bound to it, under the component itself and under
// its transform. Callbacks of other objects in the same chain stay, and so does what the component
// registered under a different transform.
TEST_F(TargetEventChannelTest, UnregisterTargetDropsTheComponentsOwnCallbacksAndItsChainMembers) {
  // Under b's transform: two of b's callbacks and one of another object in one chain.
  PlainChannel::Register(b->transform(), "poke", LANTERN_METHOD(b, &TargetListener::Poke));
  PlainChannel::Register(b->transform(), "poke", LANTERN_METHOD(c, &TargetListener::Poke));
  PlainChannel::Register(b->transform(), "poke", LANTERN_METHOD(b, &TargetListener::LeaveAfterPoke));
  // Only b's under another name, and under b itself, in other kinds.
  FloatChannel::Register(b->transform(), "shake", LANTERN_METHOD(b, &TargetListener::Shake));
  CountChannel::Register(b, "count", LANTERN_METHOD(b, &TargetListener::Count));
  // Elsewhere: untouched.
  PlainChannel::Register(a->transform(), "poke", LANTERN_METHOD(b, &TargetListener::Poke));

  PlainChannel::UnregisterTarget(b);
  PlainChannel::Send(b->transform(), "poke", kOptional);
  FloatChannel::Send(b->transform(), "shake", 1.0f, TargetEventOptions::LogMissingReceiver);
  EXPECT_EQ(CountChannel::Send(b, "count", TargetEventOptions::LogMissingReceiver), 0);
  PlainChannel::Send(a->transform(), "poke", kOptional);
  // "leaf.Poke" is the one member left in the chain under b's transform, and "middle.Poke" comes
  // from b's callback under root's transform.
  EXPECT_EQ(heard, (std::vector<std::string>{"leaf.Poke", "middle.Poke"}));
  // One error for "shake" and one for "count": both names held only callbacks of `b`, so nothing
  // is left to answer them.
  EXPECT_EQ(log.Count(LogType::Error), 2);

  // The transform keeps its entry, with only the other object's name left; a null or destroyed
  // component changes nothing.
  Object::DestroyImmediate(c);
  PlainChannel::UnregisterTarget(nullptr);
  PlainChannel::UnregisterTarget(c);
  // Targets appear in the order in which they were first registered. The poke line under middle is
  // the callback bound to the destroyed `c`: destroying an object does not remove its entries.
  EXPECT_EQ(TargetEventCore::Dump(), "middle (Transform)\n  poke: void Poke()\nroot (Transform)\n  poke: void Poke()\n");
}

// Each refused registration must return without throwing, write exactly one warning that names the
// caller, and leave the tables empty.
TEST_F(TargetEventChannelTest, RefusedRegistrationsWarnOnceAndStoreNothing) {
  Object::DestroyImmediate(c);
  struct Case {
    const char* what;
    // Wrapped in a function so that the registration runs later, inside the loop, under the
    // made-up caller and after the log has been cleared.
    std::function<void()> registerIt;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"null target", [&] { PlainChannel::Register(nullptr, "poke", LANTERN_METHOD(a, &TargetListener::Poke)); },
       TargetEventCore::kNullTargetReason},
      {"destroyed target", [&] { PlainChannel::Register(c, "poke", LANTERN_METHOD(a, &TargetListener::Poke)); },
       TargetEventCore::kNullTargetReason},
      {"empty name", [&] { PlainChannel::Register(root, "", LANTERN_METHOD(a, &TargetListener::Poke)); },
       TargetEventCore::kEmptyNameReason},
      {"null callback", [&] { PlainChannel::Register(root, "poke", nullptr); }, TargetEventCore::kNullCallbackReason},
      {"reserved method name",
       [&] { ForceChannel::Register(root, "force", LANTERN_METHOD(a, &TargetListener::DefaultPush)); },
       TargetEventCore::kReservedNameReason},
  };
  for (const Case& k : cases) {
    // Cleared for each row, so the counts below refer to this registration alone.
    log.Clear();
    {
      engine::CallScope caller("WeaponPickup", "OnEnable");
      EXPECT_NO_THROW(k.registerIt()) << k.what;
    }
    EXPECT_EQ(log.Texts(LogType::Warning),
              std::vector<std::string>{std::string(TargetEventCore::kRegisterRefused) + "WeaponPickup.OnEnable" + k.reason})
        << k.what;
    EXPECT_EQ(log.lines().size(), 1u) << k.what;
  }
  EXPECT_EQ(TargetEventCore::Dump(), "");
  // Had the refused "force" callback been stored, DefaultPush would leave an entry here.
  ForceChannel::Send(root, "force", Vector3(0, 1, 0), kOptional);
  EXPECT_TRUE(heard.empty());
}

// Pins the text format: a header with the name and type of the target, then one indented line per
// callback with its signature. The members of a chain are marked as such, and the parameters are
// numbered from arg1.
TEST_F(TargetEventChannelTest, TheDumpListsEachTargetWithOneLinePerChainMember) {
  PlainChannel::Register(a->transform(), "poke", LANTERN_METHOD(a, &TargetListener::Poke));
  PlainChannel::Register(a->transform(), "poke", LANTERN_METHOD(b, &TargetListener::Poke));
  AcceptChannel::Register(b, "accepts", LANTERN_METHOD(b, &TargetListener::Accepts));
  // The method name given to the lambda holds "Start" in angle brackets, and the dump shows it as
  // "Start (anonymous)".
  ForceChannel::Register(a->transform(), "force",
                         ForceChannel::Callback::Lambda([](Vector3) {}, "<Start>b__3_0", a));
  EXPECT_EQ(TargetEventCore::Dump(),
            "root (Transform)\n"
            "  poke [chain]: void Poke()\n"
            "  poke [chain]: void Poke()\n"
            "  force: void Start (anonymous)(Vector3 arg1)\n"
            "middle (TargetListener)\n"
            "  accepts: bool Accepts(engine::Object* arg1, int arg2)\n");

  // A destroyed target keeps its registrations and shows as null; Clear forgets everything.
  Object::DestroyImmediate(middle);
  // Only the header and the start of the entry are searched for, since the signature was already
  // compared above.
  EXPECT_NE(TargetEventCore::Dump().find("null\n  accepts"), std::string::npos);
  TargetEventCore::Clear();
  EXPECT_EQ(TargetEventCore::Dump(), "");
  // Clear empties the tables but keeps the tables themselves.
  EXPECT_EQ(TargetEventCore::Tables().size(), 8u);
}

}  // namespace target_event_channel_test
