#pragma once
// What the scene and prefab fuzzers do with what a file built: a few frames of play (keys, the
// mouse, two fingers, a tilt), then its end, so that a component the file left half set meets
// its Start, its Update and LateUpdate, its input and its OnDestroy, as in a level.

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

#include <vector>

namespace lantern_fuzz {

inline constexpr int kPlayFrames = 6;

inline constexpr const char* kPlayScript = R"(
@1  down w
@1  mouse 640 360
@1  mousedown 0
@1  touch 0 began 160 200
@2  mousemove 30 -12
@2  touch 0 moved 220 260
@2  touch 1 began 900 400
@2  tap space
@3  mouseup 0
@3  tap e
@3  tilt 0.3 -0.8 0
@4  touch 0 ended 220 260
@4  touch 1 ended 900 400
@4  down left shift
@5  up w
@5  scroll 1
)";

inline void PlayThenEnd(const std::vector<engine::GameObject*>& built) {
  static const engine::InputScript script = engine::InputScript::Parse(kPlayScript, "fuzz play");
  std::vector<engine::Ref<engine::GameObject>> roots(built.begin(), built.end());
  engine::Input::PlayScript(script);
  engine::Application::StepFrames(kPlayFrames);
  for (const auto& root : roots)
    if (root) engine::Object::Destroy(root.get());
  engine::Application::Step();
}

}  // namespace lantern_fuzz
