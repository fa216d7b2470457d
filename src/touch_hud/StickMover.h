#pragma once
// Moves a character-controller body from on-screen joysticks, with jumping, in-air control and
// gravity. One design in four variants (the rows of kVariants): CameraRelativeStick moves relative
// to a camera and turns the body toward its motion; FirstPersonStick has forward, backward and
// sidestep speeds and turns by a second stick or by tilting the device; PlayerRelativeStick is
// the first-person one with a camera pivot that eases sideways and backward; SideScrollStick moves
// along the world x axis only.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CharacterController.h"
#include "touch_hud/TouchJoystick.h"

#include <array>

namespace touch_hud {

class StickMover : public engine::Behaviour {
  LANTERN_OBJECT(StickMover, engine::Behaviour)

  enum class Movement { CameraRelative, BodyRelative, WorldX };
  // When a grounded jump starts: armed by a release of the jump stick and then on a tap count of
  // exactly 2 or of at least 2, on every grounded frame with a tap count of exactly 2, or armed and
  // then as soon as the jump stick is touched.
  enum class Jump { ArmedDoubleTap, ArmedTwoOrMoreTaps, EveryDoubleTapFrame, ArmedTouch };
  // Toward the motion with the pivot turned by the second stick; the body and the pivot only when
  // grounded, the pivot against or along the stick's y; none.
  enum class Turning { TowardMovement, GroundedPivotAgainst, GroundedPivotAlong, None };
  struct Variant {
    const char* name;
    Movement movement;
    Jump jump;
    Turning turning;
    bool easesPivot;
    bool secondStickOptional;  // without it, tilt turns and the movement stick jumps
    float forwardSpeed;
    float backwardSpeed;
    float jumpSpeed;
  };
  static constexpr std::array<Variant, 4> kVariants = {
      Variant{"CameraRelativeStick", Movement::CameraRelative, Jump::ArmedDoubleTap, Turning::TowardMovement, false, false, 4, 1, 8},
      Variant{"FirstPersonStick", Movement::BodyRelative, Jump::ArmedTwoOrMoreTaps, Turning::GroundedPivotAgainst, false, true, 4, 1, 8},
      Variant{"PlayerRelativeStick", Movement::BodyRelative, Jump::EveryDoubleTapFrame, Turning::GroundedPivotAlong, true, false, 4, 1, 8},
      Variant{"SideScrollStick", Movement::WorldX, Jump::ArmedTouch, Turning::None, false, false, 4, 4, 16},
  };

  // The object whose place a mover takes at its start (the tap-to-move control uses it too), and
  // the message that ends the control.
  static constexpr const char* kSpawnObjectName = "PlayerSpawn";
  static constexpr const char* kEndControlMessage = "EndControl";
  // The pivot's easing times, sideways and backward.
  static constexpr float kPivotSideTime = 0.3f;
  static constexpr float kPivotBackTime = 0.5f;
  static constexpr float kTurnToMovementSpeed = 0.1f;

  StickMover() : StickMover(kVariants[0]) {}

  engine::Ref<TouchJoystick> moveStick;
  // Turns the camera and is the jump stick; optional for the first-person variant.
  engine::Ref<TouchJoystick> secondStick;
  engine::Ref<engine::Transform> cameraPivot;
  engine::Ref<engine::Transform> cameraTransform;
  float speed = 5;
  float forwardSpeed;
  float backwardSpeed;
  float sidestepSpeed = 1;
  float jumpSpeed;
  float airControlFactor = 0.25f;
  engine::Vector2 turnSpeed{50, 25};
  float tiltUpThreshold = 0.6f;
  float tiltDownThreshold = 0.4f;
  float tiltSideThreshold = 0.1f;
  engine::Vector3 pivotVelocity;
  engine::Ref<engine::Transform> ownTransform;
  engine::Ref<engine::CharacterController> controller;
  engine::Vector3 velocity;
  bool canJump = true;

  void Start() override;
  void Update() override;
  void EndControl();
  void TurnToMovement();
  // The turn asked by tilting the device, per axis in -1..1.
  engine::Vector2 TiltValue() const;

 protected:
  explicit StickMover(const Variant& variant)
      : forwardSpeed(variant.forwardSpeed), backwardSpeed(variant.backwardSpeed), jumpSpeed(variant.jumpSpeed),
        variant_(variant) {}

 private:
  engine::Vector3 MovementOf(engine::Vector2 stick, engine::Vector3& pivotTarget) const;
  void TryJump();

  const Variant& variant_;
};

class CameraRelativeStick : public StickMover {
  LANTERN_OBJECT(CameraRelativeStick, touch_hud::StickMover)
  CameraRelativeStick() : StickMover(kVariants[0]) {}
};

class FirstPersonStick : public StickMover {
  LANTERN_OBJECT(FirstPersonStick, touch_hud::StickMover)
  FirstPersonStick() : StickMover(kVariants[1]) {}
};

class PlayerRelativeStick : public StickMover {
  LANTERN_OBJECT(PlayerRelativeStick, touch_hud::StickMover)
  PlayerRelativeStick() : StickMover(kVariants[2]) {}
};

class SideScrollStick : public StickMover {
  LANTERN_OBJECT(SideScrollStick, touch_hud::StickMover)
  SideScrollStick() : StickMover(kVariants[3]) {}
};

}  // namespace touch_hud
