/*
 * Sends named events through channels of several signatures and checks who is called, in what
 * order and with what result or exception. Register adds a callback to the list of a name, Send
 * walks that list, and Unregister takes one equal entry out. The signatures share one set of
 * names, so the first one registered under a name claims it. The listeners write to heard, which
 * the fixture empties before a test. Names such as relay return in several tests, whose exact
 * expectations need lists that don't outlive a test.
 */
#include "engine/core/ArgumentNullException.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "framework/GlobalEventChannel.h"
#include "framework/PlainGlobalEventChannel.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace global_event_channel_test {

using engine::ArgumentNullException;
using engine::GameObject;
using engine::Object;
using engine::Vector3;
using framework::GlobalEventChannel;
using framework::GlobalEventMissingReceiverException;
using framework::GlobalEventUnregisterException;
using framework::GlobalSendMode;
using framework::PlainGlobalEventChannel;

std::vector<std::string> heard;

class ChannelListener : public engine::Behaviour {
  LANTERN_OBJECT(ChannelListener, engine::Behaviour)
  void Plain() { heard.push_back(name() + ".Plain"); }
  void Flag(bool on) { heard.push_back(name() + (on ? ".Flag on" : ".Flag off")); }
  void Two(Object* a, Object* b) { heard.push_back(name() + ".Two " + a->name() + " " + b->name()); }
  void Damage(Object* a, Object* b, float amount) {
    heard.push_back(name() + ".Damage " + a->name() + " " + b->name() + " " + std::to_string(static_cast<int>(amount)));
  }
  bool Answer() {
    heard.push_back(name() + ".Answer");
    return answer;
  }
  // Hands back its third argument, so the caller can see that the values arrived in order, and
  // leaves no entry in heard.
  Object* Query3(Object*, Object*, Object* c) { return c; }
  bool answer = false;
};
// Nothing is registered by name because LANTERN_METHOD is given the member pointers directly.
LANTERN_REGISTER(ChannelListener) {}

using FlagChannel = GlobalEventChannel<void(bool)>;
using QueryFlagChannel = GlobalEventChannel<bool()>;
using TwoChannel = GlobalEventChannel<void(Object*, Object*)>;
using DamageChannel = GlobalEventChannel<void(Object*, Object*, float)>;
using QueryChannel = GlobalEventChannel<Object*()>;
using QueryThreeChannel = GlobalEventChannel<Object*(Object*, Object*, Object*)>;
using SpawnChannel = GlobalEventChannel<Object*(Object*, Vector3, engine::Quaternion)>;

class GlobalEventChannelTest : public lantern_test::EngineTest {
 protected:
  // The three listeners sit on separate objects, so destroying one object leaves the others alive.
  // The object's name marks the entry, as in b.Plain.
  void SetUp() override {
    EngineTest::SetUp();
    heard.clear();
    a = GameObject::Create("a")->AddComponent<ChannelListener>();
    b = GameObject::Create("b")->AddComponent<ChannelListener>();
    c = GameObject::Create("c")->AddComponent<ChannelListener>();
  }
  ChannelListener *a = nullptr, *b = nullptr, *c = nullptr;
};

// For relay, b is registered ahead of a, so b.Plain coming first shows the order of registration
// and not that of creation.
TEST_F(GlobalEventChannelTest, EveryShapeDeliversItsArgumentsInRegistrationOrder) {
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(b, &ChannelListener::Plain));
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(a, &ChannelListener::Plain));
  FlagChannel::Register("flag", LANTERN_METHOD(a, &ChannelListener::Flag));
  TwoChannel::Register("two", LANTERN_METHOD(c, &ChannelListener::Two));
  DamageChannel::Register("damage", LANTERN_METHOD(a, &ChannelListener::Damage));
  QueryThreeChannel::Register("pick", LANTERN_METHOD(a, &ChannelListener::Query3));
  // A callback needn't be a method of a component. The number in its entry is written by
  // std::to_string, which gives six decimals: 2.000000.
  SpawnChannel::Register("spawn", SpawnChannel::Callback::Lambda(
                                      [](Object* o, Vector3 p, engine::Quaternion) {
                                        heard.push_back("spawn " + o->name() + " at " + std::to_string(p.x));
                                        return o;
                                      }));

  PlainGlobalEventChannel::Send("relay");
  FlagChannel::Send("flag", true);
  TwoChannel::Send("two", a->gameObject(), b->gameObject());
  // Passes components where the send above passes game objects; both are Objects, and a
  // component's name is that of its object.
  DamageChannel::Send("damage", b, c, 12.0f, GlobalSendMode::RequireReceiver);
  EXPECT_EQ(QueryThreeChannel::Send("pick", a, b, c), c);
  EXPECT_EQ(SpawnChannel::Send("spawn", c, Vector3(2, 0, 0), engine::Quaternion::identity()), c);
  EXPECT_EQ(heard, (std::vector<std::string>{"b.Plain", "a.Plain", "a.Flag on", "c.Two a b", "a.Damage b c 12",
                                             "spawn c at 2.000000"}));
}

// The answers aren't combined: a and b say yes, c is last and says no, so the result is no. A yes
// doesn't end the walk either, as the three entries show.
TEST_F(GlobalEventChannelTest, AQueryAnswersTheLastCallbackAndEveryOneRuns) {
  a->answer = true;
  b->answer = true;
  c->answer = false;
  for (auto* l : {a, b, c}) QueryFlagChannel::Register("touching", LANTERN_METHOD(l, &ChannelListener::Answer));
  EXPECT_FALSE(QueryFlagChannel::Send("touching"));
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Answer", "b.Answer", "c.Answer"}));
}

TEST_F(GlobalEventChannelTest, UnregisteredAndUnknownNamesAnswerDefaults) {
  // Never registered: the short sends do nothing and queries answer false or null.
  EXPECT_FALSE(QueryFlagChannel::Send("nobody"));
  EXPECT_EQ(QueryChannel::Send("nobody"), nullptr);
  FlagChannel::Send("nobody", true);
  EXPECT_THROW(FlagChannel::Send("nobody", true, GlobalSendMode::RequireReceiver),
               GlobalEventMissingReceiverException);
  // A mode value outside the named ones counts as not requiring a receiver.
  EXPECT_NO_THROW(FlagChannel::Send("nobody", true, static_cast<GlobalSendMode>(7)));

  // After the last unregister the empty list stays: a required send does not fail.
  auto answer = LANTERN_METHOD(a, &ChannelListener::Answer);
  a->answer = true;
  QueryFlagChannel::Register("touching", answer);
  EXPECT_TRUE(QueryFlagChannel::Send("touching", GlobalSendMode::RequireReceiver));
  QueryFlagChannel::Unregister("touching", answer);
  // RequireReceiver asks whether the name has a list, not whether anything is in it, so the result
  // is the default false and not an exception.
  EXPECT_FALSE(QueryFlagChannel::Send("touching", GlobalSendMode::RequireReceiver));
}

// Two registrations of one callback are two entries. The first unregister takes one of them, the
// second finds no match, and the next send records a.Plain once.
TEST_F(GlobalEventChannelTest, DuplicatesAreCalledTwiceAndOneUnregisterRemovesOne) {
  auto plain = LANTERN_METHOD(a, &ChannelListener::Plain);
  PlainGlobalEventChannel::Register("relay", plain);
  PlainGlobalEventChannel::Register("relay", plain);
  PlainGlobalEventChannel::Send("relay");
  EXPECT_EQ(heard.size(), 2u);
  PlainGlobalEventChannel::Unregister("relay", LANTERN_METHOD(a, &ChannelListener::Plain));  // equal: same method, same target
  PlainGlobalEventChannel::Unregister("relay", LANTERN_METHOD(b, &ChannelListener::Plain));  // never registered: nothing
  heard.clear();
  PlainGlobalEventChannel::Send("relay");
  EXPECT_EQ(heard, std::vector<std::string>{"a.Plain"});
  EXPECT_EQ(log.lines().size(), 0u);
}

// Once switch has a list of void(bool) callbacks, another signature gets a cast error whether it
// registers, unregisters or sends. The refused calls leave the list alone, so the flag callback
// still runs at the end.
TEST_F(GlobalEventChannelTest, ANameBelongsToOneShapeAndTheFirstKeepsWorking) {
  FlagChannel::Register("switch", LANTERN_METHOD(a, &ChannelListener::Flag));
  auto plain = LANTERN_METHOD(a, &ChannelListener::Plain);
  EXPECT_THROW(PlainGlobalEventChannel::Register("switch", plain), engine::InvalidCastException);
  EXPECT_THROW(PlainGlobalEventChannel::Unregister("switch", plain), engine::InvalidCastException);
  EXPECT_THROW(PlainGlobalEventChannel::Send("switch"), engine::InvalidCastException);
  EXPECT_THROW(QueryFlagChannel::Send("switch"), engine::InvalidCastException);
  FlagChannel::Send("switch", false);
  EXPECT_EQ(heard, std::vector<std::string>{"a.Flag off"});
}

TEST_F(GlobalEventChannelTest, EmptyNamesNullCallbacksAndNullArgumentsAreErrorsNamingTheParameter) {
  auto plain = LANTERN_METHOD(a, &ChannelListener::Plain);
  // Expects an ArgumentNullException and compares the parameter it names. Another type of
  // exception isn't caught here and fails the test on its way out.
  auto expectNull = [](auto&& call, const std::string& parameter) {
    try {
      call();
      ADD_FAILURE() << "no error for " << parameter;
    } catch (const ArgumentNullException& e) {
      EXPECT_EQ(e.ParamName(), parameter);
    }
  };
  expectNull([&] { PlainGlobalEventChannel::Register("", plain); }, "eventName");
  expectNull([&] { PlainGlobalEventChannel::Unregister("", plain); }, "eventName");
  expectNull([&] { PlainGlobalEventChannel::Send(""); }, "eventName");
  expectNull([&] { QueryFlagChannel::Send("", GlobalSendMode::Optional); }, "eventName");
  // The braces make an empty callback, which is refused before a list for relay is created; the
  // unregister near the end of the test depends on that.
  expectNull([&] { PlainGlobalEventChannel::Register("relay", {}); }, "callback");
  expectNull([&] { PlainGlobalEventChannel::Unregister("relay", {}); }, "callback");
  // With a receiver registered, an empty heard at the end shows that the null argument stopped the
  // send before a callback ran.
  TwoChannel::Register("two", LANTERN_METHOD(a, &ChannelListener::Two));
  expectNull([&] { TwoChannel::Send("two", a, nullptr); }, "arg2");
  expectNull([&] { DamageChannel::Send("never", nullptr, b, 1.0f); }, "arg1");  // before the lookup
  // A failing register changes nothing: no list was made for the empty name or the null callback.
  EXPECT_THROW(PlainGlobalEventChannel::Unregister("relay", plain), GlobalEventUnregisterException);
  EXPECT_TRUE(heard.empty());
}

// An unknown name is an error when unregistering, while an unknown callback under a known name is
// passed over quietly, as the duplicates test shows.
TEST_F(GlobalEventChannelTest, UnregisteringUnderAnUnknownNameRaisesWithTheName) {
  try {
    FlagChannel::Unregister("ghost", LANTERN_METHOD(a, &ChannelListener::Flag));
    // Reached if nothing was thrown; FAIL leaves the test at once.
    FAIL();
  } catch (const GlobalEventUnregisterException& e) {
    EXPECT_NE(std::string(e.what()).find("'ghost'"), std::string::npos);
  }
  try {
    FlagChannel::Send("ghost", true, GlobalSendMode::RequireReceiver);
    FAIL();
  } catch (const GlobalEventMissingReceiverException& e) {
    EXPECT_EQ(std::string(e.what()), "The global event 'ghost' has no receiver");
  }
}

TEST_F(GlobalEventChannelTest, ChangingTheListDuringItsSendEndsTheSendAfterThatCallback) {
  // Declared before it is assigned because the lambda captures it by reference and unregisters
  // itself through it. It has to stay alive while the list can still call it.
  framework::PlainGlobalEventCallback self;
  self = framework::PlainGlobalEventCallback::Lambda([&] {
    heard.push_back("self");
    PlainGlobalEventChannel::Unregister("relay", self);
    PlainGlobalEventChannel::Register("elsewhere", LANTERN_METHOD(b, &ChannelListener::Plain));  // harmless
  });
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(a, &ChannelListener::Plain));
  PlainGlobalEventChannel::Register("relay", self);
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(c, &ChannelListener::Plain));
  // First a runs, then self takes itself out of the list being walked. Its body still finishes, so
  // the registration under elsewhere happens too, and then the send raises before it reaches c.
  EXPECT_THROW(PlainGlobalEventChannel::Send("relay"), engine::InvalidOperationException);
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Plain", "self"}));

  // What a changing callback did stays; the next send sees the list without it.
  heard.clear();
  PlainGlobalEventChannel::Send("relay");
  PlainGlobalEventChannel::Send("elsewhere");
  EXPECT_EQ(heard, (std::vector<std::string>{"a.Plain", "c.Plain", "b.Plain"}));
}

// The channel lets a callback's exception through: a has run, the second entry throws, and b after
// it isn't reached.
TEST_F(GlobalEventChannelTest, AnErrorInACallbackReachesTheSenderAndStopsTheWalk) {
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(a, &ChannelListener::Plain));
  PlainGlobalEventChannel::Register("relay", framework::PlainGlobalEventCallback::Lambda([] { throw std::runtime_error("boom"); }));
  PlainGlobalEventChannel::Register("relay", LANTERN_METHOD(b, &ChannelListener::Plain));
  EXPECT_THROW(PlainGlobalEventChannel::Send("relay"), std::runtime_error);
  EXPECT_EQ(heard, std::vector<std::string>{"a.Plain"});
}

// The entry of b is last and would decide the answer, but its target is gone, so the yes from a
// stands. Counting the skipped entry as a no would make the result false.
TEST_F(GlobalEventChannelTest, ACallbackOfADestroyedTargetIsSkippedWithoutResettingTheAnswer) {
  a->answer = true;
  QueryFlagChannel::Register("touching", LANTERN_METHOD(a, &ChannelListener::Answer));
  QueryFlagChannel::Register("touching", LANTERN_METHOD(b, &ChannelListener::Answer));
  // Destroying the object takes the listener with it, and no unregister follows, so the send has
  // to deal with the entry that was registered for it.
  engine::Object::DestroyImmediate(b->gameObject());
  EXPECT_TRUE(QueryFlagChannel::Send("touching"));
  EXPECT_EQ(heard, std::vector<std::string>{"a.Answer"});
}

}  // namespace global_event_channel_test
