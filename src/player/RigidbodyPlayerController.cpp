/*
 * Drives a physics body from player input on two clocks. The physics step probes for ground, then
 * decides drag, push, jump and fall pull from that one result. The frame update reads the same
 * grounded flag to time step sounds and picks the speed limit that the physics step obeys.
 * Landings are handled separately, from the collision itself.
 */
#include "player/RigidbodyPlayerController.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "player/PlayerHeadBob.h"

namespace player {

using engine::Vector3;

float RigidbodyPlayerController::JumpInput() { return engine::Input::GetButton(kJumpButton) ? 1.0f : 0.0f; }
float RigidbodyPlayerController::HorizontalInput() { return engine::Input::GetAxis(kHorizontalAxis) * InputForce; }
float RigidbodyPlayerController::VerticalInput() { return engine::Input::GetAxis(kVerticalAxis) * InputForce; }

void RigidbodyPlayerController::Start() {
  // Keeps contacts from tipping the body over.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetFreezeRotation(true);
  MoveSpeedLimit = WalkSpeed;
}

void RigidbodyPlayerController::Update() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  const bool running = engine::Input::GetButton(kRunButton);
  // Any motion counts, walked or pushed, and the timer holds its value while the body is still or
  // airborne. With StepInterval 0.7 a running step comes about every 0.47 seconds.
  if (body->velocity().magnitude() > 0 && grounded) {
    stepTimer += engine::Time::deltaTime();
    // Running steps come 1.5 times as often.
    if (running) stepTimer += engine::Time::deltaTime() * 0.5f;
    if (stepTimer >= StepInterval) {
      stepTimer = 0;
      PlayStep();
    }
  }
  if (body->IsSleeping()) body->WakeUp();
  MoveSpeedLimit = running ? RunSpeed : WalkSpeed;
}

void RigidbodyPlayerController::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;
  const float step = engine::Time::fixedDeltaTime();
  if (!canJump) {
    jumpCooldown += step;
    if (jumpCooldown >= 1) {
      canJump = true;
      jumpCooldown = 0;
    }
  }

  engine::Transform* own = transform();
  engine::RaycastHit hit;
  // The ray starts 0.1 above the pivot and is 0.3 long, so tagged ground down to 0.2 below the
  // pivot counts.
  const bool hit_something =
      engine::Physics::Raycast(own->position() + Vector3::up() * 0.1f, Vector3::down(), hit, 0.3f);
  grounded = hit_something && hit.collider() != nullptr && hit.collider()->CompareTag(kGroundTag);

  const float horizontal = HorizontalInput();
  const float vertical = VerticalInput();
  const float jump = JumpInput();
  // Without input on the ground, drag climbs by 10 a step (2, 12, 22, up to 100) to brake the
  // body; input or losing the ground drops it to 2 at once.
  if (horizontal == 0 && vertical == 0 && jump == 0 && grounded) body->SetDrag(std::min(body->drag() + 10, 100.0f));
  else body->SetDrag(2);

  // The limit only withholds force; a body that is already faster is not slowed here.
  if (body->velocity().magnitude() < MoveSpeedLimit && grounded) {
    const Vector3 n = hit.normal();
    // The double cross product lays forward flat on the ground plane; normalizing keeps the push
    // equally strong on slopes.
    const Vector3 ahead = Vector3::Cross(n, Vector3::Cross(own->forward(), n)).normalized();
    Vector3 force = ahead * vertical + own->right() * horizontal;
    // Two full inputs of 8 would push with about 11.3 on flat ground; the factor brings that to
    // about 9.
    if (horizontal != 0 && vertical != 0) force = force * 0.8f;
    body->AddForce(force);
  }

  if (jump != 0 && grounded && canJump) {
    canJump = false;
    body->SetVelocity(body->velocity() + (Vector3::up() * JumpForce + own->forward() * vertical * 0.1f));
  }

  // After one second in the air fallForce is 5 and the pull 50. On the ground it drains over
  // several steps instead of vanishing at once.
  if (grounded) {
    fallForce -= step * 10 + fallForce * 0.3f;
    if (fallForce < 0) fallForce = 0;
  } else {
    fallForce += step * 5;
    body->AddForce(Vector3::down() * 10 * fallForce);
  }
}

void RigidbodyPlayerController::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider();
  if (other == nullptr || !other->CompareTag(kGroundTag)) return;
  const float v = collision.relativeVelocity().y;
  if (v < 2) return;
  PlayerHeadBob* rig = PlayerHeadBob::instance.get();
  // Without a head rig the landing sound is skipped too.
  if (rig == nullptr || !rig->Head) return;
  // An impact of v = 5 passes tilt values of 10 and puts the head 0.75 below the main camera.
  rig->SetLandingTilt(0, 2 * v, 0, 2 * v);
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(LandingClip.get());
  if (engine::Camera* main = engine::Camera::main())
    rig->Head->SetPosition(main->transform()->position() - Vector3(0, 0.15f * v, 0));
}

void RigidbodyPlayerController::PlayStep() {
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->PlayOneShot(StepClip.get());
}

LANTERN_REGISTER(RigidbodyPlayerController) {
  LANTERN_FIELD(MoveSpeedLimit);
  LANTERN_FIELD(RunSpeed);
  LANTERN_FIELD(WalkSpeed);
  LANTERN_FIELD(InputForce);
  LANTERN_FIELD(JumpForce);
  LANTERN_FIELD(StepInterval);
  LANTERN_FIELD(grounded, Private);
  LANTERN_FIELD(fallForce, Private);
  LANTERN_FIELD(canJump, Private);
  LANTERN_FIELD(jumpCooldown, Private);
  LANTERN_FIELD(StepClip);
  LANTERN_FIELD(LandingClip);
  LANTERN_FIELD(stepTimer, Private);
  LANTERN_CALLABLE(PlayStep);
}

}  // namespace player
