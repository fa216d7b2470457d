/*
 * Calls methods by their registered names, directly, up and down the hierarchy, and after a delay.
 * Receiver writes the object's name and the method to one static list, so a test can compare both
 * who was called and in what order. The fixture empties that list before each test, and the log's
 * error count tells whether a call found its method.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace message_test {

using engine::Application;
using engine::GameObject;
using engine::SendMessageOptions;
using engine::Value;

class Receiver : public engine::Behaviour {
  LANTERN_OBJECT(Receiver, engine::Behaviour)
  void Ping() { got.push_back(name() + ".Ping"); }
  // The cast drops the decimals, so 3.0f is written as "a.Take 3" and not "a.Take 3.000000".
  void Take(float amount) { got.push_back(name() + ".Take " + std::to_string(static_cast<int>(amount))); }
  void Tick() { got.push_back(name() + ".Tick"); }
  static inline std::vector<std::string> got;
};
constexpr const char* kKnock = "Knock";
LANTERN_REGISTER(Receiver) {
  LANTERN_CALLABLE(Ping);
  // Ping is registered a second time under another name. Both names run the same method, so the
  // list shows "Ping" for either.
  LANTERN_CALLABLE_ALIAS(Ping, kKnock);
  LANTERN_CALLABLE(Take);
  LANTERN_CALLABLE(Tick);
}

class MessageTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Receiver::got.clear();
  }
};

TEST_F(MessageTest, SendReachesDisabledBehavioursAndTakesAValueOrNone) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Receiver>()->SetEnabled(false);
  // Ping has no parameter: the value is dropped without an error and the call still goes through.
  go->SendMessage("Ping", Value(3.0f));
  go->SendMessage("Take", Value(3.0f));
  EXPECT_EQ(Receiver::got, (std::vector<std::string>{"a.Ping", "a.Take 3"}));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MessageTest, AMethodRegisteredUnderTwoNamesAnswersToBoth) {
  auto* r = GameObject::Create("a")->AddComponent<Receiver>();
  r->SendMessage("Ping");
  r->SendMessage(kKnock);
  r->Invoke(kKnock, 0);
  Application::Step();
  EXPECT_EQ(Receiver::got, (std::vector<std::string>{"a.Ping", "a.Ping", "a.Ping"}));
  EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(MessageTest, MissingReceiverIsAnErrorOnlyWhenRequired) {
  auto* go = GameObject::Create("a");
  go->SendMessage("Nobody", SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(log.ErrorCount(), 0);
  go->SendMessage("Nobody");
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("SendMessage Nobody has no receiver!"));
}

TEST_F(MessageTest, UpwardsAndBroadcastWalkTheHierarchy) {
  auto* top = GameObject::Create("top");
  auto* mid = GameObject::Create("mid");
  auto* low = GameObject::Create("low");
  mid->transform()->SetParent(top->transform());
  low->transform()->SetParent(mid->transform());
  for (auto* g : {top, mid, low}) g->AddComponent<Receiver>();
  low->SendMessageUpwards("Ping");
  EXPECT_EQ(Receiver::got, (std::vector<std::string>{"low.Ping", "mid.Ping", "top.Ping"}));
  Receiver::got.clear();
  // low stays active itself but is inactive through its parent, so the broadcast reaches top
  // alone.
  mid->SetActive(false);
  top->BroadcastMessage("Ping");
  EXPECT_EQ(Receiver::got, std::vector<std::string>{"top.Ping"}) << "inactive objects receive nothing";
}

TEST_F(MessageTest, InvokeAndInvokeRepeatingCallByNameInScaledTime) {
  auto* r = GameObject::Create("a")->AddComponent<Receiver>();
  r->Invoke("Ping", 0.5f);
  r->InvokeRepeating("Tick", 0.25f, 0.25f);
  EXPECT_TRUE(r->IsInvoking("Ping"));
  // Ticks fall due at 0.25, 0.5, 0.75 and 1.0 seconds, which makes four, and the single Ping at
  // 0.5. The extra hundredth leaves room for rounding in the summed frame times, so the tick at
  // 1.0 is not missed.
  Application::StepSeconds(1.01f);
  int ticks = 0, pings = 0;
  for (auto& s : Receiver::got) ticks += s == "a.Tick", pings += s == "a.Ping";
  EXPECT_EQ(pings, 1);
  EXPECT_EQ(ticks, 4);
  r->CancelInvoke("Tick");
  // Ping has already run and Tick was just cancelled, so nothing is left waiting under any name.
  EXPECT_FALSE(r->IsInvoking());
  r->Invoke("Missing", 0);
  Application::Step();
  EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace message_test
