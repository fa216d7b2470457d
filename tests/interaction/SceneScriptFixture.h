#pragma once
// A clear screen under the level-flow fader, scene objects to switch, props that carry a sound
// source, a legacy animation and a collider, and a clock that counts from a script's entry.

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "interaction/raycaster/InteractionVocabulary.h"
#include "progress/levels/SceneTransitionFader.h"
#include "support/EngineTest.h"

#include <string>

namespace interaction_test {

class SceneScriptFixture : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject::Create("Fader")->AddComponent<progress::SceneTransitionFader>();
    engine::Application::Step();
    progress::SceneTransitionFader::alpha = 0;
  }

  static engine::GameObject* Object(const std::string& name, bool active = true) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(active);
    return go;
  }
  // With a sound source, a legacy animation and a collider.
  static engine::GameObject* Prop(const std::string& name) {
    engine::GameObject* go = Object(name);
    go->AddComponent<engine::AudioSource>();
    go->AddComponent<engine::Animation>();
    go->AddComponent<engine::BoxCollider>();
    return go;
  }
  static engine::Camera* CameraOn(const std::string& name) { return Object(name)->AddComponent<engine::Camera>(); }
  static engine::AnimationClip* Clip(const std::string& name, float seconds) {
    return engine::AnimationClip::Create(name, seconds);
  }
  static engine::AudioClip* Sound(const std::string& name, float seconds = 0.2f) {
    return engine::AudioClip::Create(name, static_cast<int>(seconds * 100), 1, 100);
  }
  template <typename T>
  static T* Script(const std::string& name = "Script") {
    return Object(name)->AddComponent<T>();
  }

  // Sends the message and starts the clock.
  void Enter(const engine::Component* script, const char* message = interaction::InteractionVocabulary::kUse) {
    entry_ = engine::Time::time();
    script->gameObject()->SendMessage(message);
  }
  void Send(const engine::Component* script, const char* message) const { script->gameObject()->SendMessage(message); }
  // Steps frames until `seconds` have passed since the entry.
  void RunTo(float seconds) const {
    while (engine::Time::time() - entry_ < seconds - 1e-4f) engine::Application::Step();
  }
  static float Alpha() { return progress::SceneTransitionFader::alpha; }
  static bool Shown(const engine::GameObject* go) { return go->activeSelf(); }
  static bool ColliderOn(const engine::GameObject* go) { return go->GetComponent<engine::Collider>()->enabled(); }
  static const engine::AnimationClip* Playing(const engine::GameObject* go) {
    return go->GetComponent<engine::Animation>()->clip();
  }
  static size_t SoundsHeard(const engine::GameObject* go) {
    return go->GetComponent<engine::AudioSource>()->oneShotHistory().size();
  }

  static constexpr float kNear = 0.02f;
  float entry_ = 0;
};

}  // namespace interaction_test
