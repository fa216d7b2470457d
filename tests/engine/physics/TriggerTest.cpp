#include "PhysicsFixture.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lantern_test {
namespace {

using engine::Vector3;

// Writes every trigger message it hears as "<what> <other collider's object>".
class PhysTriggerRecorder : public engine::Behaviour {
  LANTERN_OBJECT(PhysTriggerRecorder, engine::Behaviour)
  void OnTriggerEnter(engine::Collider* other) override { events.push_back("enter " + other->name()); }
  void OnTriggerStay(engine::Collider* other) override { events.push_back("stay " + other->name()); }
  void OnTriggerExit(engine::Collider* other) override { events.push_back("exit " + other->name()); }
  std::vector<std::string> events;
};
LANTERN_REGISTER(PhysTriggerRecorder) {}

// Throws from its trigger message: the other receivers still hear theirs.
class PhysThrowingTrigger : public engine::Behaviour {
  LANTERN_OBJECT(PhysThrowingTrigger, engine::Behaviour)
  void OnTriggerEnter(engine::Collider*) override { throw std::runtime_error("pickup broke"); }
};
LANTERN_REGISTER(PhysThrowingTrigger) {}

class TriggerTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  }
  static engine::BoxCollider* Pickup(const Vector3& position) {
    auto* box = Box(position, {1, 1, 1}, Vector3::zero(), "Pickup");
    box->SetIsTrigger(true);
    return box;
  }
};

TEST_F(TriggerTest, AControllerWalkingThroughATriggerEntersStaysAndExits) {
  Floor();
  auto* pickup = Pickup({2, 0.5f, 0});
  auto* on_pickup = pickup->gameObject()->AddComponent<PhysTriggerRecorder>();
  auto* cc = Controller({0, 0, 0});
  auto* on_player = cc->gameObject()->AddComponent<PhysTriggerRecorder>();
  for (int i = 0; i < 60; ++i) {
    cc->Move({0.1f, -0.02f, 0});
    engine::Application::Step();
  }
  // Contact from x = 2 - 0.5 - 0.45 to 2 + 0.5 + 0.45: about 19 steps of 0.1.
  ASSERT_GE(on_pickup->events.size(), 3u);
  EXPECT_EQ(on_pickup->events.front(), "enter Player");
  EXPECT_EQ(on_pickup->events.back(), "exit Player");
  int stays = 0;
  for (const auto& e : on_pickup->events) stays += e == "stay Player";
  EXPECT_NEAR(stays, 18, 1);
  EXPECT_EQ(on_player->events.front(), "enter Pickup");
  EXPECT_EQ(on_player->events.back(), "exit Pickup");
  // The controller walked through: triggers never block it.
  EXPECT_NEAR(cc->transform()->position().x, 6.0f, 1e-3f);
}

TEST_F(TriggerTest, TriggersNeedABodyOrAControllerOnOneSide) {
  auto* pickup = Pickup({0, 0, 0});
  auto* rec = pickup->gameObject()->AddComponent<PhysTriggerRecorder>();
  Box({0.3f, 0, 0}, {1, 1, 1}, Vector3::zero(), "Static");  // overlaps, but neither moves
  engine::Application::Step();
  EXPECT_TRUE(rec->events.empty());

  auto* ball = engine::GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 0.2f, 0});
  ball->AddComponent<engine::SphereCollider>();
  auto* rb = ball->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  engine::Application::Step();
  EXPECT_EQ(rec->events, std::vector<std::string>{"enter Ball"});
}

TEST_F(TriggerTest, MessagesReachTheBodysObjectAndSurviveAThrowingReceiver) {
  auto* pickup = Pickup({0, 0, 0});
  pickup->gameObject()->AddComponent<PhysThrowingTrigger>();
  auto* on_pickup = pickup->gameObject()->AddComponent<PhysTriggerRecorder>();
  auto* body = engine::GameObject::Create("Body");
  body->transform()->SetPosition({0, 5, 0});
  auto* rb = body->AddComponent<engine::Rigidbody>();
  rb->SetIsKinematic(true);
  auto* on_body = body->AddComponent<PhysTriggerRecorder>();
  auto* hand = engine::GameObject::Create("Hand");
  hand->transform()->SetParent(body->transform(), false);
  hand->AddComponent<engine::SphereCollider>();
  auto* on_hand = hand->AddComponent<PhysTriggerRecorder>();
  rb->MovePosition({0, 0.3f, 0});
  engine::Application::Step();
  engine::Application::Step();
  EXPECT_EQ(on_pickup->events.front(), "enter Hand");
  EXPECT_EQ(on_hand->events.front(), "enter Pickup");
  EXPECT_EQ(on_body->events.front(), "enter Pickup");
  EXPECT_EQ(log.ErrorCount(), 1);
  EXPECT_TRUE(log.Contains("pickup broke"));
}

TEST_F(TriggerTest, IgnoredLayersAndDestroyedMembersEndWithoutMessages) {
  auto* pickup = Pickup({0, 0, 0});
  auto* rec = pickup->gameObject()->AddComponent<PhysTriggerRecorder>();
  auto* cc = Controller({0, -0.5f, 0});
  cc->gameObject()->SetLayer(30);
  pickup->gameObject()->SetLayer(29);
  engine::Physics::IgnoreLayerCollision(30, 29);
  engine::Application::Step();
  EXPECT_TRUE(rec->events.empty());
  engine::Physics::IgnoreLayerCollision(30, 29, false);
  engine::Application::Step();
  EXPECT_EQ(rec->events, std::vector<std::string>{"enter Player"});
  engine::Object::DestroyImmediate(cc->gameObject());
  engine::Application::Step();
  EXPECT_EQ(rec->events, std::vector<std::string>{"enter Player"});
}

// Triggers without a body are met from their side or from the bodies', whichever are fewer: the
// same pairs either way, with and without bodies far off to tip the count.
class TriggerSidesTest : public TriggerTest, public ::testing::WithParamInterface<int> {};

// Bounds that meet are not shapes that meet: a pair's test is made again once either member has
// moved, kept while neither has, and its filters are asked every step. A trigger with a body of
// its own meets still colliders and triggers without one, whichever joined first.
TEST_P(TriggerSidesTest, PairsFollowWhoMovedAndWhoHasABody) {
  auto make = [](const char* name, const Vector3& at, float radius, bool trigger, bool body) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    if (body) go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return go;
  };
  engine::GameObject* gate = make("Gate", {10, 0, 4}, 1, true, false);  // joins before the sensor
  engine::GameObject* zone = make("Zone", {0, 0, 0}, 1, true, false);
  auto* on_zone = zone->AddComponent<PhysTriggerRecorder>();
  // Bounds within the zone's, the sphere outside it: 0.9 * sqrt(2) > 1 + 0.2.
  engine::GameObject* ball = make("Ball", {0.9f, 0.9f, 0}, 0.2f, false, true);
  engine::GameObject* sensor = make("Sensor", {10, 0, 0}, 0.5f, true, true);
  auto* on_sensor = sensor->AddComponent<PhysTriggerRecorder>();
  Box({10, 0, 0.8f}, {1, 1, 1}, Vector3::zero(), "Post");
  make("Lamp", {10, 0, 8}, 1, true, false);  // joins after the sensor
  for (int i = 0; i < GetParam(); ++i) make("FarBody", {-50.0f - 5.0f * static_cast<float>(i), 0, 0}, 0.5f, false, true);

  auto move = [](engine::GameObject* go, Vector3 to) { return [go, to] { go->transform()->SetPosition(to); }; };
  // In one step the pairs that enter or stay are told before those that leave.
  const struct {
    std::function<void()> change;
    std::vector<std::string> zone_hears, sensor_hears;
  } steps[] = {
      {[] {}, {}, {"enter Post"}},
      {move(ball, {0.8f, 0.8f, 0}), {"enter Ball"}, {"stay Post"}},
      {[] {}, {"stay Ball"}, {"stay Post"}},
      {move(zone, {-0.2f, -0.2f, 0}), {"exit Ball"}, {"stay Post"}},
      {move(zone, {0, 0, 0}), {"enter Ball"}, {"stay Post"}},
      {[&] {
         ball->SetLayer(30);
         zone->SetLayer(29);
         engine::Physics::IgnoreLayerCollision(30, 29);
       },
       {"exit Ball"}, {"stay Post"}},
      {move(sensor, {10, 0, 3.2f}), {}, {"enter Gate", "exit Post"}},
      {move(sensor, {10, 0, 7.2f}), {}, {"enter Lamp", "exit Gate"}},
      {[&] { gate->transform()->SetPosition({10, 0, 7}); }, {}, {"enter Gate", "stay Lamp"}},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    steps[i].change();
    engine::Application::Step();
    EXPECT_EQ(std::exchange(on_zone->events, {}), steps[i].zone_hears) << "step " << i;
    EXPECT_EQ(std::exchange(on_sensor->events, {}), steps[i].sensor_hears) << "step " << i;
  }
}
INSTANTIATE_TEST_SUITE_P(FarBodies, TriggerSidesTest, ::testing::Values(0, 3));

}  // namespace
}  // namespace lantern_test
