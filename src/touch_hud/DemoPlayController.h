#pragma once
// The third demonstration scene, where the visitor simply plays: an intro shows the player frozen
// at a viewpoint with the camera's idle sway and hides one scene object; the play screen releases
// the player at its start point with the cursor locked, shows a hint while the cursor is locked,
// brings the object back, and puts the player back at the start whenever it wanders more than
// 100 units away. The play screen's next arrow loads the scene at build index 1.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "engine/ui/TextMesh.h"
#include "touch_hud/DemoPlayerPresenter.h"

#include <memory>

namespace touch_hud {

class DemoPlayController : public engine::Behaviour {
  LANTERN_OBJECT(DemoPlayController, engine::Behaviour)

  static constexpr const char* kIntroTitle = "Play";
  static constexpr const char* kIntroText = "Walk, jump and look around. Press the arrow to start.";
  static constexpr const char* kPlayTitle = "Free play";
  static constexpr const char* kPlayText = "WASD to move, space to jump, the mouse to look. The arrow goes on.";
  static constexpr const char* kHint = "Press Escape to free the cursor";
  static constexpr int kNextScene = 1;
  static constexpr float kLeashDistance = 100;

  engine::Ref<engine::GameObject> player;
  engine::Vector3 startPosition{113, 106, -87};
  engine::Vector2 startAngles{13, 153.5f};
  engine::Vector3 introPosition{113, 106, -87};
  engine::Vector2 introAngles{13, 153.5f};
  engine::Ref<engine::Texture> previousArrow;
  engine::Ref<engine::Texture> nextArrow;
  bool hideHint = false;

  std::unique_ptr<DemoPlayerPresenter> presenter;
  // Hidden while the intro shows; a sign of the scene's.
  engine::Ref<engine::TextMesh> introHiddenObject;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  void LoadNextScene();

 private:
  void DrawIntro();
  void DrawPlay();
};

}  // namespace touch_hud
