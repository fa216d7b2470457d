#pragma once
// Shared set-up of the level-flow tests: objects made in code, a click source with a clip, frame
// stepping until something happens, and the scene and fade state the flow leaves behind.

#include "engine/core/Application.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "progress/levels/SceneTransitionFader.h"
#include "support/EngineTest.h"

#include <functional>
#include <optional>
#include <string>

namespace flow_test {

class FlowTest : public lantern_test::EngineTest {
 protected:
  static engine::GameObject* Obj(const std::string& name, bool active = true) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(active);
    return o;
  }
  // An object whose AudioSource plays the clicks.
  engine::AudioSource* ClickSource() {
    if (click_source_ == nullptr) click_source_ = Obj("Audio")->AddComponent<engine::AudioSource>();
    return click_source_;
  }
  static engine::AudioClip* Clip(const std::string& name) { return engine::AudioClip::Create(name, 441, 1, 44100); }
  static std::string SceneName() { return engine::Application::loadedLevelName(); }

  // Steps frames until `done` holds after a frame; the time of that frame, or nullopt after `seconds`.
  static std::optional<float> StepUntil(const std::function<bool()>& done, float seconds = 60.0f) {
    float until = engine::Time::time() + seconds;
    while (engine::Time::time() < until) {
      engine::Application::Step();
      if (done()) return engine::Time::time();
    }
    return std::nullopt;
  }
  // The time at which the active scene became `scene` (the frame of the switch).
  static std::optional<float> StepUntilScene(const std::string& scene, float seconds = 60.0f) {
    return StepUntil([&] { return SceneName() == scene; }, seconds);
  }
  bool Logged(const std::string& fragment) const { return log.Contains(fragment); }

  static bool FadingOutAt(float speed) {
    return progress::SceneTransitionFader::fadeDirection == 1 && progress::SceneTransitionFader::fadeSpeed == speed;
  }

 private:
  engine::AudioSource* click_source_ = nullptr;
};

}  // namespace flow_test
