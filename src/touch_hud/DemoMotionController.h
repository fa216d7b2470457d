#pragma once
// The second demonstration scene: the first-person player's movement. An example screen with a
// side list of eight scripted sequences (sliding, a run-and-jump route with the view following
// look targets, mouse look, jumping in place, explosions that push the player) and a replay
// button, and a final screen that pans the view slowly; its next arrow loads the scene at build
// index 0. Every sequence runs on the framework's timers.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "framework/TimerHandle.h"
#include "player/FirstPersonCamera.h"
#include "touch_hud/DemoPlayerPresenter.h"

#include <array>
#include <memory>
#include <vector>

namespace touch_hud {

class DemoMotionController : public engine::Behaviour {
  LANTERN_OBJECT(DemoMotionController, engine::Behaviour)

  static constexpr int kNextScene = 0;
  static constexpr const char* kExampleTitle = "Movement";
  static constexpr const char* kExampleText = "Choose an example of how the player moves from the list.";
  static constexpr const char* kFinalTitle = "Overview";
  static constexpr const char* kFinalText = "That was the motor. The arrow goes on to the first demonstration.";
  static constexpr std::array<const char*, 8> kExampleTexts = {"Standing", "Sliding", "Route", "Mouse look",
                                                               "Jumping", "Explosion", "Stairs", "Blast"};
  static constexpr const char* kReplayText = "Replay";
  static constexpr const char* kLockedHint = "Press Escape to free the cursor";
  static constexpr const char* kLookHint = "Move the mouse to look around";
  static constexpr const char* kFallImpactHandler = "OnHardLanding";
  static constexpr float kLandingThreshold = 0.2f;
  static constexpr int kStepTimerCount = 7;

  engine::Ref<engine::GameObject> player;
  engine::Vector3 spotPosition1{115.3f, 113.3f, -94.5f};
  engine::Vector2 spotAngles1{0, 180};
  engine::Vector3 spotPosition2{115.3f, 113.3f, -86.5f};
  engine::Vector2 spotAngles2{30, 230};
  engine::Vector3 spotPosition3{106.6f, 116.8f, -97.1f};
  engine::Vector2 spotAngles3{25, 180};
  engine::Vector3 spotPosition4{132, 122.18f, -100.6f};
  engine::Vector2 spotAngles4{0, -90};
  engine::Vector3 spotPosition5{127, 122.18f, -97.6f};
  engine::Vector2 spotAngles5{0, 180};
  engine::Vector3 spotPosition6{106.4f, 102.4f, -99.89f};
  engine::Vector2 spotAngles6{0, 180};
  engine::Vector3 spotPosition7{114.2f, 104.6f, -91.9f};
  engine::Vector2 spotAngles7{0, 130};
  engine::Vector3 spotPosition8{134.0023f, 102.64261f, -109.5f};
  engine::Vector2 spotAngles8{30, 40};
  engine::Vector3 finalPosition{135, 205.8f, -70.7f};
  engine::Vector2 finalAngles{-19.3f, 241.7f};
  engine::Ref<engine::Texture> nextArrow;
  engine::Ref<engine::Texture> finalPreviousArrow;
  engine::Ref<engine::Texture> finalNextArrow;
  engine::Ref<engine::Texture> centredListArrow;
  engine::Ref<engine::Texture> sideListArrow;
  engine::Ref<engine::Texture> finalPicture;
  engine::Ref<engine::AudioClip> explosionSound;
  std::vector<engine::Ref<engine::AudioClip>> landingSounds;
  engine::Ref<engine::GameObject> explosionPrefab;

  std::unique_ptr<DemoPlayerPresenter> presenter;
  engine::Ref<player::FirstPersonCamera> playerCamera;
  int lastExample = 0;
  float replayAlpha = 0;
  float exampleStartTime = 0;
  framework::TimerHandle eventTimer;
  framework::TimerHandle sequenceTimer;
  std::array<framework::TimerHandle, kStepTimerCount> stepTimers;
  float finalStartTime = 0;
  bool moveForward = false;
  bool jumpHeld = false;
  int lookStep = 0;
  std::array<engine::Vector3, 9> lookTargets{};

  void Start() override;
  void Update() override;
  void OnGUI() override;

  void OnHardLanding(float strength);
  void RouteStep(int step);
  void RightHandExplosion();
  void ReturnAfterExplosion();
  void ForwardExplosion();
  void LoadNextScene();
  bool RefuseWeaponChange() { return false; }

 private:
  void DrawExamples();
  void SetUpExample(int example);
  void DrawFinal();
  void SelectWeapon(int number);
  // Marks a sequence as running for the time; nothing happens when it ends.
  void Mark(float seconds);
  void Later(float seconds, void (DemoMotionController::*step)(), framework::TimerHandle* handle);
  void Explode(const engine::Vector3& offset, float shake, const engine::Vector3& push);
  // The motor coasts: no drive and full damping.
  void CoastMotor();
};

}  // namespace touch_hud
