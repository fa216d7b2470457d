// The body seen from its own eyes: placed under the motor and the camera, the camera on its head,
// the steep look down, the thrown weapon's pitch limit, the material sets and the eye height.

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/BodyRig.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/body/FirstPersonBodyAnimationDriver.h"
#include "gameplay/weapons/HeldWeapon.h"
#include "gameplay/weapons/ProjectileEmitter.h"
#include "gameplay/weapons/WeaponSelector.h"
#include "player/FirstPersonCamera.h"
#include "player/FirstPersonMotor.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace first_person_body_test {

using body_test_rig::ViewProbe;
using engine::Application;
using engine::GameObject;
using engine::Material;
using engine::Vector2;
using engine::Vector3;
using gameplay::FirstPersonBodyAnimationDriver;

// Each test calls Wake itself, because some need to change the setup before the player becomes
// active. After that a test sets state on the hub or the probe, then either calls one driver
// method directly or steps a frame, and reads the transforms, the materials or the hub.
class FirstPersonBodyTest : public lantern_test::EngineTest {
 protected:
  // A first-person player on a floor with the body model after the camera; woken and settled.
  void Wake(const std::function<void()>& configure = {}) {
    rig_ = gameplay_test::PlayerRig::Begin("Player");
    // Tests write the view mode, the weapon index and the weapon kind straight into this probe, so
    // most of them need no real weapon.
    probe_ = rig_.object->AddComponent<ViewProbe>();
    model_ = body_test_rig::Child("Model", rig_.object, Vector3::zero());
    bones_ = body_test_rig::BoneChain(model_, 3);
    model_->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(body_test_rig::BodyController());
    renderer_ = model_->AddComponent<engine::MeshRenderer>();
    body_material_ = Named("Body");
    head_material_ = Named("Head");
    arms_material_ = Named("LeftArm");
    hidden_ = Named("Hidden");
    // The slot order is body, head, left arm; the expected lists in the material tests follow it.
    renderer_->SetSharedMaterials({body_material_, head_material_, arms_material_});
    driver_ = model_->AddComponent<FirstPersonBodyAnimationDriver>();
    driver_->TopBone = bones_.back();
    driver_->BottomBone = bones_.front();
    driver_->HiddenMaterial = hidden_;
    // Runs after the defaults are assigned and before activation, so it can override any of them
    // and add objects in time for the components to wake with them.
    if (configure) configure();
    rig_.Activate();
    Application::StepSeconds(1);
    // Without a hidden material the driver logs a warning on purpose, so the demand for an empty
    // log holds only when one is set.
    if (driver_->HiddenMaterial) {
      for (const auto& line : log.lines()) ADD_FAILURE() << "no line expected: " << line.text;
    }
  }

  static Material* Named(const char* name) {
    auto* m = new Material();
    m->SetName(name);
    return m;
  }

  std::vector<Material*> Shown() const { return renderer_->sharedMaterials(); }
  // Replaces the pitch and keeps the current yaw.
  void Pitch(float pitch) { rig_.hub->Rotation->Set(Vector2(pitch, rig_.hub->Rotation->Get().y)); }

  gameplay_test::PlayerRig rig_;
  ViewProbe* probe_ = nullptr;
  GameObject* model_ = nullptr;
  std::vector<GameObject*> bones_;
  engine::MeshRenderer* renderer_ = nullptr;
  Material* body_material_ = nullptr;
  Material* head_material_ = nullptr;
  Material* arms_material_ = nullptr;
  Material* hidden_ = nullptr;
  FirstPersonBodyAnimationDriver* driver_ = nullptr;
};

TEST_F(FirstPersonBodyTest, LookingLevelPutsTheHeadAtTheCameraAndSteeperLooksLessUpToSixtyDegrees) {
  Wake();
  struct Case {
    float pitch;
    float share;  // of the way from the motor's position to the camera
  };
  auto* motor = rig_.object->GetComponent<player::FirstPersonMotor>();
  engine::Transform* body = model_->transform();
  engine::Transform* head = bones_.back()->transform();
  // The share falls evenly from 1 at level to 0 at 60 degrees, so 30 gives 1 - 30 ÷ 60 = 0.5. The
  // pitches 80 and -20 check that it stays within 0 and 1 beyond both ends.
  for (const Case c : {Case{0, 1}, Case{30, 0.5f}, Case{60, 0}, Case{80, 0}, Case{-20, 1}}) {
    Pitch(c.pitch);
    const Vector3 p = motor->SmoothPosition() + Vector3(0, -0.08f, 0);
    // The body is put at its base position first, 0.08 below the motor's smoothed one, so that the
    // head's offset from that base can be measured.
    body->SetPosition(p);
    const Vector3 headAtP = head->position();
    const Vector3 cameraAt = rig_.camera->transform()->position();
    // Called directly, without a step, so the camera and the head's pose stay as they were just
    // read.
    driver_->UpdateBodyPosition();
    // Moving the body by cameraAt - headAtP would bring its head exactly to the camera; the share
    // picks the point along that way.
    const Vector3 expected = Vector3::Lerp(p, p + (cameraAt - headAtP), c.share);
    body_test_rig::ExpectNear(body->position(), expected, 1e-4f, c.pitch);
    if (c.share == 1) body_test_rig::ExpectNear(head->position(), cameraAt, 1e-4f, c.pitch);
  }
}

TEST_F(FirstPersonBodyTest, LookingStraightDownPushesTheCameraForwardAndNarrowsTheView) {
  Wake();
  struct Case {
    float pitch;
    bool crouch;
    float push;
    float narrowing;
  };
  const float base = rig_.camera->BaseFieldOfView;
  engine::Transform* view = rig_.camera->transform();
  // Crouching drops the forward push but keeps the narrowing of 15 degrees. At 45 degrees neither
  // has begun.
  for (const Case c : {Case{90, false, 0.05f, 15}, Case{90, true, 0, 15}, Case{45, false, 0, 0}, Case{20, false, 0, 0}}) {
    // Ended first, so that a crouch from the case before does not carry over.
    rig_.hub->Crouch->End();
    if (c.crouch) rig_.hub->Crouch->Begin();
    Pitch(c.pitch);
    driver_->PlaceCameraOnHead();
    // The camera's local position is measured in its parent's space, so the head's world position
    // is brought into that space before the push and the offset are applied.
    const Vector3 headLocal = view->parent()->InverseTransformPoint(bones_.back()->transform()->position());
    const Vector3 expected = headLocal + Vector3(0, 0, c.push) - driver_->HeadCameraOffset;
    body_test_rig::ExpectNear(view->localPosition(), expected, 1e-4f, c.pitch);
    EXPECT_NEAR(rig_.camera->Camera()->fieldOfView(), base - c.narrowing, 1e-3f) << c.pitch << (c.crouch ? " crouching" : "");
  }
}

TEST_F(FirstPersonBodyTest, AttackingWithWeaponKindTwoHoldsThePitchAtSixtyFive) {
  Wake();
  struct Case {
    int kind;
    bool attack;
    float pitch;
    float kept;
  };
  // With kind 2 and an attack running, 70 is cut to 65 while 60 passes unchanged. Taking away
  // either condition leaves 70 as it is.
  for (const Case c : {Case{2, true, 70, 65}, Case{2, true, 60, 60}, Case{2, false, 70, 70}, Case{1, true, 70, 70}}) {
    probe_->weaponType = c.kind;
    rig_.hub->Attack->End();
    if (c.attack) rig_.hub->Attack->Begin();
    Pitch(c.pitch);
    driver_->LimitLookDown();
    EXPECT_FLOAT_EQ(rig_.hub->Rotation->Get().x, c.kept) << c.kind << " " << c.pitch;
  }
}

TEST_F(FirstPersonBodyTest, TheMaterialsHideTheHeadTheArmsWithAWeaponAndAllWhileDeadOrClimbing) {
  Wake();
  const std::vector<Material*> headHidden = {body_material_, hidden_, arms_material_};
  const std::vector<Material*> headAndArmsHidden = {body_material_, hidden_, hidden_};
  const std::vector<Material*> allHidden = {hidden_, hidden_, hidden_};
  const std::vector<Material*> original = {body_material_, head_material_, arms_material_};
  EXPECT_EQ(Shown(), headHidden) << "first person without a weapon";

  probe_->weaponIndex = 1;
  // Writing the index into the probe announces nothing; running the SetWeapon activity on the hub
  // does.
  rig_.hub->SetWeapon->Begin();
  rig_.hub->SetWeapon->End();
  // Here and below, the slots are read one step after the change, so the driver has a frame to
  // swap the materials.
  Application::Step();
  EXPECT_EQ(Shown(), headAndArmsHidden) << "with a weapon";

  rig_.hub->Dead->Begin();
  Application::Step();
  EXPECT_EQ(Shown(), allHidden) << "dead";
  rig_.hub->Dead->End();
  Application::Step();
  // The weapon is still held, so coming back to life must lead to the set for a weapon, not to the
  // one shown at the start.
  EXPECT_EQ(Shown(), headAndArmsHidden) << "alive again";

  rig_.hub->Climb->Begin();
  Application::Step();
  EXPECT_EQ(Shown(), allHidden) << "climbing";
  rig_.hub->Climb->End();
  Application::Step();
  EXPECT_EQ(Shown(), headAndArmsHidden) << "off the ladder";

  probe_->firstPerson = false;
  rig_.hub->ToggleView->Send();
  Application::Step();
  EXPECT_EQ(Shown(), original) << "third person";

  // Without ShowArmsWithoutWeapon the arms go with the head even without a weapon.
  probe_->firstPerson = true;
  probe_->weaponIndex = 0;
  // The same state as at the start, first person without a weapon, where the arms were visible;
  // the setting alone makes the difference.
  driver_->ShowArmsWithoutWeapon = false;
  rig_.hub->ToggleView->Send();
  Application::Step();
  EXPECT_EQ(Shown(), headAndArmsHidden) << "arms hidden by setting";
}

TEST_F(FirstPersonBodyTest, WithoutAHiddenMaterialTheMaterialsStayWithAWarning) {
  // Clearing the material here also turns off the empty-log check in Wake, which the expected
  // warning would fail.
  Wake([this] { driver_->HiddenMaterial = nullptr; });
  EXPECT_EQ(Shown(), (std::vector<Material*>{body_material_, head_material_, arms_material_}));
  EXPECT_TRUE(log.Contains(FirstPersonBodyAnimationDriver::kNoHiddenMaterialWarning));
}

TEST_F(FirstPersonBodyTest, TheEyeHeightComesFromTheCamerasDefaultStateAndFallsBackTo175) {
  Wake([this] { rig_.camera->EyeOffset = Vector3(0, 1.6f, 0.1f); });
  // The height is the y of the camera's offset; its z of 0.1 plays no part.
  EXPECT_FLOAT_EQ(driver_->EyeHeight(), 1.6f);

  auto* alone = GameObject::Create("Alone")->AddComponent<FirstPersonBodyAnimationDriver>();
  EXPECT_FLOAT_EQ(alone->EyeHeight(), 1.75f);
}

TEST_F(FirstPersonBodyTest, TheCurrentWeaponsEmitterShootsFromItsSpawnPoint) {
  gameplay::ProjectileEmitter* emitter = nullptr;
  GameObject* muzzle = nullptr;
  // The gun is built before activation, so it is already in place when the selector wakes.
  // Capturing locals by reference works because Wake calls this before it returns.
  Wake([&] {
    GameObject* gun = weapon_test_rig::WeaponRig::Child("Gun", rig_.camera->gameObject());
    gun->AddComponent<gameplay::HeldWeapon>();
    GameObject* barrel = body_test_rig::Child("Barrel", gun, Vector3(0, 0, 0.5f));
    emitter = barrel->AddComponent<gameplay::ProjectileEmitter>();
    muzzle = body_test_rig::Child("Muzzle", barrel, Vector3(0.1f, 0, 0.3f));
    emitter->EmitPoint = muzzle;
    rig_.object->AddComponent<gameplay::WeaponSelector>();
  });
  auto* selector = rig_.object->GetComponent<gameplay::WeaponSelector>();
  selector->SwitchInstantly(1);
  Application::StepFrames(2);
  ASSERT_EQ(driver_->Emitter(), emitter);
  // In the gun's space the barrel is at (0, 0, 0.5) and the muzzle at (0.1, 0, 0.8), so an origin
  // taken from the emitter's own transform would fail here.
  body_test_rig::ExpectNear(emitter->ShotOrigin, muzzle->transform()->position(), 1e-5f, 0);
}

TEST_F(FirstPersonBodyTest, TheBodyBindsItsLookPointAfterTheCameraAndAnswersTheCamerasPoint) {
  Wake();
  EXPECT_TRUE(rig_.hub->LookPoint->Get() == rig_.camera->LookPoint());
  // In the first person the camera ends on the head, lifted and forward by the head offset.
  Pitch(0);
  Application::Step();
  const Vector3 head = bones_.back()->transform()->position();
  // The same placement as in the straight-down test with a push of zero, but reached through a
  // whole frame, so it also shows that nothing later in the frame moves the camera off the head.
  const Vector3 lifted = rig_.camera->transform()->parent()->InverseTransformPoint(head) - driver_->HeadCameraOffset;
  body_test_rig::ExpectNear(rig_.camera->transform()->localPosition(), lifted, 1e-3f, 0);
}

}  // namespace first_person_body_test
