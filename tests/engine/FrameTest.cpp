/*
 * Steps the application a frame at a time to check its clock and the order of work within a frame,
 * then checks transform arithmetic without stepping at all. The behaviours here count their
 * callbacks or append names to a trace vector that belongs to the test. The application writes its
 * own step names into the same vector, so a single list shows which step ran which callback. A
 * trace pointer has to be set before the first step, since the callbacks use it unchecked.
 */
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

#include <string_view>
#include <vector>

namespace frame_test {

using engine::Application;
using engine::Time;

class StepCounter : public engine::Behaviour {
  LANTERN_OBJECT(StepCounter, engine::Behaviour)
  void FixedUpdate() override {
    ++fixed_steps;
    // Read inside the callback, where deltaTime gives the fixed step and not the frame's length.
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

// Writes the messages, resumptions and delayed calls it receives into the frame's trace, between
// the names of the steps that run them.
class FrameProbe : public engine::Behaviour {
  LANTERN_OBJECT(FrameProbe, engine::Behaviour)
  void Update() override { trace->push_back("Update"); }
  void FixedUpdate() override { trace->push_back("FixedUpdate"); }
  void LateUpdate() override { trace->push_back("LateUpdate"); }
  void OnGUI() override { trace->push_back("OnGUI"); }
  void OnRenderImage(engine::RenderTexture*, engine::RenderTexture*) override { trace->push_back("OnRenderImage"); }
  void OnTriggerEnter(engine::Collider*) override { trace->push_back("OnTriggerEnter"); }
  void OnApplicationQuit() override { trace->push_back("OnApplicationQuit"); }
  void Invoked() { trace->push_back("Invoke"); }

  // Each wait resumes in the next frame, at its own point of it.
  void Arm() {
    // Armed between two frames, so all four show up in the next one. The delayed call with 0
    // seconds also waits for the frame's "invoke" step and does not run here.
    StartCoroutine(Resume<engine::NextFrame>("NextFrame"));
    StartCoroutine(Resume<engine::WaitForFixedUpdate>("WaitForFixedUpdate"));
    StartCoroutine(Resume<engine::WaitForEndOfFrame>("WaitForEndOfFrame"));
    Invoke("Invoked", 0);
  }
  // The coroutine keeps only a view of the name while it waits, so the caller has to pass text
  // that lives on, such as a literal.
  template <typename Wait>
  engine::Coroutine Resume(std::string_view name) {
    co_await Wait{};
    trace->push_back(name);
  }

  // Not owned. Its entries are views too, so what is pushed has to outlive the vector.
  std::vector<std::string_view>* trace = nullptr;
};
LANTERN_REGISTER(FrameProbe) { LANTERN_CALLABLE(Invoked); }

// Shows when an object really goes: the name is written in the frame's "destroy" step, not when
// Destroy is called.
class Doomed : public engine::Behaviour {
  LANTERN_OBJECT(Doomed, engine::Behaviour)
  void OnDestroy() override { trace->push_back("OnDestroy"); }
  std::vector<std::string_view>* trace = nullptr;
};
LANTERN_REGISTER(Doomed) {}

using FrameTest = lantern_test::EngineTest;

TEST_F(FrameTest, FixedStepsCatchUpWithScaledTimeAndStopAtScaleZero) {
  auto* c = engine::GameObject::Create("c")->AddComponent<StepCounter>();
  Application::StepFrames(60);  // one second at 1/60
  // One second holds 1 / 0.02 = 50 fixed steps, fewer than the 60 frames.
  EXPECT_EQ(c->fixed_steps, 50);
  EXPECT_TRUE(c->in_fixed);
  EXPECT_EQ(c->fixed_deltas.front(), 0.02f) << "deltaTime inside FixedUpdate is the fixed step";
  // At scale 0 no scaled time passes, so no further fixed step falls due, while updates go on to
  // 60 + 30 = 90.
  Time::SetTimeScale(0);
  Application::StepFrames(30);
  EXPECT_EQ(c->fixed_steps, 50);
  EXPECT_EQ(c->updates, 90) << "frames still run";
  EXPECT_EQ(Time::deltaTime(), 0.0f);
}

TEST_F(FrameTest, OneFrameRunsEveryModulesTickInTheFramesOrder) {
  std::vector<std::string_view> trace;
  // With the two lengths equal, the fixed part shows up exactly once in the trace.
  Application::SetFrameDelta(Time::fixedDeltaTime());  // one fixed step a frame
  auto* probe = engine::GameObject::Create("probe")->AddComponent<FrameProbe>();
  probe->trace = &trace;
  // The trigger and the ball created below both stay at the default position, so they overlap and
  // the physics step reports OnTriggerEnter.
  probe->gameObject()->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
  probe->gameObject()->AddComponent<engine::Camera>();
  auto* doomed = engine::GameObject::Create("doomed")->AddComponent<Doomed>();
  doomed->trace = &trace;
  Application::Step();  // everything has started

  probe->Arm();
  auto* ball = engine::GameObject::Create("ball");
  ball->AddComponent<engine::SphereCollider>();
  ball->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  // Destroy and Quit are only requests at this point; the traced frame carries them out near its
  // end.
  engine::Object::Destroy(doomed->gameObject());
  Application::Quit();
  // Drops what the probe wrote during the first frame, so the list holds the traced frame alone.
  trace.clear();
  Application::TraceSteps(&trace);
  Application::Step();
  // The vector is local to the test, so the application has to let go of it before it dies.
  Application::TraceSteps(nullptr);

  // Lower-case names are the application's steps, capitalised ones come from the behaviours.
  // "start" recurs ahead of the fixed, normal and late updates.
  EXPECT_THAT(trace, testing::ElementsAre(
      "input", "animation", "animator", "audio", "start",
      "fixed steps", "start", "fixed update", "FixedUpdate", "physics", "OnTriggerEnter",
      "wait for fixed update", "WaitForFixedUpdate",
      "start", "pointer", "update", "Update", "invoke", "Invoke", "coroutines", "NextFrame", "navigation",
      "start", "late update", "LateUpdate", "render", "OnRenderImage", "gui", "OnGUI", "end of frame",
      "WaitForEndOfFrame", "quit", "application quit", "OnApplicationQuit", "prefs", "workers",
      "destroy", "OnDestroy", "scene switch", "free", "store flush"));
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(FrameTest, ALongFrameIsClampedToTheMaximumDelta) {
  Application::SetFrameDelta(2.0f);
  Application::Step();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
  // The clock moves by the clamped amount as well; the rest of the 2 seconds is dropped.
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
  // With false the local pose is kept: (1,0,0) doubles to (2,0,0), turns to (0,0,-2) and moves by
  // (10,0,0) to (10,0,-2).
  other->transform()->SetParent(parent->transform(), false);
  EXPECT_EQ(other->transform()->position(), engine::Vector3(10, 0, -2)) << "local (1,0,0) turned 90° and doubled";
  EXPECT_EQ(parent->transform()->InverseTransformPoint(other->transform()->position()), engine::Vector3(1, 0, 0));
}

TEST_F(FrameTest, TheTransformsMatricesAgreeWithItsPointConversions) {
  auto* parent = engine::GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // A scale of 0 has no inverse, so the way back to local space needs a rule of its own.
  parent->transform()->SetLocalScale({2, 1, 0});  // flat in z
  auto* child = engine::GameObject::Create("c");
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 2, 3});
  child->transform()->SetLocalRotation(engine::Quaternion::Euler(30, 0, 10));
  engine::Transform* t = child->transform();
  const engine::Vector3 p(0.5f, -1, 2);
  EXPECT_EQ(t->localToWorldMatrix().MultiplyPoint3x4(p), t->TransformPoint(p));
  engine::Vector3 world(3, 4, 5);
  EXPECT_EQ(t->worldToLocalMatrix().MultiplyPoint3x4(world), t->InverseTransformPoint(world))
      << "a zero scale maps to 0 on the way back, as InverseTransformPoint does";
  // The point is the parent's own position, which is the origin of its local space.
  EXPECT_EQ(parent->transform()->worldToLocalMatrix().MultiplyPoint3x4(engine::Vector3(10, 0, 0)), engine::Vector3::zero());
}

}  // namespace frame_test
