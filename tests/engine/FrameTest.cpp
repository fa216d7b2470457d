#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

#include <vector>

namespace frame_test {

using engine::Application;
using engine::Time;

class StepCounter : public engine::Behaviour {
  LANTERN_OBJECT(StepCounter, engine::Behaviour)
  void FixedUpdate() override {
    ++fixed_steps;
    fixed_deltas.push_back(Time::deltaTime());
    in_fixed = Time::inFixedTimeStep();
  }
  void Update() override { ++updates; }
  int fixed_steps = 0;
  int updates = 0;
  bool in_fixed = false;
  std::vector<float> fixed_deltas;
};
LANTERN_REGISTER(StepCounter) {}

using FrameTest = lantern_test::EngineTest;

TEST_F(FrameTest, FixedStepsCatchUpWithScaledTimeAndStopAtScaleZero) {
  auto* c = engine::GameObject::Create("c")->AddComponent<StepCounter>();
  Application::StepFrames(60);  // one second at 1/60
  EXPECT_EQ(c->fixed_steps, 50);
  EXPECT_TRUE(c->in_fixed);
  EXPECT_EQ(c->fixed_deltas.front(), 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
  Time::SetTimeScale(0);
  Application::StepFrames(30);
  EXPECT_EQ(c->fixed_steps, 50);
  EXPECT_EQ(c->updates, 90) << "frames still run";
  EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(FrameTest, ALongFrameIsClampedToTheMaximumDelta) {
  Application::SetFrameDelta(2.0f);
  Application::Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(Time::time(), 1.0f / 3.0f);
}

TEST_F(FrameTest, SettingAParentKeepsTheWorldPoseUnlessAsked) {
  auto* parent = engine::GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  parent->transform()->SetLocalScale({2, 2, 2});
  auto* child = engine::GameObject::Create("c");
  child->transform()->SetPosition({1, 2, 3});
  child->transform()->SetParent(parent->transform());
  EXPECT_EQ(child->transform()->position(), engine::Vector3(1, 2, 3));
  auto* other = engine::GameObject::Create("o");
  other->transform()->SetLocalPosition({1, 0, 0});
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(other->transform()->position(), engine::Vector3(10, 0, -2)) << "local (1,0,0) turned 90° and doubled";
  EXPECT_EQ(parent->transform()->InverseTransformPoint(other->transform()->position()), engine::Vector3(1, 0, 0));
}

}  // namespace frame_test
