#include "engine/core/MessageTarget.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "support/EngineTest.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace message_target_test {

using engine::GameObject;
using engine::MessageTarget;
using engine::SendMessageOptions;
using engine::Value;

// Writes what it hears under its object's name. An echoing listener sends the message once more
// from inside its call, the way its object is sent to, with the value raised by 100.
class TargetListener : public engine::Behaviour {
  LANTERN_OBJECT(TargetListener, engine::Behaviour)
  void Take(float amount) {
    heard[gameObject()->name()].push_back(fmt::format("{} Take {}", label, amount));
    if (echo && amount < 100) echo(*gameObject(), amount + 100);
  }
  void Ping() { heard[gameObject()->name()].push_back(label + " Ping"); }
  std::string label;
  std::function<void(GameObject&, float)> echo;
  static inline std::map<std::string, std::vector<std::string>> heard;
};
LANTERN_REGISTER(TargetListener) {
  LANTERN_CALLABLE(Take);
  LANTERN_CALLABLE(Ping);
}

// A behaviour that answers no message.
class TargetSilent : public engine::Behaviour {
  LANTERN_OBJECT(TargetSilent, engine::Behaviour)
};
LANTERN_REGISTER(TargetSilent) {}

class MessageTargetTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    TargetListener::heard.clear();
  }
};

// Two objects built and changed alike: one is sent to the plain way, the other through one target
// kept from send to send. At every send both hear the same calls in the same order and write the
// same error lines, while the target's behaviours are worked out again only after a change.
TEST_F(MessageTargetTest, DeliversWhatSendMessageDeliversThroughEveryChangeOfTheReceiver) {
  GameObject* plain = GameObject::Create("plain");
  GameObject* kept = GameObject::Create("kept");
  MessageTarget target;
  const auto sendPlain = [](GameObject& o, std::string_view method, const Value& v) {
    o.SendMessage(method, v, SendMessageOptions::DontRequireReceiver);
  };
  const auto sendKept = [&target](GameObject& o, std::string_view method, const Value& v) {
    target.Deliver(o, method, v);
  };
  // What each object's listener of that label is, for the changes below.
  std::map<std::string, TargetListener*> listeners;
  const auto addListener = [&](GameObject& o, const std::string& label, bool echoes) {
    auto* l = o.AddComponent<TargetListener>();
    l->label = label;
    if (echoes)
      l->echo = [&, isPlain = &o == plain](GameObject& to, float v) {
        if (isPlain)
          sendPlain(to, "Take", Value(v));
        else
          sendKept(to, "Take", Value(v));
      };
    listeners[o.name() + label] = l;
  };

  struct Step {
    const char* what;
    std::function<void(GameObject&)> change;
    const char* method;
    Value value;
    int receivers;
    std::vector<std::string> heard;  // by the kept object, this send only
  };
  const std::vector<Step> steps = {
      {"one listener", [&](GameObject& o) { addListener(o, "one", false); }, "Take", Value(1.0f), 1, {"one Take 1"}},
      {"a behaviour without the method", [](GameObject& o) { o.AddComponent<TargetSilent>(); }, "Take", Value(2.0f), 1,
       {"one Take 2"}},
      {"a second listener", [&](GameObject& o) { addListener(o, "two", false); }, "Take", Value(3.0f), 2,
       {"one Take 3", "two Take 3"}},
      {"the second disabled", [&](GameObject& o) { listeners[o.name() + "two"]->SetEnabled(false); }, "Take",
       Value(4.0f), 2, {"one Take 4", "two Take 4"}},
      {"a text for a float", nullptr, "Take", Value(std::string("five")), 2, {}},
      {"no value for a float", nullptr, "Take", Value(), 2, {}},
      {"a float again", nullptr, "Take", Value(6.0f), 2, {"one Take 6", "two Take 6"}},
      {"another method", nullptr, "Ping", Value(7.0f), 2, {"one Ping", "two Ping"}},
      {"the first destroyed", [&](GameObject& o) { GameObject::DestroyImmediate(listeners[o.name() + "one"]); },
       "Take", Value(8.0f), 1, {"two Take 8"}},
      {"the object switched off", [](GameObject& o) { o.SetActive(false); }, "Take", Value(9.0f), 0, {}},
      {"the object switched on", [](GameObject& o) { o.SetActive(true); }, "Take", Value(10.0f), 1, {"two Take 10"}},
      {"a listener that sends again", [&](GameObject& o) { addListener(o, "echo", true); }, "Take", Value(11.0f), 2,
       {"two Take 11", "echo Take 11", "two Take 111", "echo Take 111"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.change) {
      step.change(*plain);
      step.change(*kept);
    }
    TargetListener::heard.clear();
    const int errorsBefore = log.ErrorCount();
    sendPlain(*plain, step.method, step.value);
    const int plainErrors = log.ErrorCount() - errorsBefore;
    EXPECT_EQ(target.Deliver(*kept, step.method, step.value), step.receivers);
    EXPECT_EQ(log.ErrorCount() - errorsBefore - plainErrors, plainErrors);
    EXPECT_EQ(TargetListener::heard["kept"], step.heard);
    EXPECT_EQ(TargetListener::heard["plain"], step.heard);
  }
  // The refused values each wrote one line per receiver, for either way of sending.
  EXPECT_EQ(log.ErrorCount(), 8);
  EXPECT_TRUE(log.Contains("Failed to call function Take of class TargetListener"));
}

// A target is bound to no object: sent to another one, it delivers to that one's behaviours.
TEST_F(MessageTargetTest, AnotherObjectOrADestroyedOneIsWorkedOutAfresh) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->AddComponent<TargetListener>()->label = "x";
  b->AddComponent<TargetListener>()->label = "y";
  MessageTarget target;
  EXPECT_EQ(target.Deliver(*a, "Ping", {}), 1);
  EXPECT_EQ(target.Deliver(*b, "Ping", {}), 1);
  EXPECT_EQ(target.Deliver(*a, "Ping", {}), 1);
  GameObject::DestroyImmediate(a);
  EXPECT_EQ(target.Deliver(*a, "Ping", {}), 0);
  EXPECT_EQ(TargetListener::heard["a"], (std::vector<std::string>{"x Ping", "x Ping"}));
  EXPECT_EQ(TargetListener::heard["b"], (std::vector<std::string>{"y Ping"}));
}

}  // namespace message_target_test
