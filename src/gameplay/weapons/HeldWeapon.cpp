/*
 * Moves a carried weapon with a position and a rotation spring and switches its look between the
 * two views. Start creates the springs; forces then feed them, and each fixed step resets the
 * local pose and lets the springs add to it. RefreshSettings copies the tuning fields into the
 * springs, so a changed field takes effect only after a refresh. The view comes from the player's
 * hub, and the third-person object is hidden through a timer that a later show cancels. Before
 * Start the springs are null, and the methods that use them skip them.
 */
#include "gameplay/weapons/HeldWeapon.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "framework/TimerScheduler.h"

namespace gameplay {

using engine::Vector3;
using framework::TransformSpring;
using framework::TransformSpringKind;

namespace {

Vector3 Uniform(float value) { return Vector3(value, value, value); }

}  // namespace

HeldWeapon::HeldWeapon() = default;
HeldWeapon::~HeldWeapon() = default;

void HeldWeapon::Awake() {
  StateComponent::Awake();
  engine::Transform* own = transform();
  // The default state has captured the settings by now: start restores them.
  HomeRotation = own->localEulerAngles();
  HomePosition = own->position();
  own->SetLocalEulerAngles(HomeRotation);
  // A weapon without a parent logs an error and switches itself off; the rest of the setup is
  // skipped.
  if (own->parent() == nullptr) {
    LogNoParent();
    gameObject()->SetActive(false);
    return;
  }
  // The weapon's own collider is turned off, so that it does not collide while it is carried.
  if (engine::Collider* collider = Collider()) collider->SetEnabled(false);
}

void HeldWeapon::LogNoParent() const { engine::Debug::LogError(ToString() + kNoParentError, this); }

void HeldWeapon::Start() {
  StateComponent::Start();
  // The springs must exist before the two calls below, which pass over null springs and would
  // leave new ones without settings.
  position_spring_ = std::make_unique<TransformSpring>(transform(), TransformSpringKind::PositionAdditiveSelf, true);
  position_spring_->MinVelocity = kSpringMinVelocity;
  rotation_spring_ = std::make_unique<TransformSpring>(transform(), TransformSpringKind::RotationAdditiveGlobal, true);
  rotation_spring_->MinVelocity = kSpringMinVelocity;
  // State equals rest and velocity is zero afterwards, so the weapon does not swing into place on
  // its first step.
  ClearSprings();
  RefreshSettings();
  CollectRenderers();
}

// Changes stiffness, damping and rest state but leaves State and Velocity alone, so a weapon in
// motion swings on toward the new rest instead of jumping there.
void HeldWeapon::RefreshSettings() {
  if (!engine::Application::isPlaying()) return;
  if (position_spring_) {
    position_spring_->Stiffness = Uniform(MoveSpringStiffness);
    // The field is the share taken away: the default 0.25 gives the spring a damping of 0.75 on
    // each axis.
    position_spring_->Damping = Uniform(1 - MoveSpringDamping);
    position_spring_->RestState = Vector3::zero();
  }
  if (rotation_spring_) {
    rotation_spring_->Stiffness = Uniform(TurnSpringStiffness);
    rotation_spring_->Damping = Uniform(1 - TurnSpringDamping);
    rotation_spring_->RestState = rotation_rest_state_;
  }
}

void HeldWeapon::FixedUpdate() {
  StateComponent::FixedUpdate();
  // With the time scale at 0 the springs are not advanced and the pose stays as it is.
  if (engine::Time::timeScale() != 0) UpdateSpringMotion();
}

void HeldWeapon::UpdateSpringMotion() {
  // The springs add to this pose rather than set one.
  transform()->SetLocalPosition(Vector3(0, 1, 0));
  // Resetting the pose each step keeps the springs' additions from piling up: a state of 0.1 would
  // otherwise shift the weapon by another 0.1 every step.
  transform()->SetLocalRotation(engine::Quaternion::identity());
  if (position_spring_) position_spring_->FixedUpdate();
  if (rotation_spring_) rotation_spring_->FixedUpdate();
}

// Forces that arrive before Start are dropped, not stored for later.
void HeldWeapon::AddForce(const Vector3& positionForce, const Vector3& rotationForce) {
  if (position_spring_) position_spring_->AddForce(positionForce);
  if (rotation_spring_) rotation_spring_->AddForce(rotationForce);
}

void HeldWeapon::AddForce(float px, float py, float pz, float rx, float ry, float rz) {
  // Goes through the virtual overload, so a subclass that overrides that one also receives these
  // calls.
  AddForce(Vector3(px, py, pz), Vector3(rx, ry, rz));
}

// Brings both springs to a dead stop at their rest. Pending spread forces are cleared too, as they
// would set the weapon moving again on the following steps.
void HeldWeapon::ClearSprings() {
  if (position_spring_) {
    position_spring_->RestState = Vector3::zero();
    position_spring_->State = Vector3::zero();
    position_spring_->Velocity = Vector3::zero();
    position_spring_->ClearSpreadForce();
  }
  if (rotation_spring_) {
    rotation_spring_->RestState = rotation_rest_state_;
    rotation_spring_->State = rotation_rest_state_;
    rotation_spring_->Velocity = Vector3::zero();
    rotation_spring_->ClearSpreadForce();
  }
}

void HeldWeapon::HaltSprings() {
  if (position_spring_) position_spring_->Stop(true);
  if (rotation_spring_) rotation_spring_->Stop(true);
}

void HeldWeapon::Activate() {
  StateComponent::Activate();
  wielded_ = true;
  SetRendering(true);
}

// Wielding and putting away differ here only in the flag; neither changes what is drawn.
void HeldWeapon::Wield(bool wield) {
  wielded_ = wield;
  RefreshSettings();
  // Recombining puts the settings back without a refresh, so the springs keep the rest states
  // just given to them.
  StateSwitcher()->ApplyEnabledPresets();
}

void HeldWeapon::OnEnable() {
  ApplyViewMode();
  StateComponent::OnEnable();
}

void HeldWeapon::OnDisable() {
  ApplyViewMode();
  // Must follow ApplyViewMode, which can show the third-person object again when the view is
  // third-person.
  SetThirdPersonObjectVisible(false);
  StateComponent::OnDisable();
}

framework::PlayerEventHub* HeldWeapon::Hub() {
  // Only a hub that was found is kept, so a failed lookup is tried again on the next call. An
  // event hub of another type counts as none.
  if (!hub_) hub_ = dynamic_cast<framework::PlayerEventHub*>(EventHub());
  return hub_.get();
}

bool HeldWeapon::FirstPersonView() {
  framework::PlayerEventHub* hub = Hub();
  return hub == nullptr || !hub->FirstPersonView || hub->FirstPersonView->Get();
}

void HeldWeapon::ApplyViewMode() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr || !hub->FirstPersonView) return;
  const bool firstPerson = hub->FirstPersonView->Get();
  // Scaling to zero hides the weapon while its object stays active, so its fixed steps and timers
  // go on in third-person view.
  transform()->SetLocalScale(firstPerson ? Vector3::one() : Vector3::zero());
  SetThirdPersonObjectVisible(!firstPerson);
  // Overrides the line above for a weapon that is not the current one, so its third-person object
  // stays hidden in both views.
  if (hub->CurrentWeaponName && hub->CurrentWeaponName->Get() != gameObject()->name())
    SetThirdPersonObjectVisible(false);
}

engine::Renderer* HeldWeapon::ThirdPersonRenderer() {
  // Looked up once and kept; without a third-person object, or without a renderer on it, the
  // result is null and callers must check.
  if (!third_person_renderer_ && ThirdPersonObject)
    third_person_renderer_ = ThirdPersonObject->GetComponent<engine::Renderer>();
  return third_person_renderer_.get();
}

void HeldWeapon::SetThirdPersonObjectVisible(bool show) {
  if (!ThirdPersonObject) return;
  engine::Renderer* renderer = ThirdPersonRenderer();
  if (show) {
    // A hide still pending from a quick toggle back and forth would take the object away again.
    hide_timer_.Cancel();
    if (renderer != nullptr) renderer->SetEnabled(true);
    ThirdPersonObject->SetActive(true);
    return;
  }
  // The renderer goes off at once, so nothing is seen during the kHideDelay of 0.1 seconds in
  // which the object is still active. The handle is stored so that a show within that time can
  // cancel the deactivation.
  if (renderer != nullptr) renderer->SetEnabled(false);
  framework::TimerScheduler::Schedule(kHideDelay, LANTERN_METHOD(this, &HeldWeapon::HideThirdPersonObject),
                                      &hide_timer_);
}

void HeldWeapon::HideThirdPersonObject() {
  // Checked again because this runs later from the timer, when the reference may have been
  // cleared.
  if (ThirdPersonObject) ThirdPersonObject->SetActive(false);
}

Vector3 HeldWeapon::AimingDirection() {
  framework::PlayerEventHub* hub = Hub();
  if (hub == nullptr || !ThirdPersonObject) return Vector3::zero();
  return (ThirdPersonObject->transform()->position() - hub->LookPoint->Get()).normalized();
}

Vector3 HeldWeapon::SpringState() const { return rotation_spring_ ? rotation_spring_->State : Vector3::zero(); }

void HeldWeapon::OnStart_Climb() {
  // In first-person view the weapon's rendering is left as it is. The view is read anew when
  // climbing stops, so the two handlers can act differently if it was toggled in between.
  if (!FirstPersonView()) SetRendering(false);
}

void HeldWeapon::OnStop_Climb() {
  if (!FirstPersonView()) SetRendering(true);
}

bool HeldWeapon::CanStart_Reload() {
  framework::PlayerEventHub* hub = Hub();
  // Asks for the hub's current weapon type, not this weapon's own WeaponType: a current type of 2
  // refuses the reload, and without a hub it is allowed.
  return hub == nullptr || hub->CurrentWeaponType->Get() != kUninterruptingType;
}

LANTERN_REGISTER(HeldWeapon) {
  LANTERN_FIELD(ThirdPersonObject);
  LANTERN_FIELD(ModelInstance);
  LANTERN_FIELD(HomePosition);
  LANTERN_FIELD(MoveSpringStiffness);
  LANTERN_FIELD(MoveSpringDamping);
  LANTERN_FIELD(HomeRotation);
  LANTERN_FIELD(TurnSpringStiffness);
  LANTERN_FIELD(TurnSpringDamping);
  // Run-time state: not public, or every change of state would put it back to the default's.
  t.Field("Wielded", &HeldWeapon::wielded_, engine::Access::Private);
  LANTERN_FIELD(WeaponType);
  LANTERN_FIELD(WeaponGrip);
  t.Field("RotationRestState", &HeldWeapon::rotation_rest_state_, engine::Access::Private);
  LANTERN_CALLABLE(OnStart_Climb);
  LANTERN_CALLABLE(OnStop_Climb);
  LANTERN_CALLABLE(CanStart_Reload);
  LANTERN_CALLABLE(OnMessage_ToggleView);
  LANTERN_CALLABLE(OnGet_AimingDirection);
}

}  // namespace gameplay
