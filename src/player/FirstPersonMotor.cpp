#include "player/FirstPersonMotor.h"

#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/math/Vector3.h"

namespace player {

using engine::Vector3;

FirstPersonMotor::FirstPersonMotor() = default;

void FirstPersonMotor::Start() { CharacterControllerMotor::Start(); }
void FirstPersonMotor::OnEnable() { CharacterControllerMotor::OnEnable(); }
void FirstPersonMotor::OnDisable() { CharacterControllerMotor::OnDisable(); }
void FirstPersonMotor::Update() { CharacterControllerMotor::Update(); }
void FirstPersonMotor::FixedUpdate() {}
void FirstPersonMotor::OnControllerColliderHit(const engine::ControllerColliderHit& /*hit*/) {}
void FirstPersonMotor::UpdateThrottle() {}
void FirstPersonMotor::UpdateWalkThrottle() {}
void FirstPersonMotor::UpdateFlyThrottle() {}
void FirstPersonMotor::UpdateJump() {}
void FirstPersonMotor::UpdateWalkJump() {}
void FirstPersonMotor::UpdateFlyJump() {}
void FirstPersonMotor::UpdateSliding() {}
void FirstPersonMotor::UpdateSmoothPosition() {}
void FirstPersonMotor::UpdateSlopeFactor() {}
void FirstPersonMotor::AddExternalForce(const Vector3& force) { external_force_ += force; }
void FirstPersonMotor::AddForce(float x, float y, float z) { AddForce(Vector3(x, y, z)); }
void FirstPersonMotor::AddForce(const Vector3& force) { AddExternalForce(force); }
void FirstPersonMotor::AddSoftForce(const Vector3& /*force*/, float /*frames*/) {}
void FirstPersonMotor::StopSoftForce() {}
void FirstPersonMotor::ApplyLandingSlide() {}
void FirstPersonMotor::ApplyHeadImpact(float /*impact*/) {}
void FirstPersonMotor::DeflectHorizontalForce() {}
void FirstPersonMotor::RefreshCollider() { CharacterControllerMotor::RefreshCollider(); }
void FirstPersonMotor::EnableCollider(bool /*on*/) {}
void FirstPersonMotor::UpdateForces() { CharacterControllerMotor::UpdateForces(); }
void FirstPersonMotor::UpdateCollisions() { CharacterControllerMotor::UpdateCollisions(); }
void FirstPersonMotor::Move() {}
void FirstPersonMotor::StorePlatformPosition() { CharacterControllerMotor::StorePlatformPosition(); }
void FirstPersonMotor::ApplyPlatformRotation() { CharacterControllerMotor::ApplyPlatformRotation(); }
void FirstPersonMotor::SetPosition(const Vector3& position) { CharacterControllerMotor::SetPosition(position); }
void FirstPersonMotor::Stop() { CharacterControllerMotor::Stop(); }
Vector3 FirstPersonMotor::ControllerVelocity() { return Vector3::zero(); }
float FirstPersonMotor::GroundAngle() const { return Vector3::Angle(ground_hit_.normal(), Vector3::up()); }
engine::Transform* FirstPersonMotor::GroundTransform() const {
  if (!ground_) throw engine::NullReferenceException();
  return ground_.get();
}
engine::Texture* FirstPersonMotor::GroundTexture() { return nullptr; }
float FirstPersonMotor::GetStateTopSpeed(std::string_view /*stateName*/) { return 0; }
bool FirstPersonMotor::CanStart_Jump() { return true; }
void FirstPersonMotor::OnStart_Jump() {}
bool FirstPersonMotor::CanStart_Run() { return true; }
bool FirstPersonMotor::CanStop_Crouch() { return true; }
engine::Value FirstPersonMotor::OnGet_GroundTexture() { return engine::Value(); }
engine::Value FirstPersonMotor::OnGet_GroundSurface() { return engine::Value(); }
void FirstPersonMotor::OnMessage_StopForcedMove() {}
void FirstPersonMotor::SizeTrigger() {}
Vector3 FirstPersonMotor::FrameDisplacement(const Vector3& motion) const { return motion; }

LANTERN_REGISTER(FirstPersonMotor) {}

}  // namespace player
