// The death ragdoll: it waits for the body to land, switches the animation off and the bodies and
// colliders on (never the hit colliders), pushes the bodies along the motion, rides the camera on
// the head in the first person, and restores the animated pose when the player comes back.

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/BodyRig.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/WeaponRig.h"
#include "gameplay/body/BodyAnimationDriver.h"
#include "gameplay/body/DeathRagdoll.h"
#include "player/FirstPersonCamera.h"
#include "support/EngineTest.h"

#include <memory>
#include <vector>

namespace death_ragdoll_test {

using body_test_rig::BodyRig;
using engine::Application;
using engine::GameObject;
using engine::Quaternion;
using engine::Time;
using engine::Vector3;
using gameplay::BodyAnimationDriver;
using gameplay::DeathRagdoll;

// Puts a small box body without gravity on every bone, and a hit collider on layer 23 on the head.
struct RagdollParts {
  std::vector<engine::Rigidbody*> bodies;
  std::vector<engine::Collider*> colliders;
  engine::Collider* hitCollider = nullptr;

  explicit RagdollParts(const std::vector<GameObject*>& bones) {
    for (GameObject* bone : bones) {
      auto* collider = bone->AddComponent<engine::BoxCollider>();
      collider->SetSize(Vector3(0.05f, 0.05f, 0.05f));
      colliders.push_back(collider);
      auto* body = bone->AddComponent<engine::Rigidbody>();
      body->SetUseGravity(false);
      bodies.push_back(body);
    }
    GameObject* hit = body_test_rig::Child("HeadHit", bones.back(), Vector3::zero());
    hit->SetLayer(DeathRagdoll::kHitColliderLayer);
    auto* box = hit->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(0.05f, 0.05f, 0.05f));
    hitCollider = box;
  }

  bool On() const {
    for (auto* body : bodies)
      if (body->isKinematic()) return false;
    for (auto* collider : colliders)
      if (!collider->enabled()) return false;
    return true;
  }
  bool Off() const {
    for (auto* body : bodies)
      if (!body->isKinematic()) return false;
    for (auto* collider : colliders)
      if (collider->enabled()) return false;
    return true;
  }
};

class DeathRagdollTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Application::SetFrameDelta(Time::fixedDeltaTime());
  }

  // A third-person body with its ragdoll; the floor only when asked, so that it can die in the air.
  void Wake(bool floor) {
    if (floor) weapon_test_rig::Floor(20);
    rig_ = BodyRig::Begin(3);
    parts_ = std::make_unique<RagdollParts>(rig_.bones);
    driver_ = rig_.AddDriver<BodyAnimationDriver>();
    ragdoll_ = rig_.body->AddComponent<DeathRagdoll>();
    ragdoll_->HeadObject = rig_.bones.back();
    rig_.Wake();
    Application::Step();
  }

  bool Animated() const { return rig_.animator->enabled() && driver_->enabled(); }

  BodyRig rig_;
  std::unique_ptr<RagdollParts> parts_;
  BodyAnimationDriver* driver_ = nullptr;
  DeathRagdoll* ragdoll_ = nullptr;
};

TEST_F(DeathRagdollTest, TheBodyStartsAnimatedWithItsRagdollOffAndTheHitColliderUntouched) {
  Wake(true);
  EXPECT_TRUE(Animated());
  EXPECT_TRUE(parts_->Off());
  EXPECT_TRUE(parts_->hitCollider->enabled());
  EXPECT_EQ(ragdoll_->RagdollColliders().size(), parts_->colliders.size());
  EXPECT_EQ(ragdoll_->RagdollBodies().size(), parts_->bodies.size());
}

TEST_F(DeathRagdollTest, ADeathInTheAirStaysAnimatedUntilTheBodyLandsThenFalls) {
  Wake(false);
  rig_.hub->Dead->Begin();
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(Animated()) << "no ground under the body";
  EXPECT_TRUE(parts_->Off());
  EXPECT_TRUE(ragdoll_->RetryTimer.Active());

  // The body reports ground at its next update; the poll picks it up within 0.1 s.
  weapon_test_rig::Floor(20);
  Application::StepSeconds(0.15f);
  EXPECT_FALSE(Animated());
  EXPECT_TRUE(parts_->On());
  EXPECT_TRUE(parts_->hitCollider->enabled()) << "the hit collider is never the ragdoll's";
  parts_->hitCollider->SetEnabled(false);
  rig_.hub->Dead->End();
  EXPECT_FALSE(parts_->hitCollider->enabled()) << "nor switched back on";
}

TEST_F(DeathRagdollTest, ARetryAfterTheDeathEndedDoesNothing) {
  Wake(false);
  rig_.hub->Dead->Begin();
  Application::StepSeconds(0.25f);
  ASSERT_TRUE(ragdoll_->RetryTimer.Active());
  rig_.hub->Dead->End();
  weapon_test_rig::Floor(20);
  Application::StepSeconds(0.5f);
  EXPECT_TRUE(Animated());
  EXPECT_TRUE(parts_->Off());
  EXPECT_FALSE(ragdoll_->RetryTimer.Active());
}

TEST_F(DeathRagdollTest, DyingWhileRunningPushesEveryBodyAlongTheMotion) {
  Wake(true);
  rig_.probe->velocity = Vector3(0, 0, 6);
  rig_.hub->Dead->Begin();
  Application::Step();  // the switch is scheduled for the scheduler's next update
  ASSERT_TRUE(parts_->On());
  // 6 × 30 = 180 newtons on a body of 1 kilogram over one 0.02 s step.
  Application::Step();
  for (auto* body : parts_->bodies) EXPECT_NEAR(body->velocity().z, 180 * Time::fixedDeltaTime(), 1e-3f);
}

TEST_F(DeathRagdollTest, ComingBackRestoresTheAnimatedPoseAndEndsTheForcedMove) {
  Wake(true);
  engine::Transform* head = rig_.bones.back()->transform();
  const Vector3 headAt = head->localPosition();
  const Quaternion headTurn = head->localRotation();
  rig_.hub->Dead->Begin();
  Application::StepFrames(2);
  ASSERT_TRUE(parts_->On());
  head->SetLocalPosition(Vector3(1, 2, 3));
  head->SetLocalRotation(Quaternion::Euler(40, 10, 0));
  rig_.hub->ForcedMove->Begin();
  rig_.hub->Dead->End();
  EXPECT_TRUE(Animated());
  EXPECT_TRUE(parts_->Off());
  EXPECT_TRUE(head->localPosition() == headAt);
  EXPECT_TRUE(head->localRotation() == headTurn);
  EXPECT_FALSE(rig_.hub->ForcedMove->IsRunning());
}

// The camera ride needs a real first-person camera, on a player with its motor.
class RagdollCameraTest : public DeathRagdollTest {
 protected:
  void WakeFirstPerson(bool firstPerson) {
    player_ = gameplay_test::PlayerRig::Begin("Player");
    auto* view = player_.object->AddComponent<body_test_rig::ViewProbe>();
    view->firstPerson = firstPerson;
    GameObject* model = body_test_rig::Child("Model", player_.object, Vector3::zero());
    bones_ = body_test_rig::BoneChain(model, 3);
    model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(body_test_rig::BodyController());
    auto* driver = model->AddComponent<BodyAnimationDriver>();
    driver->TopBone = bones_.back();
    driver->BottomBone = bones_.front();
    ragdoll_ = model->AddComponent<DeathRagdoll>();
    ragdoll_->HeadObject = bones_.back();
    player_.Activate();
    Application::StepSeconds(0.5f);
  }

  gameplay_test::PlayerRig player_;
  std::vector<GameObject*> bones_;
};

TEST_F(RagdollCameraTest, InTheFirstPersonTheCameraRidesTheHeadAndTakesItsAnglesForTheFollowTime) {
  WakeFirstPerson(true);
  engine::Transform* head = bones_.back()->transform();
  engine::Transform* view = player_.camera->transform();
  rig_.hub = player_.hub;
  player_.hub->Dead->Begin();
  head->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  Application::Step();
  body_test_rig::ExpectNear(view->position(), head->position(), 1e-4f, 0);
  const Vector3 angles = head->localEulerAngles();
  EXPECT_TRUE(ragdoll_->CameraAngles == Vector3(-angles.z, -angles.x, angles.y));
  EXPECT_TRUE(Quaternion::Angle(view->localRotation(), Quaternion::Euler(ragdoll_->CameraAngles)) < 0.01f);

  // After the follow time the angles stay, while the position still follows the head.
  Application::StepSeconds(2.6f);
  const Vector3 kept = ragdoll_->CameraAngles;
  head->SetLocalRotation(Quaternion::Euler(-30, 5, 0));
  head->SetLocalPosition(head->localPosition() + Vector3(0, -0.5f, 0));
  Application::Step();
  EXPECT_TRUE(ragdoll_->CameraAngles == kept);
  EXPECT_TRUE(Quaternion::Angle(view->localRotation(), Quaternion::Euler(kept)) < 0.01f);
  body_test_rig::ExpectNear(view->position(), head->position(), 1e-4f, 1);
}

TEST_F(RagdollCameraTest, InTheThirdPersonTheCameraIsLeftAlone) {
  WakeFirstPerson(false);
  engine::Transform* head = bones_.back()->transform();
  player_.hub->Dead->Begin();
  head->SetLocalRotation(Quaternion::Euler(10, 20, 30));
  Application::StepSeconds(0.5f);
  EXPECT_GT((player_.camera->transform()->position() - head->position()).magnitude(), 0.01f);
  EXPECT_TRUE(ragdoll_->CameraAngles == Vector3::zero());
}

}  // namespace death_ragdoll_test
