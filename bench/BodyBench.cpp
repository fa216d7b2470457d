// One frame's update of the full body's animation on a ten-bone chain, in the third person with
// everything in motion: the player runs on the ground looking up and to the side, so the ground
// cast, the lagging yaw, the bend of every bone with its pitch, the speed parameters and the
// seventeen parameter writes all run. The Animator's pose is put back before each update, as the
// frame would do, so every update bends from the same pose.

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "framework/EventHub.h"
#include "framework/FirstPersonEventHub.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/body/BodyAnimatorParameters.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace body_bench {

constexpr int kBones = 10;

// Answers what the camera and the motor would: a look up and to the side, a run forward.
class BenchBodyInput : public engine::Behaviour {
  LANTERN_OBJECT(BenchBodyInput, engine::Behaviour)

  void OnEnable() override {
    if (auto* hub = gameObject()->GetComponent<framework::EventHub>()) hub->AttachListener(this);
  }
  engine::Vector2 OnGet_Rotation() { return {-20, 60}; }
  engine::Vector3 OnGet_Velocity() { return {1, 0, 4}; }
  engine::Vector2 OnGet_MoveInput() { return {1, 1}; }
  bool OnGet_FirstPersonView() { return false; }
};
LANTERN_REGISTER(BenchBodyInput) {
  LANTERN_CALLABLE(OnGet_Rotation);
  LANTERN_CALLABLE(OnGet_Velocity);
  LANTERN_CALLABLE(OnGet_MoveInput);
  LANTERN_CALLABLE(OnGet_FirstPersonView);
}

engine::AnimatorController* Controller() {
  std::string json = R"({"parameters": [)";
  const auto& parameters = gameplay::BodyAnimatorParameters::kAll;
  for (size_t i = 0; i < parameters.size(); ++i)
    json += std::string(i == 0 ? "" : ", ") + R"({"name": ")" + parameters[i].name + R"(", "type": ")" +
            parameters[i].type + R"("})";
  json += R"(], "posedTransforms": [)";
  std::string path;
  for (int i = 0; i < kBones; ++i) {
    path += (i == 0 ? "Bone0" : "/Bone" + std::to_string(i));
    json += std::string(i == 0 ? "\"" : ", \"") + path + "\"";
  }
  json += R"(], "states": [{"name": "Run", "length": 1, "loop": true}], "defaultState": "Run"})";
  std::string error;
  return engine::AnimatorController::FromJson(json, "BenchBody", error);
}

void BM_BodyAnimationFrame(benchmark::State& state) {
  engine::Statics::ResetAll();
  engine::Application::SetFrameDelta(engine::Time::fixedDeltaTime());
  auto* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
  auto* player = engine::GameObject::Create("Player");
  player->SetActive(false);
  auto* hub = player->AddComponent<framework::FirstPersonEventHub>();
  player->AddComponent<BenchBodyInput>();
  auto* body = engine::GameObject::Create("Body");
  body->transform()->SetParent(player->transform(), false);
  auto* animator = body->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(Controller());
  engine::Transform* parent = body->transform();
  std::vector<engine::GameObject*> bones;
  for (int i = 0; i < kBones; ++i) {
    auto* bone = engine::GameObject::Create("Bone" + std::to_string(i));
    bone->transform()->SetParent(parent, false);
    bone->transform()->SetLocalPosition({0, i == 0 ? 0.9f : 0.09f, 0});
    bones.push_back(bone);
    parent = bone->transform();
  }
  auto* driver = body->AddComponent<gameplay::BodyAnimationDriver>();
  driver->TopBone = bones.back();
  driver->BottomBone = bones.front();
  player->SetActive(true);
  hub->Run->Begin();
  engine::Application::StepFrames(60);  // every lazy cache filled, the weights settled

  for (auto _ : state) {
    engine::Animator::AdvanceAll(0);  // the frame puts the animation's pose back first
    driver->UpdateFrame();
  }
  benchmark::DoNotOptimize(bones.front()->transform()->rotation());
  state.counters["bones"] = static_cast<double>(driver->BoneChain.size());
  state.counters["forward"] = driver->ForwardParam;
  engine::Statics::ResetAll();
}
BENCHMARK(BM_BodyAnimationFrame)->Unit(benchmark::kMicrosecond);

}  // namespace body_bench
